/*
 * Checks how layers of timed nodes become the table of icons for each frame of a replay. A test
 * sets the frame count and the range, adds layers and nodes through the builder, and calls
 * rebuild, which works out the seconds per frame and fills both the list and the frame table. The
 * results are read back as the fixed-width text of a frame, as entry counts and as the frame with
 * the most icons. Failures come back as a Result and are also shown, so the recorder can check the
 * message.
 */
#include "replay/rebuild.h"

#include "support/message_recorder.h"
#include "support/replay_builder.h"
#include "text/message_ids.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

using test::ReplayBuilder;

// The builder writes into state by reference, so state is declared before it. The frames object
// outlives a single rebuild, which lets a test rebuild after a change and see that the old
// contents were replaced.
class FrameBuilder : public ::testing::Test {
protected:
    // The rebuild as the program runs it: a failure is shown to the (recording) user.
    Result rebuild(const RebuildEvents& events = {}) {
        Result result = frames.RebuildFrames(state, ListStyles{}, events);
        // A successful result adds no message, which is why tests can expect the recorder to be
        // empty after a rebuild that works.
        showResult(result);
        return result;
    }
    QByteArray text(int frame) const { return frames.table().frameText(frame); }

    ReplayState state;
    ReplayBuilder builder{state};
    ReplayFrames frames;
    test::MessageRecorder messages;
};

