// Map pictures warped onto a replay's linear map: a landmark drawn where PROJ puts it in Web Mercator
// or UTM lands on the linear map's pixel of its longitude and latitude; the output's edges, size and
// resampling; a map already linear kept as it is.
#include "gps/map_georeference.h"
#include "gps/map_projection.h"
#include "gps/map_warp_steps.h"
#include "gps/track_pictures.h"
#include "support/georeferenced_maps.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <thread>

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

struct SampleCase {
    double col, row;
    QRgb expected;
};

class BilinearSampling : public ::testing::TestWithParam<SampleCase> {};

// 2 x 2: black, (200, 100, 40) / (100, 50, 20), (40, 240, 0).
TEST_P(BilinearSampling, WeighsTheFourNearestCentres) {
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(0, 0, 0));
    picture.setPixel(1, 0, qRgb(200, 100, 40));
    picture.setPixel(0, 1, qRgb(100, 50, 20));
    picture.setPixel(1, 1, qRgb(40, 240, 0));
    const SampleCase c = GetParam();
    EXPECT_EQ(sampleBilinear(picture, c.col, c.row, qRgb(1, 2, 3)), c.expected) << c.col << ", " << c.row;
}

INSTANTIATE_TEST_SUITE_P(
    Points, BilinearSampling,
    ::testing::Values(SampleCase{0, 0, qRgb(0, 0, 0)}, SampleCase{1, 1, qRgb(40, 240, 0)},
                      SampleCase{0.5, 0, qRgb(100, 50, 20)}, SampleCase{0.5, 0.5, qRgb(85, 98, 15)},
                      SampleCase{0.25, 0.75, qRgb(76, 79, 14)},
                      // The outer half pixel repeats the edge.
                      SampleCase{-0.5, -0.5, qRgb(0, 0, 0)}, SampleCase{1.25, 0, qRgb(200, 100, 40)},
                      SampleCase{1.5, 1.5, qRgb(40, 240, 0)}, SampleCase{-0.6, 0, qRgb(1, 2, 3)},
                      SampleCase{0, 1.51, qRgb(1, 2, 3)}, SampleCase{NAN, 0, qRgb(1, 2, 3)}));

struct SizeCase {
    double pixels, footprint;
    GeoBounds bounds;
    QSize expected;
};

class LinearMapSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(LinearMapSize, KeepsTheResolutionWithSquarePixelsWithinTheLimit) {
    const SizeCase c = GetParam();
    EXPECT_EQ(linearMapSize(c.pixels, c.footprint, c.bounds), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinearMapSize,
    ::testing::Values(SizeCase{1e6, 1, {0, 0.5, 1, -0.5}, QSize(1003, 997)},
                      // The picture covers half its extent (turned): twice the pixels over the extent.
                      SizeCase{1e6, 0.5, {0, 0.5, 1, -0.5}, QSize(1419, 1409)},
                      SizeCase{4e6, 0.02, {139.7, 35.8, 139.9, 35.7}, QSize(2554, 1566)},
                      // Too many pixels: the longer side shrunk to the largest the import decodes.
                      SizeCase{1e9, 1, {0, 0.5, 1, -0.5}, QSize(8192, 8137)},
                      SizeCase{1e6, 1.8, {-180, 90, 180, -90}, QSize(8192, 4069)}));

// Web Mercator's inverse in closed form, on the sphere of radius 6378137 m.
double mercatorLon(double x) {
    return x / 6378137.0 * 180 / std::numbers::pi;
}
double mercatorLat(double y) {
    return std::atan(std::sinh(y / 6378137.0)) * 180 / std::numbers::pi;
}

struct PlanCase {
    const char* name;
    std::array<double, 6> worldFile;
    QSize size;
    GeoBounds expected; // from the outer edges of the corner pixels
};

class LinearMapPlanning : public ::testing::TestWithParam<PlanCase> {};

TEST_P(LinearMapPlanning, ReachesTheEdgesOfThePicture) {
    const PlanCase c = GetParam();
    MapGeoreference reference;
    reference.crs = QStringLiteral("EPSG:3857");
    reference.worldFile = c.worldFile;
    reference.size = c.size;
    const MapProjection projection(reference.crs);
    LinearMapPlan plan;
    ASSERT_TRUE(planLinearMap(reference, projection, plan).ok());
    EXPECT_NEAR(plan.bounds.lonLeft, c.expected.lonLeft, 1e-9);
    EXPECT_NEAR(plan.bounds.lonRight, c.expected.lonRight, 1e-9);
    EXPECT_NEAR(plan.bounds.latTop, c.expected.latTop, 1e-9);
    EXPECT_NEAR(plan.bounds.latBottom, c.expected.latBottom, 1e-9);
}

std::vector<PlanCase> planCases() {
    const double x = 15556800, y = 4253500, p = 4.8;
    const double e = 20037508.342789244; // 180 degrees
    return {
        {"NorthUp",
         {p, 0, 0, -p, x, y},
         QSize(300, 200),
         {mercatorLon(x - p / 2), mercatorLat(y + p / 2), mercatorLon(x + 299.5 * p),
          mercatorLat(y - 199.5 * p)}},
        // Turned half round (south up): the same edges.
        {"SouthUp",
         {-p, 0, 0, p, x + 299 * p, y - 199 * p},
         QSize(300, 200),
         {mercatorLon(x - p / 2), mercatorLat(y + p / 2), mercatorLon(x + 299.5 * p),
          mercatorLat(y - 199.5 * p)}},
        // Across the antimeridian: continuous past 180.
        {"AcrossTheAntimeridian",
         {100, 0, 0, -100, e - 5050, -1950},
         QSize(100, 40),
         {180 + mercatorLon(-5100), mercatorLat(-1900), 180 + mercatorLon(4900), mercatorLat(-5900)}},
    };
}

INSTANTIATE_TEST_SUITE_P(Pictures, LinearMapPlanning, ::testing::ValuesIn(planCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MapWarp, KeepsALinearNorthUpPictureAsItIs) {
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    MapGeoreference reference;
    reference.crs = QStringLiteral("EPSG:4326");
    reference.worldFile = {0.01, 0, 0, -0.01, 139.005, 35.995};
    reference.size = picture.size();
    LinearMap linear;
    ASSERT_TRUE(warpToLinearMap(picture, reference, linear).ok());
    EXPECT_TRUE(linear.unchanged);
    EXPECT_EQ(linear.image.constBits(), picture.constBits()); // the same pixels, not a copy
    EXPECT_NEAR(linear.bounds.lonLeft, 139.0, 1e-12);
    EXPECT_NEAR(linear.bounds.lonRight, 139.3, 1e-12);
    EXPECT_NEAR(linear.bounds.latTop, 36.0, 1e-12);
    EXPECT_NEAR(linear.bounds.latBottom, 35.8, 1e-12);
}

// A picture in degrees turned by 45 degrees: the linear map's corners lie outside it and take the
// plain map's colour; its middle is the picture's.
TEST(MapWarp, FillsWhatThePictureDoesNotReachWithThePlainMapColour) {
    QImage picture(40, 40, QImage::Format_ARGB32);
    picture.fill(qRgb(200, 30, 30));
    picture.setPixel(0, 0, qRgba(0, 0, 0, 0)); // transparent: over the same colour
    const double s = 0.001 / std::sqrt(2.0);
    MapGeoreference reference;
    reference.crs = QStringLiteral("EPSG:4326");
    reference.worldFile = {s, -s, s, s, 139.7, 35.7};
    reference.size = picture.size();
    LinearMap linear;
    ASSERT_TRUE(warpToLinearMap(picture, reference, linear).ok());
    EXPECT_FALSE(linear.unchanged);
    const QImage& out = linear.image;
    ASSERT_FALSE(out.isNull());
    EXPECT_EQ(out.format(), QImage::Format_RGB32);
    EXPECT_EQ(out.pixel(0, 0), kPlainMapSea);
    EXPECT_EQ(out.pixel(out.width() - 1, out.height() - 1), kPlainMapSea);
    EXPECT_EQ(out.pixel(out.width() / 2, out.height() / 2), qRgb(200, 30, 30));
    EXPECT_EQ(linearMapBackground(), kPlainMapSea);
}

TEST(MapWarp, StopsQuietlyWhenTold) {
    const auto map = landmarkMap(QStringLiteral("EPSG:3857"), QSize(300, 300), 10, kLandmarkLon, kLandmarkLat,
                                 QPointF(100, 100));
    LinearMap linear;
    int asked = 0;
    const Result r =
        warpToLinearMap(map.image, referenceOf(map, QStringLiteral("EPSG:3857")), linear, [&asked] {
            ++asked;
            return false;
        });
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.messageId(), 0);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(linear.image.isNull());
}

// Asked once for every band of 16 rows done, from the calling thread alone.
TEST(MapWarp, AsksToGoOnOnceForEachBandOfRows) {
    const auto map = landmarkMap(QStringLiteral("EPSG:3857"), QSize(300, 300), 10, kLandmarkLon, kLandmarkLat,
                                 QPointF(100, 100));
    LinearMap linear;
    int asked = 0;
    const std::thread::id caller = std::this_thread::get_id();
    bool elsewhere = false;
    ASSERT_TRUE(warpToLinearMap(map.image, referenceOf(map, QStringLiteral("EPSG:3857")), linear, [&] {
                    ++asked;
                    elsewhere = elsewhere || std::this_thread::get_id() != caller;
                    return true;
                }).ok());
    EXPECT_EQ(asked, (linear.image.height() - 1 + 15) / 16);
    EXPECT_FALSE(elsewhere);
}

TEST(MapWarp, RefusesAPictureOfAnotherSizeThanItsReference) {
    const auto map = landmarkMap(QStringLiteral("EPSG:3857"), QSize(30, 30), 10, kLandmarkLon, kLandmarkLat,
                                 QPointF(10, 10));
    MapGeoreference reference = referenceOf(map, QStringLiteral("EPSG:3857"));
    reference.size = QSize(31, 30);
    LinearMap linear;
    const Result r = warpToLinearMap(map.image, reference, linear);
    EXPECT_EQ(r.messageId(), msg::kWrongFileFormat);
    EXPECT_EQ(r.detail(),
              stringText(strings::kGeorefPictureSize).arg(30).arg(30).arg(31).arg(30) + QLatin1Char('\n'));
}

// A picture whose red and green tell its column and row (4 levels a pixel), over 70 degrees of
// latitude in Web Mercator, where 16-pixel cells interpolated without refining would miss: every
// output pixel shows the source position PROJ gives its centre, within rounding.
TEST(MapWarp, InterpolatesTheControlGridWithinATenthOfAPixel) {
    QImage picture(64, 64, QImage::Format_RGB32);
    for (int row = 0; row < 64; ++row)
        for (int col = 0; col < 64; ++col)
            picture.setPixel(col, row, qRgb(col * 4, row * 4, 0));
    const double p = 8000000.0 / 64;
    MapGeoreference reference;
    reference.crs = QStringLiteral("EPSG:3857");
    reference.worldFile = {p, 0, 0, -p, 1000000 + p / 2, 12000000 - p / 2};
    reference.size = picture.size();
    LinearMap linear;
    ASSERT_TRUE(warpToLinearMap(picture, reference, linear).ok());
    const QImage& out = linear.image;
    const MapProjection projection(reference.crs);
    const GeoBounds& b = linear.bounds;
    double worst = 0;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            double lon = b.lonLeft + (x + 0.5) / out.width() * (b.lonRight - b.lonLeft);
            double lat = b.latTop - (y + 0.5) / out.height() * (b.latTop - b.latBottom);
            projection.toProjected(&lon, &lat, 1);
            const double col = (lon - reference.worldFile[4]) / p, row = (reference.worldFile[5] - lat) / p;
            if (col < 0 || col > 63 || row < 0 || row > 63)
                continue;
            const QRgb shown = out.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(shown) / 4.0 - col), std::abs(qGreen(shown) / 4.0 - row)});
        }
    EXPECT_LE(worst, 0.25) << out.width() << " x " << out.height();
}

} // namespace
} // namespace wl

