#pragma once
// The replay clock: play and pause, direction, speed and what a tick does, over the playback fields of
// the replay settings. A pure state machine: whoever owns the timer calls tick() at tickInterval() and
// acts on what it returns.
#include "model/records.h"

#include <cstdint>

namespace wl {

// The time of frame f: replayStart + trunc(f x secondsPerFrame) whole seconds, the product taken in
// single precision like the stored field (in double about one frame in 600 lands a second early).
// The bar, the day/night test, the time display, captures and wayloom-cli all read it here.
int64_t frameSeconds(const ReplaySettings& settings, int frame);
double frameDate(const ReplaySettings& settings, int frame);

// The interval between ticks at a speed divisor (1, 2, 4, 8 or 16): 1000 / divisor ms, whole ms.
int tickInterval(int speedDivisor);

// The reproduction-time choices "5min" .. "30min": choice i plays 1200 x (i + 1) frames, 4 frames a
// second at normal speed.
constexpr int kReproductionChoiceCount = 6;
int framesOfReproductionChoice(int index);
// The choice whose frame count is totalFrames; -1 when none is.
int reproductionChoiceOf(int totalFrames);

// The day/night test of a frame at its frameDate: it is night before sunrise or after sunset (both limits
// count as day), never while the day/night colouring is off.
bool frameIsNight(const ReplaySettings& settings, int frame);

// What one tick did.
enum class TickOutcome {
    Ignored,      // the clock is paused (a tick that was already queued)
    Frame,        // shownFrame moved to a frame inside the range: show it
    Stopped,      // ran past an end: the clock stopped there
    Reversed,     // ran past an end with end action 3: the direction turned
    ChainNext,    // ran past the end with end action 1: the clock stopped; run the next document
    ChainPrevious // ran past the start with end action 1: the clock stopped; run the previous one
};

class PlaybackClock {
public:
    explicit PlaybackClock(ReplaySettings& settings) : s_(settings) {}

    bool running() const { return s_.paused == 0; }
    // togglePlay: paused <-> running.
    void togglePlay();
    void setSpeed(int speedDivisor);
    void toggleDirection();
    // Tick: one frame in the playing direction, or the end action past either end (nothing to draw).
    TickOutcome tick();

private:
    ReplaySettings& s_;
};

} // namespace wl
