// The window's background, map and routes folded into one image give exactly the pixels of drawing
// them one after the other (as the renderer still does while free slips lie between the map and the
// routes): on a textured map at zooms below, at and above 100 %, by day and by night, where the window
// reaches past the map, for a repainted part, and after the scroll, the zoom or the routes changed.
#include "render_fixture.h"

#include <gtest/gtest.h>

#include <random>

namespace wl {
namespace {

using test::RenderFixture;

// Every pixel its own colour, so that a map pixel taken from a neighbour shows.
QImage noiseMap(int w, int h) {
    QImage map(w, h, QImage::Format_RGB32);
    std::mt19937 random(11);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(map.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = 0xFF000000u | (random() & 0xFFFFFFu);
    }
    return map;
}

struct Case {
    const char* name;
    float zoom;
    QPoint scroll;
    QSize client;
    QRect repainted; // window pixels; empty: the whole window
    bool night;
    QSize picture; // the map picture's own size (smaller than the map: stretched over it)
};

class FoldedBase : public ::testing::TestWithParam<Case> {
protected:
    FoldedBase() : f(900, 700, noiseMap(GetParam().picture.width(), GetParam().picture.height())) {
        std::mt19937 random(5);
        for (int l = 0; l < 10; ++l) {
            const int layer = f.addLayer(QImage());
            for (int k = 0; k < 25; ++k)
                f.addNode(layer, int(random() % 1100) - 100, int(random() % 900) - 100);
        }
        f.state.settings.areaBackColor = 0x00C08040;
        f.state.settings.dayNightEnabled = GetParam().night ? 1 : 0;
        f.showEntries({});
    }

    // One paint of the window into a device larger than it, the window lying inside it. With a free
    // slip (drawn nowhere near the window) the renderer draws map and routes one after the other.
    QImage paint(SceneRenderer& renderer, bool withFreeSlip, QPoint scroll) {
        const Case& c = GetParam();
        f.state.slipCount = withFreeSlip ? 1 : 0;
        f.state.slips[0] = SlipRecord{};
        f.state.slips[0].node = -1;
        f.state.settings.showFreeSlips = 1;
        renderer.freeSlipPainter = [](QPainter&) {};
        QImage device(c.client + QSize(40, 30), QImage::Format_ARGB32_Premultiplied);
        device.fill(qRgb(1, 2, 3));
        QPainter p(&device);
        p.translate(QPoint(25, 10) - scroll);
        const QRect window(scroll, c.client);
        p.setClipRect(c.repainted.isEmpty() ? window : c.repainted.translated(scroll) & window);
        RenderOptions options;
        options.isNight = c.night;
        renderer.drawScene(p, f.scene.scene(), RenderArea{scroll, c.client, false}, options);
        return device;
    }

    RenderFixture f;
};

TEST_P(FoldedBase, GivesThePixelsOfDrawingThePartsInTurn) {
    const Case& c = GetParam();
    ASSERT_TRUE(f.map.prepare(f.state));
    f.state.map.zoom = c.zoom;
    SceneRenderer folded(f.state, f.map);
    SceneRenderer inTurn(f.state, f.map);

    const QImage expected = paint(inTurn, true, c.scroll);
    EXPECT_EQ(paint(folded, false, c.scroll), expected);
    EXPECT_EQ(paint(folded, false, c.scroll), expected) << "the folded image kept for the next paint";

    const QPoint scrolled = c.scroll + QPoint(13, 7);
    EXPECT_EQ(paint(folded, false, scrolled), paint(inTurn, true, scrolled)) << "scrolled";

    f.state.layers[3].shown = 0;
    const QImage changed = paint(inTurn, true, scrolled);
    EXPECT_EQ(paint(folded, false, scrolled), changed) << "a layer hidden";

    f.state.map.zoom = c.zoom * 1.25f;
    EXPECT_EQ(paint(folded, false, scrolled), paint(inTurn, true, scrolled)) << "zoomed";
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FoldedBase,
    ::testing::Values(
        Case{"at_100", 1.0f, {120, 90}, {500, 400}, {}, false, {900, 700}},
        Case{"repainted_part", 1.0f, {120, 90}, {500, 400}, {30, 40, 200, 90}, false, {900, 700}},
        Case{"past_the_map", 1.0f, {600, 500}, {500, 400}, {}, false, {900, 700}},
        Case{"night", 1.0f, {600, 100}, {500, 400}, {}, true, {900, 700}},
        Case{"shrunk", 0.37f, {0, 0}, {500, 400}, {}, false, {900, 700}},
        Case{"shrunk_night", 0.5f, {20, 10}, {500, 400}, {}, true, {900, 700}},
        Case{"zoomed_in", 2.0f, {333, 271}, {500, 400}, {}, false, {900, 700}},
        Case{"zoomed_in_part", 3.0f, {1001, 777}, {500, 400}, {7, 9, 123, 77}, false, {900, 700}},
        Case{"stretched_picture", 1.0f, {50, 60}, {500, 400}, {}, false, {450, 350}},
        Case{"stretched_zoomed", 1.5f, {50, 60}, {500, 400}, {11, 3, 250, 199}, true, {450, 350}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
} // namespace wl
