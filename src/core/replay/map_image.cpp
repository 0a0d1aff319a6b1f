#include "replay/map_image.h"

#include "model/replay_state.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QPainter>

namespace wl {
namespace {

constexpr qint64 kMaxMapPixels = qint64(20000) * 20000;

qint64 pixelsOf(QSize size) {
    return qint64(size.width()) * size.height();
}

} // namespace

Result MapImage::prepare(const ReplayState& state) {
    release();
    const QSize mapSize(state.map.mapWidth, state.map.mapHeight);
    const Picture& picture = state.backgroundPicture;
    if (mapSize.width() <= 0 || mapSize.height() <= 0) {
        ready_ = true;
        return Result::success();
    }
    // A map this large could not be shown anyway, with a picture or without.
    if (pixelsOf(mapSize) > kMaxMapPixels)
        return Result::failure(msg::kMemoryFailed, stringText(strings::kDetailMapImage), MessageIcon::Error);
    if (picture.hasImage() && picture.image().size() == mapSize &&
        picture.image().format() == QImage::Format_RGB32) {
        // An opaque background of the map's own size is already the map image: shared, not copied.
        image_ = picture.image();
        ready_ = true;
        return Result::success();
    }
    if (picture.hasImage()) {
        const QSize pictureSize = picture.image().size();
        // Stretched once here when that costs no more than the picture; else stretched when painted.
        const QSize size = pixelsOf(mapSize) <= pixelsOf(pictureSize) ? mapSize : pictureSize;
        QImage image(size, QImage::Format_RGB32);
        if (image.isNull())
            return Result::failure(msg::kMemoryFailed, stringText(strings::kDetailMapImage),
                                   MessageIcon::Error);
        image.fill(Qt::white);
        QPainter p(&image);
        p.drawImage(QRect(QPoint(0, 0), size), picture.image());
        p.end();
        image_ = std::move(image);
    }
    ready_ = true;
    return Result::success();
}

void MapImage::release() {
    image_ = QImage();
    ready_ = false;
    ++generation_;
}

} // namespace wl
