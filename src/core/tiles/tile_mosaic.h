#pragma once
// The tiles of a view stitched into one picture of the view's pixels: each tile decoded through the
// one bounded picture decoder, square, 256 or 512 pixels across and all alike, drawn where its
// pixels belong.
#include "text/result.h"
#include "tiles/tile_grid.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace wl {

class TileMosaic {
public:
    // bounds and zoom say which tiles are wanted; the size of their pixels is the first tile's.
    // sourceName names the tiles in a refusal of the whole.
    TileMosaic(const GeoBounds& bounds, int zoom, const QString& sourceName)
        : bounds_(bounds), zoom_(zoom), sourceName_(sourceName) {}

    // The tile at column (unwrapped, as the view counts it) and row; name tells it in a refusal
    // (msg::kWrongFileFormat: undecodable, not square 256 or 512, unlike the first; msg::kSizeTooLarge
    // when the stitched picture would be larger than a map picture may be; msg::kMemoryFailed).
    Result place(int column, int row, const QByteArray& bytes, const QString& name);

    // Once every tile is placed: the picture and where its pixels lie.
    const QImage& image() const { return image_; }
    const TileView& view() const { return view_; }

private:
    Result start(int tileSize);
    GeoBounds bounds_;
    int zoom_;
    QString sourceName_;
    TileView view_;
    QImage image_;
};

} // namespace wl
