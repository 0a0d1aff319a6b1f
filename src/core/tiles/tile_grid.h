#pragma once
// Which tiles a map needs: the part of the world a map's edges cover at a zoom, in whole pixels of
// the Web Mercator world, the tiles under it, the zoom that makes a tile pixel about a map pixel, and
// where the stitched picture lies (its georeference) for the warp onto the replay's linear map.
#include "gps/geo_scale.h"
#include "gps/map_georeference.h"

#include <QRect>

namespace wl {

// The largest zoom any tile source is asked for (tile servers stop at 18..22).
inline constexpr int kMaxTileZoom = 22;
// No tile of a raster map is this large; a larger one is refused before it is kept.
inline constexpr int kMaxTileBytes = 16 * 1024 * 1024;

// A map's edges at one zoom: the world pixels they cover, rounded outwards to whole pixels. Across
// the antimeridian the rectangle runs past the world's east edge (its columns wrap round).
struct TileView {
    int zoom = 0;
    int tileSize = 256;
    QRect pixels;
    int firstColumn() const { return pixels.left() / tileSize; }
    int lastColumn() const { return pixels.right() / tileSize; }
    int firstRow() const { return pixels.top() / tileSize; }
    int lastRow() const { return pixels.bottom() / tileSize; }
    qint64 tileCount() const {
        return qint64(lastColumn() - firstColumn() + 1) * (lastRow() - firstRow() + 1);
    }
};

// bounds must lie within the square world's latitudes (tileBoundsProblem).
TileView tileViewOf(const GeoBounds& bounds, int zoom, int tileSize);

// The zoom, within minZoom..maxZoom, at which the longer side of bounds is nearest to targetPixels
// (nearest on a doubling scale: each zoom doubles the pixels).
int chooseTileZoom(const GeoBounds& bounds, int tileSize, int targetPixels, int minZoom, int maxZoom);

// The column of a tile of the world at zoom, for a column that may run past the east edge.
inline int wrappedColumn(int column, int zoom) {
    const int columns = 1 << zoom;
    return ((column % columns) + columns) % columns;
}

// Where the stitched picture of view lies: Web Mercator metres of its pixels' centres. The
// projection reads longitudes past 180 as they are, so that a view across the antimeridian stays one
// piece.
MapGeoreference mercatorReference(const TileView& view);

} // namespace wl
