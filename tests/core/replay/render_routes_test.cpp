// Routes through the renderer's layer give exactly the pixels of stroking them onto the painter, on
// any window of the map, with any repainted part, where the window lies anywhere on its device, and
// after the routes or the zoom changed.
#include "render_fixture.h"

#include <gtest/gtest.h>

#include <random>

namespace wl {
namespace {

using test::RenderFixture;

QImage plainMap(int w, int h) {
    QImage map(w, h, QImage::Format_RGB32);
    map.fill(qRgb(250, 240, 220));
    return map;
}

struct Window {
    const char* name;
    float zoom;
    QPoint scroll;
    QSize client;
    QRect repainted;  // window pixels; empty: the whole window
    QPoint onDevice;  // where the window lies on its device
    QSize deviceSize; // larger than the window where it lies inside a bigger surface
};

class RoutesThroughLayer : public ::testing::TestWithParam<Window> {
protected:
    RoutesThroughLayer() : f(1200, 900, plainMap(1200, 900)) {
        std::mt19937 random(3);
        // Long routes that leave the window on every side, and a hidden one.
        for (int l = 0; l < 12; ++l) {
            const int layer = f.addLayer(QImage());
            f.state.layers[layer].shown = l == 5 ? 0 : 1;
            for (int k = 0; k < 30; ++k)
                f.addNode(layer, int(random() % 1400) - 100, int(random() % 1100) - 100);
        }
        f.showEntries({});
    }

    // One paint of the window; stroked: the routes drawn straight onto the painter instead.
    QImage paint(SceneRenderer& renderer, bool stroked) {
        const Window& w = GetParam();
        f.state.map.zoom = w.zoom;
        QImage device(w.deviceSize, QImage::Format_RGB32);
        device.fill(qRgb(1, 2, 3));
        QPainter p(&device);
        p.translate(w.onDevice - w.scroll);
        const QRect window(w.scroll, w.client);
        p.setClipRect(w.repainted.isEmpty() ? window : w.repainted.translated(w.scroll) & window);
        RenderOptions options;
        options.showRoutes = !stroked;
        renderer.drawScene(p, f.scene.scene(), RenderArea{w.scroll, w.client, false}, options);
        if (stroked)
            renderer.drawRoutes(p);
        return device;
    }

    RenderFixture f;
};

TEST_P(RoutesThroughLayer, GiveThePixelsOfStrokingThem) {
    SceneRenderer layered(f.state, f.map);
    SceneRenderer stroking(f.state, f.map);
    ASSERT_TRUE(f.map.prepare(f.state));
    const QImage expected = paint(stroking, true);
    EXPECT_EQ(paint(layered, false), expected);
    EXPECT_EQ(paint(layered, false), expected) << "the layer kept for the next paint";

    // Showing the hidden layer and hiding another changes the routes: the layer follows.
    f.state.layers[5].shown = 1;
    f.state.layers[2].shown = 0;
    const QImage changed = paint(stroking, true);
    ASSERT_NE(changed, expected);
    EXPECT_EQ(paint(layered, false), changed);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, RoutesThroughLayer,
    ::testing::Values(
        Window{"whole_window", 1.0f, {0, 0}, {640, 480}, {}, {0, 0}, {640, 480}},
        Window{"scrolled", 1.0f, {300, 250}, {640, 480}, {}, {0, 0}, {640, 480}},
        Window{"repainted_part", 1.0f, {300, 250}, {640, 480}, {100, 60, 200, 150}, {0, 0}, {640, 480}},
        Window{"inside_a_larger_surface", 1.0f, {120, 80}, {640, 480}, {}, {35, 90}, {800, 640}},
        Window{"zoomed_in", 2.0f, {700, 500}, {640, 480}, {0, 0, 320, 480}, {10, 20}, {700, 560}},
        Window{"zoomed_out", 0.5f, {0, 0}, {800, 600}, {}, {0, 0}, {800, 600}}),
    [](const ::testing::TestParamInfo<Window>& info) { return std::string(info.param.name); });

} // namespace
} // namespace wl
