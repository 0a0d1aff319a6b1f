// The picture of a video: the whole map at the zoom, even both ways and bounded, or the map fitted and
// centred in a size asked for.
#include "video/video_geometry.h"

#include <cmath>
#include <gtest/gtest.h>

namespace wl {
namespace {

struct WholeMapCase {
    const char* name;
    int mapWidth, mapHeight;
    float zoom;
    QSize size;
    QRect mapRect;
};

class VideoGeometryOfWholeMap : public ::testing::TestWithParam<WholeMapCase> {};

TEST_P(VideoGeometryOfWholeMap, DropsTheOddColumnOrRowOnly) {
    const WholeMapCase& c = GetParam();
    const auto geometry = videoGeometry(c.mapWidth, c.mapHeight, c.zoom);
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->size, c.size);
    EXPECT_EQ(geometry->zoom, c.zoom);
    EXPECT_EQ(geometry->mapRect, c.mapRect);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VideoGeometryOfWholeMap,
    ::testing::Values(WholeMapCase{"OddHeight", 1100, 1321, 1.0f, {1100, 1320}, {0, 0, 1100, 1321}},
                      WholeMapCase{"EvenAsItIs", 640, 480, 1.0f, {640, 480}, {0, 0, 640, 480}},
                      WholeMapCase{"HalfZoomTruncates", 1001, 1003, 0.5f, {500, 500}, {0, 0, 500, 501}},
                      WholeMapCase{"BothOdd", 3, 5, 1.0f, {2, 4}, {0, 0, 3, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VideoGeometry, AMapLargerThanAVideoTakesIsShrunkIntoTheLongestSide) {
    const auto geometry = videoGeometry(4000, 3000, 6.0f);
    ASSERT_TRUE(geometry);
    EXPECT_LE(geometry->size.width(), kLargestVideoSide);
    EXPECT_GE(geometry->size.width(), kLargestVideoSide - 2);
    EXPECT_EQ(geometry->size.width() % 2, 0);
    EXPECT_EQ(geometry->size.height() % 2, 0);
    EXPECT_NEAR(double(geometry->size.height()) / geometry->size.width(), 0.75, 0.001);
    EXPECT_LT(geometry->zoom, 6.0f);
}

TEST(VideoGeometry, ARequestedSizeHoldsTheMapFittedAndCentred) {
    // Taller than wide into a wide picture: the height fills it, black bars left and right.
    const auto tall = videoGeometry(1100, 1321, 1.0f, QSize(1280, 720));
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall->size, QSize(1280, 720));
    EXPECT_NEAR(tall->zoom, 720.0 / 1321.0, 1e-5);
    EXPECT_GE(tall->mapRect.height(), 719);
    EXPECT_LE(tall->mapRect.height(), 720);
    EXPECT_EQ(tall->mapRect.left(), (1280 - tall->mapRect.width()) / 2);
    EXPECT_EQ(tall->mapRect.top(), (720 - tall->mapRect.height()) / 2);

    // Zoomed in no further than 600 %.
    const auto tiny = videoGeometry(10, 10, 1.0f, QSize(200, 100));
    ASSERT_TRUE(tiny);
    EXPECT_EQ(tiny->zoom, 6.0f);
    EXPECT_EQ(tiny->mapRect, QRect(70, 20, 60, 60));

    // Out no further than 1 %: the middle of the map, cut to the picture.
    const auto huge = videoGeometry(20000, 20000, 1.0f, QSize(16, 16));
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->mapRect, QRect(-92, -92, 200, 200));
}

TEST(VideoGeometry, NothingToDrawOrAnUnusableSizeGivesNone) {
    EXPECT_FALSE(videoGeometry(0, 100, 1.0f));
    EXPECT_FALSE(videoGeometry(100, 100, std::nanf("")));
    EXPECT_FALSE(videoGeometry(1, 1, 1.0f)); // no even picture left
    for (QSize size : {QSize(641, 360), QSize(640, 0), QSize(0, 0), QSize(kLargestVideoSide + 2, 720)}) {
        EXPECT_FALSE(isVideoSize(size)) << size.width() << "x" << size.height();
        EXPECT_FALSE(videoGeometry(100, 100, 1.0f, size));
    }
    EXPECT_TRUE(isVideoSize(QSize(2, kLargestVideoSide)));
}

} // namespace
} // namespace wl
