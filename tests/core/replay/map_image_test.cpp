// The map image holds the pixels that exist: a huge map without a picture costs nothing, a small
// picture on a large map stays small and is stretched when painted, with the same pixels; an opaque
// background of the map's own size is the map image itself (one copy of a large map, not two).
#include "core/replay/render_fixture.h"
#include "replay/map_image.h"
#include "replay/scene_renderer.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace wl {
namespace {

using test::RenderFixture;

// Four quadrants of different colours.
QImage quadrants(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y,
                           x < w / 2 ? (y < h / 2 ? qRgb(200, 0, 0) : qRgb(0, 200, 0))
                                     : (y < h / 2 ? qRgb(0, 0, 200) : qRgb(90, 90, 90)));
    return image;
}

struct SizeCase {
    const char* name;
    QSize map;
    QSize picture; // empty: no picture
    QSize image;   // empty: no image
};

class MapImageSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(MapImageSize, FollowsTheSmallerOfMapAndPicture) {
    const SizeCase& c = GetParam();
    RenderFixture f(c.map.width(), c.map.height(),
                    c.picture.isEmpty() ? QImage() : quadrants(c.picture.width(), c.picture.height()));
    ASSERT_TRUE(f.map.prepare(f.state));
    EXPECT_TRUE(f.map.isReady());
    EXPECT_EQ(f.map.image().isNull(), c.image.isEmpty());
    if (!c.image.isEmpty()) {
        EXPECT_EQ(f.map.image().size(), c.image);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapImageSize,
    ::testing::Values(SizeCase{"HugeMapWithoutPicture", {20000, 20000}, {}, {}},
                      SizeCase{"SmallPictureOnALargeMap", {2000, 1500}, {8, 6}, {8, 6}},
                      SizeCase{"LargePictureOnASmallMap", {1000, 750}, {4000, 3000}, {1000, 750}},
                      SizeCase{"SameSize", {400, 300}, {400, 300}, {400, 300}}),
    [](const auto& info) { return std::string(info.param.name); });

// What the map looked like when the picture was stretched to map size once, at load.
QImage stretchedToMap(const QImage& picture, QSize map) {
    QImage image(map, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.drawImage(QRect(QPoint(0, 0), map), picture);
    return image;
}

TEST(MapImage, SmallPictureIsPaintedAsIfStretchedOnce) {
    const QImage picture = quadrants(8, 6);
    RenderFixture f(2000, 1500, picture);
    SceneRenderer renderer(f.state, f.map);
    ASSERT_TRUE(f.map.prepare(f.state));
    const QImage reference = stretchedToMap(picture, QSize(2000, 1500));
    for (const QPoint scroll : {QPoint(0, 0), QPoint(700, 500), QPoint(1800, 1400)}) {
        const QImage shown = f.paint(renderer, RenderArea{scroll, {200, 100}, false});
        EXPECT_EQ(shown, reference.copy(QRect(scroll, QSize(200, 100)))) << scroll.x() << "," << scroll.y();
    }
    // Zoomed out, each quadrant keeps its colour away from the seams.
    f.state.map.zoom = 0.5f;
    const QImage half = f.paint(renderer, RenderArea{{0, 0}, {1000, 750}, false});
    EXPECT_EQ(half.pixel(100, 100), qRgb(200, 0, 0));
    EXPECT_EQ(half.pixel(900, 700), qRgb(90, 90, 90));
}

TEST(MapImage, MapWithoutPictureIsWhiteByDayAndTheAreaColourAtNight) {
    RenderFixture f(20000, 20000);
    SceneRenderer renderer(f.state, f.map);
    ASSERT_TRUE(f.map.prepare(f.state));
    ASSERT_TRUE(f.map.image().isNull());
    const QImage day = f.paint(renderer, RenderArea{{19900, 19950}, {200, 100}, false});
    EXPECT_EQ(day.pixel(50, 20), qRgb(255, 255, 255));
    EXPECT_EQ(day.pixel(150, 80), test::rgbOfColour(f.state.settings.areaBackColor)) << "beyond the map";

    f.state.settings.dayNightEnabled = 1;
    RenderOptions night;
    night.isNight = true;
    const QImage dark = f.paint(renderer, RenderArea{{0, 0}, {200, 100}, false}, night);
    EXPECT_EQ(dark.pixel(50, 20), test::rgbOfColour(f.state.settings.areaBackColor));
}

QImage patterned(QSize size, QImage::Format format, bool halfTransparent = false) {
    QImage image(size, format);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(
                x, y, qRgba(x * 7 & 0xFF, y * 13 & 0xFF, (x + y) & 0xFF, halfTransparent && x % 2 ? 0 : 255));
    return image;
}

// The map image as drawing the background over white gives it.
QImage drawnOverWhite(const QImage& background, QSize size) {
    QImage expected(size, QImage::Format_RGB32);
    expected.fill(Qt::white);
    if (!background.isNull()) {
        QPainter p(&expected);
        p.drawImage(QRect(QPoint(0, 0), size), background);
    }
    return expected;
}

TEST(MapImage, SharesAnOpaqueBackgroundOfTheMapSizeAndDrawsOtherFormats) {
    struct Case {
        const char* name;
        QImage background;
        bool shared;
    };
    const QSize map(64, 48);
    const Case cases[] = {
        {"opaque, map size", patterned(map, QImage::Format_RGB32), true},
        {"with alpha, map size", patterned(map, QImage::Format_ARGB32, true), false},
        {"grey, map size", patterned(map, QImage::Format_RGB32).convertToFormat(QImage::Format_Grayscale8),
         false},
    };
    for (const Case& c : cases) {
        ReplayState state;
        state.map.mapWidth = map.width();
        state.map.mapHeight = map.height();
        if (!c.background.isNull())
            state.backgroundPicture = Picture::fromImage(c.background);
        MapImage image;
        ASSERT_TRUE(image.prepare(state)) << c.name;
        ASSERT_EQ(image.image().size(), map) << c.name;
        EXPECT_EQ(image.image().convertToFormat(QImage::Format_RGB32), drawnOverWhite(c.background, map))
            << c.name;
        EXPECT_EQ(image.image().constBits() == state.backgroundPicture.image().constBits(), c.shared)
            << c.name;
    }
}

} // namespace
} // namespace wl
