// The scene painter: background, guide, map stretching, night colouring, routes, connectors, icons.
#include "core/replay/render_fixture.h"
#include "replay/scene_renderer.h"
#include "text/message_ids.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

using test::RenderFixture;
using test::rgbOfColour;
using test::stripIcon;

// Format_RGB32 reads back as fully opaque, so pixel() can be compared directly with a qRgb value.
QImage solid(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST(RenderScene, NothingLoadedShowsWhiteAndTheGuideUnderTheCommand) {
    RenderFixture f;
    // The fixture starts out as loaded, so the empty state has to be set by hand.
    f.state.settings.loaded = 0;
    SceneRenderer renderer(f.state, f.map);
    RenderOptions options;
    options.guideX = 100;
    // The fixture fills the image with qRgb(1, 2, 3) before painting, so white at a probe means
    // that the renderer painted it.
    const QImage image = f.paint(renderer, RenderArea{{0, 0}, {300, 200}, false}, options);
    EXPECT_EQ(image.pixel(250, 150), qRgb(255, 255, 255));
    // Arrow at (92, 0), File Set picture at (92, 34): both 32 x 32 and not white in their middle.
    EXPECT_NE(image.pixel(92 + 16, 20), qRgb(255, 255, 255));
    // A point near the lower left corner of the File Set picture; its colour is kept to work out
    // the inverted one from.
    const QRgb fileSet = image.pixel(92 + 2, 34 + 28);
    EXPECT_NE(fileSet, qRgb(255, 255, 255));

    options.guideInverted = true;
    const QImage inverted = f.paint(renderer, RenderArea{{0, 0}, {300, 200}, false}, options);
    EXPECT_EQ(inverted.pixel(92 + 2, 34 + 28),
              qRgb(255 - qRed(fileSet), 255 - qGreen(fileSet), 255 - qBlue(fileSet)));
    EXPECT_EQ(inverted.pixel(92 + 16, 20), image.pixel(92 + 16, 20)); // only the words flash

    options.showGuide = false;
    const QImage none = f.paint(renderer, RenderArea{{0, 0}, {300, 200}, false}, options);
    // The same two points turn white without the guide, which shows that the guide gave them their
    // colour above.
    EXPECT_EQ(none.pixel(92 + 16, 20), qRgb(255, 255, 255));
    EXPECT_EQ(none.pixel(92 + 2, 34 + 28), qRgb(255, 255, 255));
}

TEST(RenderScene, LoadedWithoutMapImageStillShowsTheGuideOnTheAreaColour) {
    RenderFixture f;
    // The renderer refers to the fixture's state and map, so it can be made before the map is
    // prepared; the other tests rely on this when they call prepare afterwards.
    SceneRenderer renderer(f.state, f.map); // no prepareMapImage yet
    RenderOptions options;
    options.guideX = 100;
    const QImage image = f.paint(renderer, RenderArea{{0, 0}, {300, 200}, false}, options);
    // Far from the guide at x = 100, a loaded replay shows the area colour where an empty one
    // shows white.
    EXPECT_EQ(image.pixel(250, 150), rgbOfColour(f.state.settings.areaBackColor));
}

TEST(RenderScene, MapSmallerThanTheWindowIsFramedByTheAreaColourByDay) {
    RenderFixture f(100, 80, solid(100, 80, qRgb(10, 200, 30)));
    SceneRenderer renderer(f.state, f.map);
    ASSERT_TRUE(f.map.prepare(f.state));
    // The window is 300 x 200 and the map 100 x 80, so the probes lie on the map, to the right of
    // it and below it.
    const QImage image = f.paint(renderer, RenderArea{{0, 0}, {300, 200}, false});
    EXPECT_EQ(image.pixel(50, 40), qRgb(10, 200, 30));
    EXPECT_EQ(image.pixel(150, 40), rgbOfColour(f.state.settings.areaBackColor));
    EXPECT_EQ(image.pixel(50, 120), rgbOfColour(f.state.settings.areaBackColor));
}

// One combination of zoom, the day and night setting and the hour. The map is darkened only when
// the setting is on and it is night; anded holds the expected outcome.
struct NightCase {
    const char* name;
    float zoom;
    bool dayNightEnabled;
    bool isNight;
    bool anded;
};

class RenderSceneNight : public ::testing::TestWithParam<NightCase> {};

TEST_P(RenderSceneNight, MapIsAndedWithTheAreaColourOnlyAtNight) {
    const NightCase& c = GetParam();
    const QRgb mapColour = qRgb(0xF0, 0x3C, 0xAA);
    // The map has one colour throughout, so the expected value is the same at each zoom and
    // scaling cannot blend in another.
    RenderFixture f(200, 150, solid(200, 150, mapColour));
    f.state.map.zoom = c.zoom;
    f.state.settings.dayNightEnabled = c.dayNightEnabled;
    const int layer = f.addLayer(solid(10, 10, qRgb(250, 250, 5)));
    // The entry is given as x, y, direction, layer and slip, with -1 for no slip.
    f.showEntries({FrameEntry::make(50, 50, 0, layer, -1)});
    SceneRenderer renderer(f.state, f.map);
    ASSERT_TRUE(f.map.prepare(f.state));
    RenderOptions options;
    options.isNight = c.isNight;
    const QImage image = f.capture(renderer, options);
    const QRgb area = rgbOfColour(f.state.settings.areaBackColor);
    // The AND works on each channel: an area channel of 0x80 would turn 0xF0 into 0x80, 0x3C into
    // 0x00 and 0xAA into 0x80. The OR keeps the result opaque, as pixel() returns it.
    const QRgb expected = c.anded ? ((mapColour & area) | 0xFF000000) : mapColour;
    // Map point (150, 120) is clear of the icon at (50, 50); on the capture it lies at (300, 240)
    // for zoom 2 and at (75, 60) for zoom 0.5.
    const QPoint mapProbe(static_cast<int>(150 * c.zoom), static_cast<int>(120 * c.zoom));
    EXPECT_EQ(image.pixel(mapProbe), expected);
    // The icon is drawn normally on top.
    const QPoint iconProbe(static_cast<int>(50 * c.zoom), static_cast<int>(50 * c.zoom));
    EXPECT_EQ(image.pixel(iconProbe), qRgb(250, 250, 5));
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderSceneNight,
                         ::testing::Values(NightCase{"Day", 1.0f, true, false, false},
                                           NightCase{"Night", 1.0f, true, true, true},
                                           NightCase{"NightSwitchedOff", 1.0f, false, true, false},
                                           NightCase{"NightZoomedIn", 2.0f, true, true, true},
                                           NightCase{"NightZoomedOut", 0.5f, true, true, true}),
                         [](const ::testing::TestParamInfo<NightCase>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// Pixels whose coordinates add up to an even number are black, the others white, so any square of
// even side holds as many black as white ones.
QImage checkerboard(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, ((x + y) % 2) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return image;
}

TEST(RenderScene, BelowZoomOneTheMapIsAreaAveraged) {
    RenderFixture f(200, 100, checkerboard(200, 100));
    SceneRenderer renderer(f.state, f.map);
    ASSERT_TRUE(f.map.prepare(f.state));
    // The zoom changes after prepare and the map is not prepared again; the renderer has to take
    // up the new value at the next paint.
    f.state.map.zoom = 0.25f;
    const QImage shrunk = f.capture(renderer);
    ASSERT_EQ(shrunk.size(), QSize(50, 25));
    for (const QPoint p : {QPoint(10, 10), QPoint(25, 12), QPoint(40, 20)}) {
        // At zoom 0.25 a target pixel covers 4 x 4 map pixels, 8 black and 8 white, with a mean of
        // about 127; the bounds leave room for rounding and filter weights.
        const int grey = qGray(shrunk.pixel(p));
        EXPECT_GT(grey, 100) << p.x() << "," << p.y(); // nearest-neighbour would give 0 or 255
        EXPECT_LT(grey, 155) << p.x() << "," << p.y();
    }
    f.state.map.zoom = 1.0f;
    const QImage plain = f.capture(renderer);
    // At zoom 1 the map is copied unchanged: 10 + 10 is even and black, 11 + 10 is odd and white.
    EXPECT_EQ(plain.pixel(10, 10), qRgb(0, 0, 0));
    EXPECT_EQ(plain.pixel(11, 10), qRgb(255, 255, 255));
    f.state.map.zoom = 2.0f;
    const QImage doubled = f.capture(renderer);
    // At zoom 2 the points (20, 20) and (21, 21) both come from map pixel (10, 10), and (22, 20)
    // from (11, 10). Pure black and white show that nothing is smoothed when enlarging.
    EXPECT_EQ(doubled.pixel(20, 20), qRgb(0, 0, 0));
    EXPECT_EQ(doubled.pixel(21, 21), qRgb(0, 0, 0));
    EXPECT_EQ(doubled.pixel(22, 20), qRgb(255, 255, 255));
}

TEST(RenderScene, VisiblePartFollowsTheScrollPosition) {
    QImage map(400, 300, QImage::Format_RGB32);
    // Red and green hold the pixel's own column and row modulo 256, so a colour read from the
    // window tells which map pixel it came from.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            map.setPixel(x, y, qRgb(x % 256, y % 256, 7));
    RenderFixture f(400, 300, map);
    SceneRenderer renderer(f.state, f.map);
    ASSERT_TRUE(f.map.prepare(f.state));
    f.state.map.zoom = 2.0f;
    const QImage window = f.paint(renderer, RenderArea{{300, 200}, {100, 80}, false});
    // The scroll position counts zoomed pixels: (300 + 0) / 2 = 150 and (200 + 0) / 2 = 100. For
    // the next probe (300 + 41) / 2 = 170 and (200 + 21) / 2 = 110, both rounded down.
    EXPECT_EQ(window.pixel(0, 0), map.pixel(150, 100));
    EXPECT_EQ(window.pixel(41, 21), map.pixel(170, 110));
}

TEST(RenderScene, AnimationCounterAdvancesOnEveryPaint) {
    RenderFixture f;
    const std::vector<QRgb> colours{qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200)};
    const int three = f.addLayer(stripIcon(10, 10, colours), 3);
    const int one = f.addLayer(stripIcon(10, 10, {qRgb(90, 90, 0)}), 1);
    // The entries stand in ascending layer order, as the frame table expects them.
    f.showEntries({FrameEntry::make(40, 40, 0, three, -1), FrameEntry::make(100, 40, 0, one, -1)});
    SceneRenderer renderer(f.state, f.map);
    ASSERT_TRUE(f.map.prepare(f.state));
    std::vector<QRgb> seen;
    for (int paint = 0; paint < 5; ++paint) {
        const QImage image = f.capture(renderer);
        seen.push_back(image.pixel(40, 40));
        EXPECT_EQ(image.pixel(100, 40), qRgb(90, 90, 0));
        // A layer with a single frame wraps back to 0 on each paint, so its counter must not grow.
        EXPECT_EQ(f.state.layers[one].currentFrame, 0);
    }
    // The first paint already shows frame 1, and frame 0 follows frame 2: the sequence is 1, 2, 0,
    // 1, 2.
    EXPECT_EQ(seen, (std::vector<QRgb>{colours[1], colours[2], colours[0], colours[1], colours[2]}));
}

TEST(RenderScene, TurnedIconIsScaledByDrawHeightAndCentred) {
    // A 40 x 20 picture, direction 15: turned 23 x 41, drawn at drawHeight / imageHeight = 2.
    RenderFixture f(400, 300, solid(400, 300, qRgb(255, 255, 255)));
    // The key is white, so the corners that turning adds drop out and only the black picture is
    // left to measure.
    const int layer = f.addLayer(solid(40, 20, qRgb(0, 0, 0)), 1, true, 0xFFFFFF, 80, 40);
    f.showEntries({FrameEntry::make(200, 150, 15, layer, -1)});
    SceneRenderer renderer(f.state, f.map);
    ASSERT_TRUE(f.map.prepare(f.state));
    const SceneRenderer::DrawnIcon drawn = renderer.drawnIcon(layer, 0, 15);
    // Twice the turned size: 2 * 23 = 46 and 2 * 41 = 82.
    EXPECT_EQ(drawn.size, QSize(46, 82));
    const QImage image = f.capture(renderer);
    // Starts as a null rectangle; uniting it with the first dark pixel gives just that pixel, so
    // no start value distorts the box.
    QRect dark;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                dark |= QRect(x, y, 1, 1);
    // QRect::center rounds down for even sizes: 46 columns from 177 to 222 give 199, and 82 rows
    // from 109 to 190 give 149, one less than the icon's place each way.
    EXPECT_EQ(dark.center(), QPoint(200, 150) - QPoint(1, 1));
    // The box may fall a little short of the full size, because the outermost rows and columns can
    // be keyed out in whole.
    EXPECT_LE(dark.width(), 46);
    EXPECT_GE(dark.width(), 40);
    EXPECT_LE(dark.height(), 82);
    EXPECT_GE(dark.height(), 78);
}

TEST(RenderScene, KeyColourDropsTheTurnedBackgroundAndOpaqueIconsKeepIt) {
    const QRgb mapColour = qRgb(30, 60, 90);
    RenderFixture f(400, 300, solid(400, 300, mapColour));
    QImage icon = solid(20, 20, qRgb(255, 255, 255));
    // A red square of 10 x 10 in a white one of 20 x 20 leaves a white margin 5 wide for the key
    // colour to act on.
    for (int y = 5; y < 15; ++y)
        for (int x = 5; x < 15; ++x)
            icon.setPixel(x, y, qRgb(200, 10, 10));
    const int keyed = f.addLayer(icon, 1, true, 0xFFFFFF);
    const int opaque = f.addLayer(icon, 1, true, kNoColour);
    const int unturned = f.addLayer(icon, 1, false, 0xFFFFFF);
    // Direction 8 is 0.8 rad, about 46 degrees. The white square then stands on its corner and
    // reaches about 14 pixels to the left, the red one about 7, so a probe 9 to the left hits
    // white only.
    f.showEntries({FrameEntry::make(50, 50, 8, keyed, -1), FrameEntry::make(150, 50, 8, opaque, -1),
                   FrameEntry::make(250, 50, 8, unturned, -1)});
    SceneRenderer renderer(f.state, f.map);
    ASSERT_TRUE(f.map.prepare(f.state));
    const QImage image = f.capture(renderer);
    EXPECT_EQ(image.pixel(50, 50), qRgb(200, 10, 10));
    EXPECT_EQ(image.pixel(50 - 9, 50), mapColour);            // white corner keyed out
    EXPECT_EQ(image.pixel(150 - 9, 50), qRgb(255, 255, 255)); // white square kept
    EXPECT_EQ(image.pixel(250, 50), qRgb(200, 10, 10));
    EXPECT_EQ(image.pixel(250 - 8, 50 - 8), mapColour); // not turned: the corner stays a corner, keyed
}

TEST(RenderScene, ReplacedIconImageIsDrawnAfreshAndLayersWithoutImageAreSkipped) {
    RenderFixture f(200, 100, solid(200, 100, qRgb(0, 0, 0)));
    const int layer = f.addLayer(solid(10, 10, qRgb(255, 0, 0)), 1, true);
    const int blank = f.addLayer(solid(10, 10, qRgb(0, 255, 0)));
    // The layer stays shown and keeps its entry in the frame; only its image is gone.
    f.state.layerIconImages[blank] = QImage();
    f.showEntries({FrameEntry::make(50, 50, 20, layer, -1), FrameEntry::make(120, 50, 0, blank, -1)});
    SceneRenderer renderer(f.state, f.map);
    ASSERT_TRUE(f.map.prepare(f.state));
    // This first capture makes the renderer turn the red picture, which it could then go on using.
    EXPECT_EQ(f.capture(renderer).pixel(50, 50), qRgb(255, 0, 0));
    // The size, key colour and direction stay the same, so only the image itself can tell the
    // renderer that its turned picture is out of date.
    f.state.layerIconImages[layer] = solid(10, 10, qRgb(0, 0, 255)).convertToFormat(QImage::Format_ARGB32);
    const QImage image = f.capture(renderer);
    EXPECT_EQ(image.pixel(50, 50), qRgb(0, 0, 255));
    // The entry without an image leaves the black map as it was.
    EXPECT_EQ(image.pixel(120, 50), qRgb(0, 0, 0));
}

TEST(RenderScene, RoutesOfShownLayersJoinTheirNodesInOrder) {
    RenderFixture f(200, 100, solid(200, 100, qRgb(255, 255, 255)));
    const int a = f.addLayer(solid(4, 4, qRgb(0, 0, 0)));
    const int hidden = f.addLayer(solid(4, 4, qRgb(0, 0, 0)));
    const int single = f.addLayer(solid(4, 4, qRgb(0, 0, 0)));
    f.state.layers[hidden].shown = 0;
    // The nodes of the layers are mixed in one table. Layer a must still run (10, 10), (110, 10),
    // (110, 90), passing over the nodes of other layers in between.
    f.addNode(a, 10, 10);
    f.addNode(hidden, 10, 50);
    f.addNode(a, 110, 10);
    f.addNode(hidden, 110, 50);
    f.addNode(a, 110, 90);
    f.addNode(single, 150, 70);
    SceneRenderer renderer(f.state, f.map);
    ASSERT_TRUE(f.map.prepare(f.state));
    const QRgb route = qRgb(87, 126, 179);
    QImage image = f.capture(renderer);
    // Halfway along the first leg of the route; the next probe is halfway down the second.
    EXPECT_EQ(image.pixel(60, 10), route);
    EXPECT_EQ(image.pixel(110, 50), route);
    EXPECT_EQ(image.pixel(60, 50), qRgb(255, 255, 255));  // hidden layer
    EXPECT_EQ(image.pixel(150, 70), qRgb(255, 255, 255)); // one node: no line
    f.state.map.zoom = 0.5f;
    image = f.capture(renderer);
    // At zoom 0.5 the map point (60, 10) lies at (30, 5).
    EXPECT_EQ(image.pixel(30, 5), route);
    RenderOptions off;
    off.showRoutes = false;
    f.state.map.zoom = 1.0f;
    EXPECT_EQ(f.capture(renderer, off).pixel(60, 10), qRgb(255, 255, 255));
}

TEST(RenderScene, ConnectorRunsFromTheSlipCentreToTheIconUnderTheIcons) {
    RenderFixture f(300, 200, solid(300, 200, qRgb(255, 255, 255)));
    const int layer = f.addLayer(solid(10, 10, qRgb(0, 0, 0)));
    f.addNode(layer, 200, 100, 0);
    f.state.slipCount = 1;
    // The rectangles must be in place before showEntries, which decodes the scene with this
    // measurer.
    f.measurer.slipRects = {DocRect{20, 80, 80, 120}}; // centre (50, 100)
    f.showEntries({FrameEntry::make(200, 100, 0, layer, 0)});
    SceneRenderer renderer(f.state, f.map);
    ASSERT_TRUE(f.map.prepare(f.state));
    // With routes off, the connector is the only line that can colour the probe.
    RenderOptions noRoutes;
    noRoutes.showRoutes = false;
    const QImage image = f.capture(renderer, noRoutes);
    // Between the slip centre (50, 100) and the icon at (200, 100), outside both the slip and the
    // icon.
    EXPECT_EQ(image.pixel(120, 100), qRgb(0, 64, 128));
    EXPECT_EQ(image.pixel(198, 100), qRgb(0, 0, 0)); // the icon lies over the line
    // The scene is not decoded again between the captures, so the setting has to take effect at
    // the paint itself.
    f.state.settings.showLinkedSlips = 0;
    EXPECT_EQ(f.capture(renderer, noRoutes).pixel(120, 100), qRgb(255, 255, 255));
}

// The callbacks note their turn in a list and paint areas that overlap the route and the icon. The
// list gives the order of the callbacks among themselves, the pixels their order relative to route
// and icon.
TEST(RenderScene, LayersArePaintedInTheirFixedOrder) {
    RenderFixture f(200, 100, solid(200, 100, qRgb(255, 255, 255)));
    // The fixture turns labels off; without this the label callback would have nothing to do.
    f.state.settings.showLabels = 1;
    const int layer = f.addLayer(solid(10, 10, qRgb(0, 0, 0)));
    f.addNode(layer, 50, 50);
    f.addNode(layer, 150, 50);
    f.state.slipCount = 1;
    f.showEntries({FrameEntry::make(100, 50, 0, layer, -1)});
    SceneRenderer renderer(f.state, f.map);
    ASSERT_TRUE(f.map.prepare(f.state));
    QStringList order;
    renderer.freeSlipPainter = [&](QPainter& p) {
        order << "free";
        // Covers 90 to 109 across and 40 to 59 down, more than the 10 x 10 icon, so that red stays
        // visible around it.
        p.fillRect(QRect(90, 40, 20, 20), Qt::red);
    };
    renderer.labelPainter = [&](QPainter&, int index, const SceneEntry& entry, const QRect& drawn) {
        order << QStringLiteral("label %1 %2").arg(index).arg(entry.layer);
        // The callback receives the rectangle the icon was drawn in: 10 x 10 centred on (100, 50)
        // begins at (95, 45).
        EXPECT_EQ(drawn, QRect(95, 45, 10, 10));
    };
    renderer.nodeSlipPainter = [&](QPainter& p, const Scene&) {
        order << "node";
        // Only 4 x 4 pixels, small enough to leave some of the icon uncovered for the probe at
        // (96, 46).
        p.fillRect(QRect(98, 48, 4, 4), Qt::green);
    };
    const QImage image = f.capture(renderer);
    // The label callback paints nothing, so its place between the two slip painters shows only
    // here.
    EXPECT_EQ(order, QStringList({"free", "label 0 0", "node"}));
    EXPECT_EQ(image.pixel(92, 42), qRgb(255, 0, 0));    // free slip under the route
    // Column 94 is the last one before the icon, which begins at 95, and row 50 is that of the
    // route.
    EXPECT_EQ(image.pixel(94, 50), qRgb(87, 126, 179)); // route over the free slip
    EXPECT_EQ(image.pixel(96, 46), qRgb(0, 0, 0));      // icon over the route
    EXPECT_EQ(image.pixel(100, 50), qRgb(0, 255, 0));   // node slip over everything
}

TEST(RenderScene, MapTooLargeIsRefusedWithTheMapPrefix) {
    // At 4 bytes a pixel a map of 30000 x 30000 would take 3.6 GB.
    RenderFixture f(30000, 30000);
    SceneRenderer renderer(f.state, f.map);
    const Result prepared = f.map.prepare(f.state);
    EXPECT_FALSE(prepared);
    EXPECT_EQ(prepared.messageId(), msg::kMemoryFailed);
    // The full text puts the words for the background map in front of the general memory message.
    EXPECT_EQ(prepared.fullText(), QStringLiteral("背景地図描画用メモリの確保に失敗しました"));
    // A refused prepare leaves no image behind, and the renderer, made before the attempt, reports
    // that.
    EXPECT_FALSE(renderer.hasMapImage());
}

} // namespace
} // namespace wl