TEST_F(FrameBuilder, WorkedExampleTravelStayAndArrival) {
    // 300 s over 1200 frames: 0.25 s a frame, the range starting with the data.
    state.settings.totalFrames = 1200;
    builder.setRange(0, 300);
    const int layer = builder.addLayer("a", ReplayBuilder::day());
    builder.addNode(layer, 50, 200, 0, 0);
    builder.addNode(layer, 100, 200, 90, 100);
    builder.addNode(layer, 140, 200, 110, 110);
    ASSERT_TRUE(rebuild());
    EXPECT_FLOAT_EQ(state.settings.secondsPerFrame, 0.25f);

    // The text is x and y in four characters each, the direction in two, the layer in three and
    // the slip in three, blank when there is none: x 50, y 200, direction 15, layer 0.
    EXPECT_EQ(text(0), "0050020015000   ");
    // Frame 356 is 89 s, a second before the arrival at 90 s, and already shows the node's own
    // position.
    EXPECT_EQ(text(356), "0100020015000   "); // arrival: (90 + 10) mod 10 = 0
    EXPECT_EQ(text(396), "0100020015000   "); // last frame of the stay
    EXPECT_EQ(text(400), "0100020015000   ");
    EXPECT_EQ(text(420), "0120020015000   ");
    // Travel is worked out in whole seconds. Frame 435 is 108.75 s but counts as 108, so x is 100
    // + 40 * 0.8 = 132; the exact time would give 135.
    EXPECT_EQ(text(435), "0132020015000   ");
    EXPECT_EQ(text(436), "0140020015000   "); // (110 + 10) mod trunc(10.25) = 0
    EXPECT_EQ(text(437), "");                 // after the last node the layer is gone
    EXPECT_EQ(frames.maxIconCount(), 1);
    EXPECT_EQ(frames.maxIconFrame(), 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(FrameBuilder, LayersWithOneNodeAreNeverDrawnAndSlipFieldsFollowTheNode) {
    state.settings.totalFrames = 1200;
    builder.setRange(0, 300);
    const int slip = builder.addSlip("note");
    const int lone = builder.addLayer("lone", ReplayBuilder::day());
    const int mover = builder.addLayer("mover", ReplayBuilder::day());
    builder.addNode(lone, 10, 10, 0, 0);
    builder.addNode(mover, 0, 0, 0, 0);
    builder.addNode(mover, 0, 40, 20, 30, slip);
    builder.addNode(mover, 0, 80, 40, 40);
    ASSERT_TRUE(rebuild());
    // The single node of the first layer has no next node to travel to, so that layer must not
    // appear in any frame.
    for (int f = 0; f < 1200; ++f) {
        for (const FrameEntry& e : frames.table().entries(f))
            ASSERT_EQ(e.layer(), mover) << f;
    }
    EXPECT_EQ(text(79), "0000004031001000");  // travelling to the node with slip 0
    EXPECT_EQ(text(100), "0000004031001000"); // staying there
    // Frame 140 is 35 s, halfway through the travel from 30 s to 40 s, so y is 40 + 40 * 0.5 = 60.
    // The slip column is blank although the icon comes from the node with the slip, because it is
    // taken from the node ahead.
    EXPECT_EQ(text(140), "0000006031001   "); // on to a node without slip
}

TEST_F(FrameBuilder, ANegativeInterpolatedCoordinateDropsOnlyThatFrame) {
    state.settings.totalFrames = 1200;
    builder.setRange(0, 300);
    const int layer = builder.addLayer("a", ReplayBuilder::day());
    builder.addNode(layer, 2, 200, 0, 0);
    builder.addNode(layer, 3, 200, 99, 99);
    builder.addNode(layer, 43, 200, 109, 109);
    ASSERT_TRUE(rebuild());
    EXPECT_EQ(frames.table().entryCount(391), 1);
    // These frames are 98 s to 98.75 s, all counted as second 98, one before the departure at 99
    // s. The fraction is (98 - 99) / 10 = -0.1, which puts x at 3 - 4 = -1.
    for (int f = 392; f <= 395; ++f)
        EXPECT_EQ(frames.table().entryCount(f), 0) << f; // 3 + trunc(40 * -0.1) < 0
    // Frame 396 is 99 s: the fraction is 0 and the icon is back at x 3.
    EXPECT_EQ(text(396), "0003020015000   ");
}

TEST_F(FrameBuilder, TheFirstNodeAfterTheRangeEndsTheLayer) {
    state.settings.totalFrames = 1200;
    builder.setRange(0, 300);
    const int layer = builder.addLayer("a", ReplayBuilder::day());
    builder.addNode(layer, 0, 0, 0, 0);
    builder.addNode(layer, 400, 0, 400, 400);
    builder.addNode(layer, 400, 400, 450, 450); // never read
    ASSERT_TRUE(rebuild());
    // The node at 400 s lies past the end at 300 s but is still the target of the travel. The last
    // frame counts as 299 s, so x is 400 * 299 / 400 = 299.
    EXPECT_EQ(text(1199), "0299000015000   ");
    EXPECT_EQ(frames.maxIconCount(), 1);
}

TEST_F(FrameBuilder, NodesBeforeTheRangeStartOnlyStartTheNextTravel) {
    state.settings.totalFrames = 1200;
    builder.setRange(100, 400);
    const int layer = builder.addLayer("a", ReplayBuilder::day());
    builder.addNode(layer, 0, 0, 0, 0);
    builder.addNode(layer, 100, 0, 50, 60); // departs before the start: writes nothing
    builder.addNode(layer, 100, 100, 160, 160);
    ASSERT_TRUE(rebuild());
    // Frame 0 is 100 s: 40 % of the way from the departure at 60 s to the arrival at 160 s.
    EXPECT_EQ(text(0), "0100004031000   ");
    // Frame 236 is 159 s and already shows the arrival due at 160 s: y is 100, where the travel
    // alone would give 99.
    EXPECT_EQ(text(236), "0100010031000   ");
}

TEST_F(FrameBuilder, RangesTooShortForTheFramesAreRefusedWithBothTimes) {
    const int layer = builder.addLayer("a", ReplayBuilder::day());
    builder.addNode(layer, 0, 0, 0, 0);
    builder.addNode(layer, 10, 0, 5, 5);
    state.settings.totalFrames = 7200;
    // 7 s over 7200 frames is about 0.00097 s a frame and is refused; the 8 s below give about
    // 0.0011 and are accepted.
    builder.setRange(0, 7);
    EXPECT_FALSE(rebuild());
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.lastId(), msg::kRangeTooShort);
    EXPECT_EQ(messages.messages.last().icon, MessageIcon::Information);
    EXPECT_EQ(messages.messages.last().fullText(),
              QStringLiteral("開始時間 : 2024.05.17 06:00:00\n終了時間 : 2024.05.17 06:00:07\n\n"
                             "データをセットすることができません\n開始・終了時間の間隔を広げるか、"
                             "再現時間を短くしてください"));
    // Without this the check for no message after the 8 s range would still see the refusal above.
    messages.clear();
    builder.setRange(0, 8);
    EXPECT_TRUE(rebuild());
    EXPECT_TRUE(messages.empty());
    // From 1200 to 7200 frames, an empty range, one second and an end before the start are all
    // refused.
    for (int minutes = 5; minutes <= 30; minutes += 5) {
        state.settings.totalFrames = minutes * 240;
        for (int span : {0, 1, -60}) {
            builder.setRange(0, span);
            EXPECT_FALSE(rebuild()) << minutes << " min, " << span << " s";
        }
    }
}

TEST_F(FrameBuilder, UnsetMarkersTakeTheDataRange) {
    const double day = ReplayBuilder::day();
    const int early = builder.addLayer("early", day - 1.0 / 24);
    const int late = builder.addLayer("late", day);
    // With no nodes the layer still counts with its base time, so it alone sets the end of the
    // data here.
    builder.addLayer("empty", day + 1.0); // no nodes: ends at its base time
    builder.addNode(early, 0, 0, 0, 0);
    builder.addNode(early, 10, 0, 600, 600);
    builder.addNode(late, 0, 0, 0, 0);
    builder.addNode(late, 10, 0, 7200, 7300);
    state.settings.totalFrames = 2400;
    ASSERT_TRUE(rebuild());
    EXPECT_DOUBLE_EQ(state.settings.dataFirstTime.date, day - 1.0 / 24);
    EXPECT_DOUBLE_EQ(state.settings.dataLastTime.date, day + 1.0);
    EXPECT_EQ(double(state.settings.replayStart.date), double(state.settings.dataFirstTime.date));
    EXPECT_EQ(double(state.settings.replayEnd.date), double(state.settings.dataLastTime.date));
    // The data run from one hour before day to 24 hours after it: 25 h over 2400 frames is 37.5 s
    // a frame.
    EXPECT_FLOAT_EQ(state.settings.secondsPerFrame, 25.0f * 3600 / 2400);
    // Markers that are set stay where they are.
    builder.setRange(60, 120);
    ASSERT_TRUE(rebuild());
    EXPECT_DOUBLE_EQ(state.settings.replayStart.date, day + 60 / 86400.0);
}

TEST_F(FrameBuilder, HiddenLayersHaveNoRowsAndNoFrames) {
    state.settings.totalFrames = 1200;
    builder.setRange(0, 300);
    const int a = builder.addLayer("a", ReplayBuilder::day());
    const int b = builder.addLayer("b", ReplayBuilder::day());
    for (int layer : {a, b}) {
        builder.addNode(layer, 0, 0, 0, 0);
        builder.addNode(layer, 100, 0, 100, 100);
    }
    ASSERT_TRUE(rebuild());
    EXPECT_EQ(frames.maxIconCount(), 2);
    state.layers[static_cast<std::size_t>(a)].shown = 0;
    ASSERT_TRUE(rebuild());
    EXPECT_EQ(frames.maxIconCount(), 1);
    // The two rows left are the two nodes of b. Its entries keep the layer index b, as hiding a
    // layer does not renumber the others.
    EXPECT_EQ(frames.list().rowCount(), 2);
    EXPECT_EQ(frames.table().entries(10)[0].layer(), b);
}

// Frames 10 and 20 both hold three icons. Frame 20 is filled first within each layer, so the
// answer 10 shows that a tie goes by frame number and not by the order of appending.
TEST(FrameStatistics, TiesKeepTheEarlierFrame) {
    FrameTable table;
    table.reset(30);
    for (int layer = 0; layer < 3; ++layer) {
        table.beginLayer(layer);
        table.append(20, FrameEntry::make(1, 1, 0, layer, -1));
        table.append(10, FrameEntry::make(1, 1, 0, layer, -1));
        if (layer < 2)
            table.append(5, FrameEntry::make(1, 1, 0, layer, -1));
    }
    // The table is read only after finish, once all layers have been appended.
    table.finish();
    const IconStatistics stats = frameStatistics(table);
    EXPECT_EQ(stats.maxIconCount, 3);
    EXPECT_EQ(stats.maxIconFrame, 10);
    EXPECT_EQ(table.frameText(10), "0001000100000   0001000100001   0001000100002   ");
    EXPECT_TRUE(table.layerInFrame(10, 2));
    EXPECT_FALSE(table.layerInFrame(5, 2));
}

TEST(FrameEntryText, EveryEntryKeepsSixteenCharacters) {
    struct Case {
        int x, y, dir, layer, slip;
        const char* text;
    };
    // Values too wide for their column are clamped so that the columns stay aligned: 12345 becomes
    // 9999 and -40000 becomes -999, the lowest number that fits in four characters. A slip of -1
    // is written as three blanks, while slip 0 is written as 000.
    const Case cases[] = {
        {0, 0, 0, 0, -1, "0000000000000   "},
        {9999, 9999, 62, 999, 999, "9999999962999999"},
        {-5, 12, 7, 3, 0, "-005001207003000"},
        {12345, -40000, 31, 1, 5, "9999-99931001005"},
    };
    for (const auto& c : cases) {
        QByteArray out;
        FrameEntry::make(c.x, c.y, c.dir, c.layer, c.slip).appendText(out);
        EXPECT_EQ(out, QByteArray(c.text));
    }
}

TEST_F(FrameBuilder, TheEventsFollowEveryStepOfARebuild) {
    const int layer = builder.addLayer("a", ReplayBuilder::day());
    builder.addNode(layer, 0, 0, 0, 0);
    builder.addNode(layer, 10, 0, 600, 600);
    QStringList calls;
    RebuildEvents events;
    events.rangeComputed = [&] { calls << "times"; };
    events.progress = [&](int layer, int count) {
        calls << QStringLiteral("progress %1/%2").arg(layer).arg(count);
    };
    events.listFilled = [&] { calls << "listChanged"; };
    ASSERT_TRUE(rebuild(events));
    EXPECT_EQ(calls, QStringList({"times", "progress 0/1", "listChanged"}));

    // A fill that fails part way still refilled the list.
    calls.clear();
    // One second is too short for the frames, yet all three events still come. listFilled
    // therefore does not mean success; only the Result tells that.
    builder.setRange(0, 1);
    EXPECT_FALSE(rebuild(events));
    EXPECT_EQ(calls, QStringList({"times", "progress 0/1", "listChanged"}));
}

TEST_F(FrameBuilder, ATableThatDoesNotFitAsksForAShorterTime) {
    const int layer = builder.addLayer("a", ReplayBuilder::day());
    builder.addNode(layer, 0, 0, 0, 0);
    builder.addNode(layer, 10, 0, 600, 600);
    frames.table().setByteLimit(4 * 1024);
    EXPECT_FALSE(rebuild());
    EXPECT_EQ(messages.lastId(), msg::kMemoryFailedShortenTime);
    EXPECT_EQ(messages.messages.last().icon, MessageIcon::Information);
    // A failed fill leaves an empty table, not one filled up to the limit.
    EXPECT_EQ(frames.table().totalFrames(), 0);

    // A stored frame count that cannot be a replay is refused the same way.
    messages.clear();
    // With the limit lifted, the second refusal can only come from the frame count of 0.
    frames.table().setByteLimit(SIZE_MAX);
    state.settings.totalFrames = 0;
    EXPECT_FALSE(rebuild());
    EXPECT_EQ(messages.lastId(), msg::kMemoryFailedShortenTime);
}

} // namespace
} // namespace wl
