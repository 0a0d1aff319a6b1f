/*
 * Turns bounds in degrees into a rectangle of world pixels, picks a zoom for them and says in
 * metres where such a rectangle lies. It all works on the square Web Mercator world, with pixel
 * rows counted from the north. No state is kept between calls.
 */
#include "tiles/tile_grid.h"

#include "tiles/web_mercator.h"

#include <algorithm>
#include <cmath>

namespace wl {

TileView tileViewOf(const GeoBounds& bounds, int zoom, int tileSize) {
    const double world = worldPixels(zoom, tileSize);
    const int left = static_cast<int>(std::floor(mercatorX(bounds.lonLeft, world)));
    const int right = static_cast<int>(std::ceil(mercatorX(bounds.lonRight, world)));
    const int top = static_cast<int>(std::floor(mercatorY(bounds.latTop, world)));
    const int bottom = static_cast<int>(std::ceil(mercatorY(bounds.latBottom, world)));
    TileView view;
    view.zoom = zoom;
    view.tileSize = tileSize;
    // QRect takes its last pixel inclusively, hence the - 1 after ceil: edges at 10.2 and 12.5
    // give pixels 10 to 12. Rows are held inside the world, columns are not.
    view.pixels =
        QRect(QPoint(left, std::max(0, top)),
              QPoint(std::max(left, right - 1), std::min(int(world) - 1, std::max(top, bottom - 1))));
    return view;
}

int chooseTileZoom(const GeoBounds& bounds, int tileSize, int targetPixels, int minZoom, int maxZoom) {
    const double world = worldPixels(0, tileSize);
    const double width = mercatorX(bounds.lonRight, world) - mercatorX(bounds.lonLeft, world);
    const double height = mercatorY(bounds.latBottom, world) - mercatorY(bounds.latTop, world);
    const double longer = std::max(width, height);
    // An extent 10 pixels long at zoom 0 with a target of 2000 gives log2(200) = 7.64, so zoom 8
    // and 2560 pixels. One without length would divide by zero and takes maxZoom.
    const int zoom = longer > 0 ? static_cast<int>(std::lround(std::log2(targetPixels / longer))) : maxZoom;
    return std::clamp(zoom, minZoom, maxZoom);
}

MapGeoreference mercatorReference(const TileView& view) {
    const double world = worldPixels(view.zoom, view.tileSize);
    const double metresPerPixel = 2 * std::numbers::pi * kMercatorRadius / world;
    const double west = -std::numbers::pi * kMercatorRadius;
    const double north = std::numbers::pi * kMercatorRadius;
    MapGeoreference reference;
    reference.crs = QStringLiteral("+proj=merc +a=6378137 +b=6378137 +lat_ts=0 +lon_0=0 +x_0=0 +y_0=0 +k=1 "
                                   "+units=m +nadgrids=@null +over +no_defs +type=crs");
    reference.crsName = QStringLiteral("WGS 84 / Pseudo-Mercator");
    // A world file gives the centre of the top left pixel, hence the 0.5; the row step is negative
    // because rows run south while northing grows north.
    reference.worldFile = {metresPerPixel,
                           0,
                           0,
                           -metresPerPixel,
                           west + (view.pixels.left() + 0.5) * metresPerPixel,
                           north - (view.pixels.top() + 0.5) * metresPerPixel};
    reference.size = view.pixels.size();
    return reference;
}

} // namespace wl
