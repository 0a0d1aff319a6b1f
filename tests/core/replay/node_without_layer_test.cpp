// Nodes whose layer index is at or past the layer count belong to no layer: the frame table and the
// drawn routes are exactly those of the same replay without them.
#include "core/replay/render_fixture.h"
#include "replay/rebuild.h"
#include "replay/scene_renderer.h"
#include "support/replay_builder.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

using test::ReplayBuilder;

// Two moving layers; with strays, nodes of no layer sit between and around their nodes.
void buildReplay(ReplayState& state, bool withStrays) {
    ReplayBuilder builder(state);
    state.settings.totalFrames = 600;
    builder.setRange(0, 300);
    const int a = builder.addLayer("a", ReplayBuilder::day());
    const int b = builder.addLayer("b", ReplayBuilder::day());
    if (withStrays) {
        builder.addLayer("stale", ReplayBuilder::day()); // a shown record past the count
        state.layerCount = 2;
        builder.addNode(2, 5, 5, 0, 0);
    }
    builder.addNode(a, 50, 200, 0, 0);
    builder.addNode(b, 400, 100, 30, 30);
    if (withStrays)
        builder.addNode(999, 900, 900, 60, 60);
    builder.addNode(a, 300, 200, 100, 120);
    if (withStrays)
        builder.addNode(65535, 10, 700, 200, 200);
    builder.addNode(b, 400, 500, 250, 250);
}

TEST(NodeWithoutLayer, FrameTableIsThatOfTheReplayWithoutIt) {
    ReplayState plain;
    buildReplay(plain, false);
    ReplayFrames plainFrames;
    ASSERT_TRUE(plainFrames.RebuildFrames(plain, ListStyles{}));

    ReplayState strays;
    buildReplay(strays, true);
    ReplayFrames strayFrames;
    ASSERT_TRUE(strayFrames.RebuildFrames(strays, ListStyles{}));

    EXPECT_EQ(strayFrames.list().rowCount(), plainFrames.list().rowCount());
    ASSERT_EQ(strayFrames.table().totalFrames(), plainFrames.table().totalFrames());
    for (int f = 0; f < plainFrames.table().totalFrames(); ++f)
        ASSERT_EQ(strayFrames.table().frameText(f), plainFrames.table().frameText(f)) << f;
    EXPECT_EQ(strayFrames.maxIconCount(), plainFrames.maxIconCount());
}

TEST(NodeWithoutLayer, RoutesAreThoseOfTheReplayWithoutIt) {
    const auto draw = [](bool withStrays) {
        test::RenderFixture f(1000, 1000);
        QImage icon(4, 4, QImage::Format_ARGB32);
        icon.fill(Qt::black);
        const int a = f.addLayer(icon);
        f.addLayer(icon);
        if (withStrays) {
            f.addLayer(icon); // a shown record past the count
            f.state.layerCount = 2;
            f.addNode(2, 5, 5);
        }
        f.addNode(a, 50, 200);
        f.addNode(1, 400, 100);
        if (withStrays)
            f.addNode(999, 900, 900);
        f.addNode(a, 300, 200);
        if (withStrays)
            f.addNode(65535, 10, 700);
        f.addNode(1, 400, 500);
        SceneRenderer renderer(f.state, f.map);
        EXPECT_TRUE(f.map.prepare(f.state));
        return f.capture(renderer);
    };
    const QImage plain = draw(false);
    const QImage strays = draw(true);
    EXPECT_NE(plain.pixel(175, 200), plain.pixel(700, 700)); // the routes are there to compare
    EXPECT_EQ(strays, plain);
}

} // namespace
} // namespace wl
