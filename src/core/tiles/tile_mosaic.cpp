/*
 * Decodes tiles one at a time and paints them into a picture of exactly the view's pixels. The
 * first usable tile decides the tile size, and with it start computes the view and allocates the
 * picture; later tiles must match it. A null image_ is the mark that no tile has been accepted
 * yet.
 */
#include "tiles/tile_mosaic.h"

#include "imaging/picture_decoder.h"
#include "imaging/picture_io.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QPainter>

namespace wl {
namespace {

Result unusableSize(const QString& name, QSize size) {
    return Result::failure(msg::kWrongFileFormat,
                           stringText(strings::kTileSizeUnusable)
                                   .arg(name, QString::number(size.width()), QString::number(size.height())) +
                               QLatin1Char('\n'));
}

QString sizeText(QSize size) {
    return QStringLiteral("%1 × %2").arg(size.width()).arg(size.height());
}

} // namespace

// Runs once the first tile's side is known, since a 512-pixel tile doubles the view's width and
// height over a 256-pixel one at the same zoom.
Result TileMosaic::start(int tileSize) {
    view_ = tileViewOf(bounds_, zoom_, tileSize);
    const QSize size = view_.pixels.size();
    // Checked before QImage allocates anything.
    if (size.width() > kLargestPictureSide || size.height() > kLargestPictureSide)
        return Result::failure(
            msg::kSizeTooLarge,
            stringText(strings::kDetailPictureTooLarge)
                    .arg(sourceName_, sizeText(size), sizeText({kLargestPictureSide, kLargestPictureSide})) +
                QLatin1Char('\n'));
    image_ = QImage(size, QImage::Format_RGB32);
    if (image_.isNull())
        return Result::failure(msg::kMemoryFailed, {}, MessageIcon::Error);
    // A new QImage holds uninitialised pixels, so it must be filled before tiles are painted over
    // it.
    image_.fill(Qt::white);
    return Result::success();
}

Result TileMosaic::place(int column, int row, const QByteArray& bytes, const QString& name) {
    // Set anew for each tile, so one tile's pixels do not count against the next.
    qint64 pixelsLeft = qint64(512) * 512;
    const BoundedPicture decoded = decodeBoundedPicture(bytes, QSize(512, 512), pixelsLeft);
    if (decoded.problem == PictureProblem::TooLarge)
        return unusableSize(name, decoded.size);
    if (decoded.problem != PictureProblem::None || decoded.picture.image().isNull())
        return Result::failure(msg::kWrongFileFormat,
                               stringText(strings::kTileUndecodable).arg(name) + QLatin1Char('\n'));
    const QImage& tile = decoded.picture.image();
    const int side = tile.width();
    if (tile.height() != side || (side != 256 && side != 512))
        return unusableSize(name, tile.size());
    if (image_.isNull()) {
        if (Result started = start(side); !started)
            return started;
    } else if (side != view_.tileSize) {
        return Result::failure(
            msg::kWrongFileFormat,
            stringText(strings::kTileSizesDiffer)
                    .arg(name, sizeText(tile.size()), sizeText({view_.tileSize, view_.tileSize})) +
                QLatin1Char('\n'));
    }
    // Over the white the picture starts with: what a tile leaves transparent shows white.
    QPainter painter(&image_);
    // World pixels less the view's corner: tile column 909 of 256 pixels starts at 232704, and
    // with the view's left at 232800 it is drawn at -96. QPainter clips what falls outside, which
    // trims the edge tiles to the view.
    painter.drawImage(QPoint(column * side - view_.pixels.left(), row * side - view_.pixels.top()), tile);
    return Result::success();
}

} // namespace wl
