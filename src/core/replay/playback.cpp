/*
 * Converts frame numbers to replay time and moves the shown frame one step per tick. The
 * PlaybackClock methods work on the same state s_, and the outcome of tick tells the caller
 * whether a frame was stepped to, a chained document is due, or playback turned round or stopped.
 */
#include "replay/playback.h"

#include "list/ole_date.h"
#include "replay/frame_clock.h"

#include <cstdint>

namespace wl {

int tickInterval(int speedDivisor) {
    // A divisor of 0 or less counts as 1, which avoids a division by zero; 30 gives 33, as the
    // remainder is dropped.
    return 1000 / (speedDivisor > 0 ? speedDivisor : 1);
}

int framesOfReproductionChoice(int index) {
    return 1200 * (index + 1);
}

int reproductionChoiceOf(int totalFrames) {
    for (int i = 0; i < kReproductionChoiceCount; ++i)
        if (framesOfReproductionChoice(i) == totalFrames)
            return i;
    return -1;
}

int64_t frameSeconds(const ReplaySettings& settings, int frame) {
    return truncToInt64(static_cast<float>(frame) * settings.secondsPerFrame);
}

double frameDate(const ReplaySettings& settings, int frame) {
    return addSeconds(settings.replayStart.date, frameSeconds(settings, frame));
}

bool frameIsNight(const ReplaySettings& settings, int frame) {
    if (!settings.dayNightEnabled)
        return false;
    const std::optional<int> second = secondOfDay(frameDate(settings, frame));
    // Without a valid second of the day the frame counts as day.
    if (!second)
        return false;
    const int minute = *second / 60;
    // Both limits belong to the day: with sunrise at 360, minute 359 is night and 360 is day.
    return minute < settings.sunriseMinutes || minute > settings.sunsetMinutes;
}

void PlaybackClock::togglePlay() {
    s_.paused = s_.paused ? 0 : 1;
}

void PlaybackClock::setSpeed(int speedDivisor) {
    s_.speedDivisor = speedDivisor;
}

void PlaybackClock::toggleDirection() {
    s_.playForward = s_.playForward ? 0 : 1;
}

TickOutcome PlaybackClock::tick() {
    if (s_.paused)
        return TickOutcome::Ignored;
    const bool forward = s_.playForward != 0;
    const int frame = s_.shownFrame + (forward ? 1 : -1);
    const bool pastEnd = frame >= s_.totalFrames;
    const bool pastStart = frame < 0;
    if (!pastEnd && !pastStart) {
        s_.shownFrame = frame;
        return TickOutcome::Frame;
    }
    s_.shownFrame = pastEnd ? s_.totalFrames - 1 : 0;
    switch (s_.endAction) {
    case 1:
        // The chained document is run with the clock stopped; it starts again once it is shown.
        s_.paused = 1;
        return pastEnd ? TickOutcome::ChainNext : TickOutcome::ChainPrevious;
    case 3:
        // The end frame stays shown for this tick; the next one steps away from it.
        s_.playForward = pastEnd ? 0 : 1;
        return TickOutcome::Reversed;
    default:
        s_.paused = 1;
        return TickOutcome::Stopped;
    }
}

} // namespace wl
