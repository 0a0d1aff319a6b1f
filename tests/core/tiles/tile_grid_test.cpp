// Web Mercator in closed form, the tiles a map's edges need at a zoom and the zoom chosen for them.
#include "tiles/tile_grid.h"
#include "tiles/web_mercator.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

struct MercatorCase {
    double lat, lon;
    int zoom;
    int tileX, tileY; // the tile holding the point, as tile servers number them
};

TEST(WebMercator, PlacesKnownPointsInTheirTilesAndReadsThemBack) {
    const MercatorCase cases[] = {
        {35.681236, 139.767125, 15, 29105, 12903}, // Tokyo station
        {-33.8568, 151.2153, 10, 942, 614},        // Sydney opera house
        {0.0, 0.0, 1, 1, 1},                       // the world's middle: the south-east tile's corner
        {85.05, -179.99, 3, 0, 0},                 // the north-west corner
        {-85.05, 179.99, 3, 7, 7},                 // the south-east corner
    };
    for (const MercatorCase& c : cases) {
        const double world = worldPixels(c.zoom, 256);
        const double x = mercatorX(c.lon, world), y = mercatorY(c.lat, world);
        EXPECT_EQ(int(x / 256), c.tileX) << c.lat << "," << c.lon;
        EXPECT_EQ(int(y / 256), c.tileY) << c.lat << "," << c.lon;
        EXPECT_NEAR(mercatorLongitude(x, world), c.lon, 1e-9);
        EXPECT_NEAR(mercatorLatitude(y, world), c.lat, 1e-9);
    }
    EXPECT_DOUBLE_EQ(mercatorLatitude(0, 256), kMercatorMaxLatitude);
}

TEST(TileGrid, AViewCoversItsEdgesInWholePixelsAndTheTilesUnderThem) {
    // Tokyo Bay at zoom 10: x from 139.6 to 139.9, y from 35.7 to 35.4.
    const TileView view = tileViewOf(GeoBounds{139.6, 35.7, 139.9, 35.4}, 10, 256);
    EXPECT_EQ(view.pixels, QRect(QPoint(232725, 103209), QPoint(232944, 103478)));
    EXPECT_EQ(view.firstColumn(), 909);
    EXPECT_EQ(view.lastColumn(), 909);
    EXPECT_EQ(view.firstRow(), 403);
    EXPECT_EQ(view.lastRow(), 404);
    EXPECT_EQ(view.tileCount(), 2);
}

TEST(TileGrid, AViewAcrossTheAntimeridianRunsPastTheEastEdgeAndItsColumnsWrap) {
    const TileView view = tileViewOf(GeoBounds{179.9, -16.0, 180.1, -16.2}, 8, 256);
    EXPECT_EQ(view.firstColumn(), 255);
    EXPECT_EQ(view.lastColumn(), 256);
    EXPECT_EQ(wrappedColumn(view.lastColumn(), 8), 0);
    EXPECT_EQ(wrappedColumn(-1, 8), 255);
    EXPECT_EQ(wrappedColumn(37, 8), 37);
}

struct ZoomCase {
    GeoBounds bounds;
    int minZoom, maxZoom;
    int zoom;
};

TEST(TileGrid, TheZoomChosenGivesTheLongerSideAboutTheTargetPixels) {
    const ZoomCase cases[] = {
        // 0.3° across is 0.2133 pixels at zoom 0: 2000 / 0.2133 = 2^13.2.
        {GeoBounds{139.6, 35.7, 139.9, 35.6}, 0, 22, 13},
        // Taller than wide: the height counts (0.6° of latitude near 35° is 0.52 pixels: 2^11.9).
        {GeoBounds{139.6, 35.9, 139.7, 35.3}, 0, 22, 12},
        // The source's zooms bound it.
        {GeoBounds{139.6, 35.7, 139.9, 35.6}, 0, 10, 10},
        {GeoBounds{139.6, 35.7, 139.9, 35.6}, 15, 18, 15},
        // The whole world: 2000 pixels are 2^2.97 worlds of 256.
        {GeoBounds{-180, 85, 180, -85}, 0, 22, 3},
    };
    for (const ZoomCase& c : cases)
        EXPECT_EQ(chooseTileZoom(c.bounds, 256, 2000, c.minZoom, c.maxZoom), c.zoom)
            << c.bounds.lonLeft << " " << c.bounds.latTop << " " << c.bounds.latBottom;
}

TEST(TileGrid, TheStitchedPictureIsGeoreferencedInWebMercatorMetresOfItsPixelCentres) {
    TileView view;
    view.zoom = 1;
    view.tileSize = 256;
    view.pixels = QRect(256, 0, 256, 512);
    const MapGeoreference reference = mercatorReference(view);
    const double metresPerPixel = 2 * 20037508.342789244 / 512;
    EXPECT_DOUBLE_EQ(reference.worldFile[0], metresPerPixel);
    EXPECT_DOUBLE_EQ(reference.worldFile[1], 0);
    EXPECT_DOUBLE_EQ(reference.worldFile[2], 0);
    EXPECT_DOUBLE_EQ(reference.worldFile[3], -metresPerPixel);
    EXPECT_NEAR(reference.worldFile[4], metresPerPixel / 2, 1e-6);
    EXPECT_NEAR(reference.worldFile[5], 20037508.342789244 - metresPerPixel / 2, 1e-6);
    EXPECT_EQ(reference.size, QSize(256, 512));
    EXPECT_TRUE(reference.crs.contains(QLatin1String("+proj=merc")));
}

} // namespace
} // namespace wl
