#include "replay/frame_scene.h"
#include "replay/rebuild.h"

#include "support/message_recorder.h"
#include "support/replay_builder.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

using test::ReplayBuilder;

// Labels 20 x 10 centred 30 pixels below the icon; slips sized by their index, counted per call.
class FakeMeasurer : public SceneMeasurer {
public:
    DocRect labelRect(int, int cx, int cy) override { return {cx - 10, cy + 25, cx + 10, cy + 35}; }
    DocRect slipViewRect(int slip) override {
        ++slipCalls;
        return {slipCalls, slip, slipCalls + 40, slip + 20};
    }
    DocRect slipExtent(int slip) override { return {-100, slip, -60, slip + 20}; }
    int slipCalls = 0;
};

class UpdateFrame : public ::testing::Test {
protected:
    void SetUp() override {
        // Two layers crossing the map side by side, 0.25 s a frame; layer 1 carries slip 0 throughout.
        state.settings.totalFrames = 1200;
        builder.setRange(0, 300);
        builder.addSlip("note");
        for (int layer = 0; layer < 3; ++layer) {
            builder.addLayer(layer == 2 ? "lone" : "mover", ReplayBuilder::day());
            builder.addNode(layer, 100, 100 + 100 * layer, 0, 0);
            builder.addNode(layer, 500, 100 + 100 * layer, 200, 200, layer == 1 ? 0 : -1);
        }
        state.layers[2].shown = 0;
        ASSERT_TRUE(frames.RebuildFrames(state, ListStyles{}));
        state.settings.showLabels = 1;
        state.settings.trackMainLayer = 0;
        state.map.mainLayer = 0;
    }

    FrameUpdate show(int frame, bool force = false) {
        state.settings.shownFrame = frame;
        return scene.UpdateFrame(state, frames, force, measurer);
    }

    ReplayState state;
    ReplayBuilder builder{state};
    ReplayFrames frames;
    FrameScene scene;
    FakeMeasurer measurer;
    test::MessageRecorder messages;
};

TEST_F(UpdateFrame, DecodesEntriesIntoTheScene) {
    state.map.zoom = 2.0f;
    const FrameUpdate update = show(400); // 100 s: halfway, x = 300
    ASSERT_TRUE(update.rebuilt);
    EXPECT_EQ(scene.scene().capacity(), 2);
    ASSERT_EQ(scene.scene().count(), 2);
    const SceneEntry& a = scene.scene().entry(0);
    EXPECT_EQ(a.position, QPoint(300, 100));
    EXPECT_EQ(a.direction, 15);
    EXPECT_EQ(a.layer, 0);
    EXPECT_EQ(a.slip, -1);
    EXPECT_TRUE(a.slipRect.isEmpty());
    // 32 x 24 turned by 1.5 rad: a 26 x 34 box around (600, 200).
    EXPECT_EQ(a.iconRect, (DocRect{587, 183, 613, 217}));
    EXPECT_EQ(a.labelRect, (DocRect{590, 225, 610, 235}));
    const SceneEntry& b = scene.scene().entry(1);
    EXPECT_EQ(b.slip, 0);
    EXPECT_EQ(b.slipRect, (DocRect{1, 0, 41, 20}));
    // New dirty area: icons, labels and the slip's extent, widened by 5; nothing before it.
    EXPECT_EQ(update.dirty, (DocRect{-105, -5, 618, 440}));
    EXPECT_EQ(scene.lastDirty(), update.dirty);
    EXPECT_FALSE(update.scroll);
}

TEST_F(UpdateFrame, UnchangedFramesCostNothingUnlessForced) {
    ASSERT_TRUE(show(400).rebuilt);
    state.map.zoom = 3.0f;
    EXPECT_FALSE(show(400).rebuilt); // same entries: even a new zoom waits for the forced update
    EXPECT_EQ(scene.scene().entry(0).iconRect.left, 300 - 13);
    EXPECT_TRUE(show(400, true).rebuilt);
    EXPECT_EQ(scene.scene().entry(0).iconRect.left, 900 - 13);
}

