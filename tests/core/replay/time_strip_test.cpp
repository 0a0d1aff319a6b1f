// The time strip's arithmetic on a strip 1000 pixels wide showing 1000 seconds of data.
#include "list/ole_date.h"
#include "model/replay_state.h"
#include "replay/time_strip.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

constexpr double kFirst = 45000.0;

ReplaySettings thousandSeconds() {
    ReplaySettings s = defaultReplaySettings();
    s.dataFirstTime = TimeValue{kFirst, 0};
    s.dataLastTime = TimeValue{addSeconds(kFirst, 1000), 0};
    s.replayStart = TimeValue{addSeconds(kFirst, 100), 0};
    s.replayEnd = TimeValue{addSeconds(kFirst, 900), 0};
    return s;
}

const StripArea kStrip{100, 10, 1100, 60};

TEST(TimeStrip, DatesAndMarkersLieWhereTheirSecondsSay) {
    const ReplaySettings s = thousandSeconds();
    EXPECT_EQ(stripSpanSeconds(s), 1000);
    EXPECT_EQ(stripX(s, kStrip, addSeconds(kFirst, 250), kStrip.width()), 350);
    EXPECT_EQ(stripX(s, kStrip, addSeconds(kFirst, 250), kStrip.width() - 1), 349); // painting uses W - 1
    const MarkerPlaces placed = placeMarkers(s, kStrip, true);
    EXPECT_EQ(placed.start, 200);
    EXPECT_EQ(placed.end, 1000);
    const MarkerPlaces empty = placeMarkers(s, kStrip, false);
    EXPECT_EQ(empty.start, 100);
    EXPECT_EQ(empty.end, 1100);
    EXPECT_EQ(currentMarkerX(200, 1000, 0, 2400), 200);
    EXPECT_EQ(currentMarkerX(200, 1000, 600, 2400), 400);
    EXPECT_EQ(kStrip.middle(), 35);

    // No span: every date at the left edge, never a division by zero.
    ReplaySettings flat = s;
    flat.dataLastTime = flat.dataFirstTime;
    EXPECT_EQ(stripX(flat, kStrip, addSeconds(kFirst, 500), kStrip.width()), 100);
}

TEST(TimeStrip, ActivityBarsSpreadTheFramesBetweenTheMarkersAndAreCapped) {
    const std::vector<ActivityBar> bars = activityBars({0, 3, 10, 1}, 10, kStrip, 200, 1000);
    ASSERT_EQ(bars.size(), 4u);
    const int xs[] = {100, 300, 500, 700}; // a = 100, step 200
    const int reach[] = {0, 6, 20, 2};     // scale trunc(25 / 10) = 2, cap 8 x 50 / 20 = 20
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bars[i].x, xs[i]) << i;
        EXPECT_EQ(bars[i].halfHeight, reach[i]) << i;
    }
    // A replay of few icons is drawn at most five pixels per icon; none at all gives scale 1.
    EXPECT_EQ(activityBars({1}, 1, kStrip, 200, 1000)[0].halfHeight, 5);
    EXPECT_EQ(activityBars({2}, 0, kStrip, 200, 1000)[0].halfHeight, 2);
}

TEST(TimeStrip, DraggedMarkersKeepTheirGapAndStayOnTheStrip) {
    const ReplaySettings s = thousandSeconds();
    EXPECT_EQ(draggedStartOffset(kStrip, 950, 1000), 680); // 220 pixels left of the end marker
    EXPECT_EQ(draggedStartOffset(kStrip, 50, 1000), 0);
    EXPECT_EQ(draggedEndOffset(kStrip, 150, 200), 320); // 220 pixels right of the start marker
    EXPECT_EQ(draggedEndOffset(kStrip, 2000, 200), 1000);
    EXPECT_EQ(wholeSeconds(markerDate(s, kStrip, 250) - kFirst), 250);

    // The current marker between the marker centres picks the frame, within the range.
    EXPECT_EQ(frameAtCurrentMarker(600, 200, 1000, 2400), 1200);
    EXPECT_EQ(frameAtCurrentMarker(5000, 200, 1000, 2400), 2399);
    EXPECT_EQ(frameAtCurrentMarker(0, 200, 1000, 2400), 0);
}

} // namespace
} // namespace wl
