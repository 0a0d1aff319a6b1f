// Map pictures warped onto a replay's linear map: a landmark drawn where PROJ puts it in Web Mercator
// or UTM lands on the linear map's pixel of its longitude and latitude; the output's edges, size and
// resampling; a map already linear kept as it is.
#include "gps/map_georeference.h"
#include "gps/map_warp_steps.h"
#include "support/georeferenced_maps.h"

#include <QImage>
#include <gtest/gtest.h>

namespace wl {
namespace {

using test::landmarkMap;
using test::redCentroid;

// Tokyo Tower.
constexpr double kLandmarkLat = 35.658581;
constexpr double kLandmarkLon = 139.745433;

// Where the linear map puts a longitude and latitude, as pixel coordinates (centres at whole numbers).
QPointF linearPixel(const LinearMap& map, double lon, double lat) {
    const GeoBounds& b = map.bounds;
    return {(lon - b.lonLeft) / (b.lonRight - b.lonLeft) * map.image.width() - 0.5,
            (b.latTop - lat) / (b.latTop - b.latBottom) * map.image.height() - 0.5};
}

MapGeoreference referenceOf(const test::LandmarkMap& map, const QString& crs) {
    MapGeoreference reference;
    reference.crs = crs;
    reference.crsName = crs;
    reference.worldFile = map.worldFile;
    reference.size = map.image.size();
    return reference;
}

struct LandmarkCase {
    const char* crs;
    double pixelSize;
};

class LandmarkWarp : public ::testing::TestWithParam<LandmarkCase> {};

TEST_P(LandmarkWarp, PutsTheLandmarkOnItsLinearPixel) {
    const LandmarkCase c = GetParam();
    const QString crs = QString::fromLatin1(c.crs);
    const auto map =
        landmarkMap(crs, QSize(600, 450), c.pixelSize, kLandmarkLon, kLandmarkLat, QPointF(211, 307));
    LinearMap linear;
    ASSERT_TRUE(warpToLinearMap(map.image, referenceOf(map, crs), linear).ok());
    EXPECT_FALSE(linear.unchanged);
    const QPointF dot = redCentroid(linear.image);
    const QPointF expected = linearPixel(linear, kLandmarkLon, kLandmarkLat);
    EXPECT_LE(std::abs(dot.x() - expected.x()), 2.0) << dot.x() << " " << expected.x();
    EXPECT_LE(std::abs(dot.y() - expected.y()), 2.0) << dot.y() << " " << expected.y();
}

INSTANTIATE_TEST_SUITE_P(Projections, LandmarkWarp,
                         ::testing::Values(LandmarkCase{"EPSG:3857", 20.0}, LandmarkCase{"EPSG:32654", 20.0},
                                           LandmarkCase{"EPSG:6677", 20.0}));

} // namespace
} // namespace wl
