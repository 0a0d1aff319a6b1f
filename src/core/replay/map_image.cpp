#include "replay/map_image.h"

#include "model/replay_state.h"
#include "text/string_table.h"

#include <QPainter>

namespace wl {

Result MapImage::prepare(const ReplayState& state) {
    release();
    const int w = state.map.mapWidth;
    const int h = state.map.mapHeight;
    const Picture& picture = state.backgroundPicture;
    if (w > 0 && h > 0 && picture.hasImage() && picture.image().size() == QSize(w, h) &&
        picture.image().format() == QImage::Format_RGB32) {
        // An opaque background of the map's own size is already the map image: shared, not copied.
        image_ = picture.image();
    } else if (w > 0 && h > 0) {
        // A map this large could not be shown anyway; refuse before asking for the memory.
        constexpr qint64 kMaxMapPixels = qint64(20000) * 20000;
        QImage image;
        if (qint64(w) * h <= kMaxMapPixels)
            image = QImage(w, h, QImage::Format_RGB32);
        if (image.isNull())
            return Result::failure(30001, stringText(strings::kDetailMapImage), MessageIcon::Error);
        image.fill(Qt::white);
        if (picture.hasImage()) {
            QPainter p(&image);
            p.drawImage(QRect(0, 0, w, h), picture.image());
        }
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
