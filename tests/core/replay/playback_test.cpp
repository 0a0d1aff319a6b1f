// The replay clock: ticks inside the range, the three end actions at both ends, speeds, day and night.
#include "document/replay_document.h"
#include "list/ole_date.h"
#include "replay/playback.h"
#include "support/document_access.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

// Settings of a running clock over 1200 frames, so the valid frames are 0 to 1199. paused is
// cleared because tick() ignores a paused clock and no case would reach its end action.
ReplaySettings playing(int frame, bool forward, int endAction) {
    ReplaySettings s = defaultReplaySettings();
    s.totalFrames = 1200;
    s.shownFrame = frame;
    s.playForward = forward ? 1 : 0;
    s.paused = 0;
    s.endAction = static_cast<int16_t>(endAction);
    return s;
}

struct EndCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores, as GoogleTest requires.
    const char* name;
    int frame;
    bool forward;
    int endAction;
    TickOutcome outcome;
    int shownAfter;
    bool pausedAfter;
    bool forwardAfter;
};

class ClockEnds : public ::testing::TestWithParam<EndCase> {};

// The clock works on the caller's settings, not on a copy: after tick() the frame, pause flag and
// direction are read back from s itself.
TEST_P(ClockEnds, ATickMovesOneFrameOrAppliesTheEndAction) {
    const EndCase& c = GetParam();
    ReplaySettings s = playing(c.frame, c.forward, c.endAction);
    PlaybackClock clock(s);
    EXPECT_EQ(clock.tick(), c.outcome);
    EXPECT_EQ(s.shownFrame, c.shownAfter);
    EXPECT_EQ(s.paused != 0, c.pausedAfter);
    EXPECT_EQ(s.playForward != 0, c.forwardAfter);
}

// The end action waits until a tick would leave the range: from 1198 a tick still shows 1199, and
// only the next one applies it. No end action moves the frame. Reversing flips the direction and
// keeps playing; stopping and chaining pause and keep the direction.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClockEnds,
    ::testing::Values(EndCase{"Forward", 10, true, 2, TickOutcome::Frame, 11, false, true},
                      EndCase{"Backward", 10, false, 2, TickOutcome::Frame, 9, false, false},
                      EndCase{"LastFrameIsDrawn", 1198, true, 2, TickOutcome::Frame, 1199, false, true},
                      EndCase{"StopAtEnd", 1199, true, 2, TickOutcome::Stopped, 1199, true, true},
                      EndCase{"StopAtStart", 0, false, 2, TickOutcome::Stopped, 0, true, false},
                      EndCase{"OtherValuesStop", 1199, true, 7, TickOutcome::Stopped, 1199, true, true},
                      EndCase{"ReverseAtEnd", 1199, true, 3, TickOutcome::Reversed, 1199, false, false},
                      EndCase{"ReverseAtStart", 0, false, 3, TickOutcome::Reversed, 0, false, true},
                      EndCase{"ChainAtEnd", 1199, true, 1, TickOutcome::ChainNext, 1199, true, true},
                      EndCase{"ChainAtStart", 0, false, 1, TickOutcome::ChainPrevious, 0, true, false}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST(PlaybackClock, APausedClockIgnoresTicksAndSpeedsSetTheInterval) {
    ReplaySettings s = playing(5, true, 2);
    s.paused = 1;
    PlaybackClock clock(s);
    EXPECT_EQ(clock.tick(), TickOutcome::Ignored);
    EXPECT_EQ(s.shownFrame, 5);
    clock.togglePlay();
    EXPECT_TRUE(clock.running());
    // Flipped from forward to backward, so the next tick goes from 5 to 4 and not to 6.
    clock.toggleDirection();
    EXPECT_EQ(clock.tick(), TickOutcome::Frame);
    EXPECT_EQ(s.shownFrame, 4);
    const int divisors[] = {1, 2, 4, 8, 16};
    // 1000 divided by the divisor with the fraction dropped: 1000 / 16 = 62.5 gives 62.
    const int intervals[] = {1000, 500, 250, 125, 62};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tickInterval(divisors[i]), intervals[i]);
}