namespace wl {
namespace {

struct AntimeridianCase {
    const char* crs;
    double pixelSize;
    double lon; // the landmark's, west of the antimeridian
};

class AntimeridianWarp : public ::testing::TestWithParam<AntimeridianCase> {};

// Maps across the antimeridian (Fiji's Taveuni), their picture's coordinates continuing past the
// projection's edge as the world file writes them: the landmark east of 180 lands on its pixel of the
// continuous linear map, and the picture covers it whole.
TEST_P(AntimeridianWarp, KeepsThePictureWhole) {
    const AntimeridianCase c = GetParam();
    const QString crs = QString::fromLatin1(c.crs);
    // The landmark a little west of 180: the picture reaches east past it.
    auto map = landmarkMap(crs, QSize(300, 200), c.pixelSize, c.lon, -16.8, QPointF(100, 90));
    LinearMap linear;
    ASSERT_TRUE(warpToLinearMap(map.image, referenceOf(map, crs), linear).ok());
    EXPECT_LT(linear.bounds.lonLeft, c.lon);
    EXPECT_GT(linear.bounds.lonRight, 180.0);
    const QPointF dot = redCentroid(linear.image);
    const QPointF expected = linearPixel(linear, c.lon, -16.8);
    EXPECT_LE(std::abs(dot.x() - expected.x()), 2.0) << dot.x() << " " << expected.x();
    EXPECT_LE(std::abs(dot.y() - expected.y()), 2.0) << dot.y() << " " << expected.y();
    // East of the antimeridian the picture is there, not the plain map's colour.
    const QRgb east = linear.image.pixel(linear.image.width() - 3, linear.image.height() / 2);
    EXPECT_NE(east, kPlainMapSea);
}

INSTANTIATE_TEST_SUITE_P(Projections, AntimeridianWarp,
                         ::testing::Values(AntimeridianCase{"EPSG:3857", 50.0, 179.99},
                                           AntimeridianCase{"EPSG:32660", 50.0, 179.99},
                                           AntimeridianCase{"EPSG:4326", 0.0005, 179.99}));

} // namespace
} // namespace wl