TEST_F(UpdateFrame, TheDirtyAreaJoinsOldAndNew) {
    state.settings.showLabels = 0;
    const DocRect first = show(400).dirty;
    const FrameUpdate second = show(404); // one second later: x = 302
    EXPECT_EQ(second.dirty, first.united(scene.lastDirty()));
    EXPECT_EQ(scene.scene().entry(0).labelRect, DocRect{});
    // Without labels there is no 5-pixel border: the icon box and the slip extent only.
    EXPECT_EQ(scene.lastDirty(), (DocRect{-100, 0, 315, 217}));
}

TEST_F(UpdateFrame, TrackingDrawsTheMainLayerLastAndFollowsIt) {
    state.settings.trackMainLayer = 1;
    FrameUpdate update = show(400);
    ASSERT_EQ(scene.scene().count(), 2);
    EXPECT_EQ(scene.scene().entry(1).layer, 0);
    EXPECT_EQ(scene.scene().entry(0).layer, 1);
    EXPECT_TRUE(update.scroll);
    EXPECT_EQ(update.scrollTarget, QPoint(300, 100));

    // Main layer absent from the frame: follow the first entry's icon centre.
    state.map.mainLayer = 2;
    update = show(404);
    EXPECT_EQ(scene.scene().entry(0).layer, 0);
    const DocRect& r = scene.scene().entry(0).iconRect;
    EXPECT_EQ(update.scrollTarget, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));

    // An empty frame after AllocateScene: entry 0 is all zero, so nothing scrolls.
    ASSERT_TRUE(scene.AllocateScene(2));
    update = show(1100);
    EXPECT_TRUE(update.rebuilt);
    EXPECT_EQ(scene.scene().count(), 0);
    EXPECT_FALSE(update.scroll);
}

TEST_F(UpdateFrame, LayersHiddenSinceTheRebuildAreSkipped) {
    state.layers[0].shown = 0;
    show(400);
    ASSERT_EQ(scene.scene().count(), 1);
    EXPECT_EQ(scene.scene().entry(0).layer, 1);
}

TEST_F(UpdateFrame, ASlipSharedByTwoEntriesGetsOneRectangle) {
    // Give layer 0's second node the same slip as layer 1 and rebuild.
    state.nodes[1].slip = 0;
    ASSERT_TRUE(frames.RebuildFrames(state, ListStyles{}));
    show(400);
    ASSERT_EQ(scene.scene().count(), 2);
    EXPECT_EQ(measurer.slipCalls, 2);
    EXPECT_EQ(scene.scene().entry(0).slipRect, scene.scene().entry(1).slipRect);
    EXPECT_EQ(scene.scene().entry(0).slipRect.left, 2);
}

TEST_F(UpdateFrame, TheSceneFollowsEveryRebuildAndClearOfItsFrames) {
    ASSERT_TRUE(show(400).rebuilt);
    const DocRect shown = scene.lastDirty();
    ASSERT_FALSE(shown.isEmpty());

    // A rebuild with every layer shown: room for three entries, the old ones gone until the next
    // update; the last frame is still known, so an unforced update of the same entries does nothing.
    state.layers[2].shown = 1;
    ASSERT_TRUE(frames.RebuildFrames(state, ListStyles{}));
    scene.follow(frames);
    EXPECT_EQ(scene.scene().capacity(), 3);
    EXPECT_EQ(scene.scene().count(), 0);
    EXPECT_EQ(scene.lastDirty(), shown);
    const FrameUpdate rebuilt = show(400, true);
    EXPECT_EQ(scene.scene().count(), 3);
    EXPECT_EQ(rebuilt.dirty, scene.lastDirty().united(shown)) << "where the old frame was repaints too";

    // Cleared frames (a new document): an empty scene that forgets the old frame and its area.
    frames.clear();
    const FrameUpdate empty = show(400, true);
    ASSERT_TRUE(empty.rebuilt);
    EXPECT_EQ(scene.scene().count(), 0);
    EXPECT_EQ(scene.scene().capacity(), 0);
    EXPECT_TRUE(empty.dirty.isEmpty());
}

TEST(TurnedIcon, BoundingBoxesOfTheHeadings) {
    EXPECT_EQ(turnedIconSize(32, 24, 0), QSize(32, 24));
    EXPECT_EQ(turnedIconSize(32, 24, 15), QSize(26, 34));
    EXPECT_EQ(turnedIconSize(32, 24, 31), QSize(33, 25));
    EXPECT_EQ(turnedIconSize(0, 0, 47), QSize(0, 0));
}

} // namespace
} // namespace wl