struct FrameTimeCase {
    float secondsPerFrame;
    int frame;
    int64_t seconds; // trunc(frame x seconds per frame), the product in single precision
};

TEST(PlaybackClock, AFrameStandsForTheStartPlusItsSinglePrecisionSeconds) {
    // Frames where the product in double precision truncates one second lower than in single.
    const FrameTimeCase cases[] = {
        {10000.0f / 2400.0f, 6, 25},        // 6 x 4.1666665f = 25.0f; in double 24.99999...
        {10000.0f / 2400.0f, 1200, 5000},   // 4999.9998 in double
        {123457.0f / 4800.0f, 1905, 48997}, // 48996.99... in double
        {0.7f, 10, 7},                      // 6.9999998 in double: one frame in ten at 0.7 s
        {0.7f, 11, 7},                      // 7.6999998 either way
        {0.7f, 7199, 5039},                 // 5039.2998 either way
        {0.7f, 7200, 5040},                 // 5039.9999 in double
        {86400.0f / 7200.0f, 7199, 86388},  // exact: 12 s a frame
        {10000.0f / 2400.0f, 0, 0},
    };
    for (const FrameTimeCase& c : cases) {
        ReplaySettings s = defaultReplaySettings();
        s.replayStart.date = 45000.0;
        // One more than the highest frame in the table, so that 7200 is still a valid index.
        s.totalFrames = 7201;
        s.secondsPerFrame = c.secondsPerFrame;
        EXPECT_EQ(frameSeconds(s, c.frame), c.seconds) << c.secondsPerFrame << " s @ " << c.frame;
        // The start date is a whole number, midnight, so the second of the day equals the elapsed
        // seconds. This also checks that the way through a fractional date and back loses no
        // second.
        EXPECT_EQ(secondOfDay(frameDate(s, c.frame)), static_cast<int>(c.seconds % 86400)) << c.frame;
    }
}

TEST(PlaybackClock, NightIsBeforeSunriseAndAfterSunsetOnly) {
    ReplaySettings s = defaultReplaySettings(); // sunrise 06:00, sunset 17:00
    s.replayStart.date = 45000.0;               // midnight
    s.secondsPerFrame = 60.0f;                  // a minute a frame
    EXPECT_TRUE(frameIsNight(s, 359));          // 05:59
    EXPECT_FALSE(frameIsNight(s, 360));         // 06:00
    EXPECT_FALSE(frameIsNight(s, 1020));        // 17:00
    EXPECT_TRUE(frameIsNight(s, 1021));         // 17:01
    s.dayNightEnabled = 0;
    // Frame 0 is midnight and would be night if the setting were still on.
    EXPECT_FALSE(frameIsNight(s, 0));
}

TEST(PlaybackClock, TheDocumentAnnouncesFramesAndMarksOnlyTheEndActionAsAChange) {
    ReplayDocument document;
    ASSERT_TRUE(document.allocate());
    document.resetToNew();
    // Frames 0 to 2: two ticks show 1 and 2, and the third meets the end. Writing to the state
    // this way leaves the document unmodified, which the check below relies on.
    test::writableState(document).settings.totalFrames = 3;
    QList<int> frames;
    int changes = 0;
    QObject::connect(&document, &ReplayDocument::frameChanged, [&](int f) { frames << f; });
    QObject::connect(&document, &ReplayDocument::playbackChanged, [&] { ++changes; });
    document.togglePlay();
    document.setSpeed(16);
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(document.tick(), TickOutcome::Frame);
    EXPECT_EQ(document.tick(), TickOutcome::Frame);
    EXPECT_EQ(document.tick(), TickOutcome::ChainNext); // a new replay chains by default
    EXPECT_FALSE(document.playing());
    EXPECT_EQ(frames, (QList<int>{1, 2}));
    EXPECT_EQ(changes, 3);
    document.setEndAction(3);
    EXPECT_TRUE(document.isModified());
}

} // namespace
} // namespace wl
