#pragma once
// Replays made up for tests and benchmarks: seeded random ones with every kind of node the list and
// the frame builder treat specially, and the largest load the program is built for.
#include "model/replay_state.h"

#include <cstdint>

namespace wl::test {

struct RandomReplayOptions {
    uint32_t seed = 1;
    int layers = 6;
    int nodesPerLayer = 12;
    int totalFrames = 2400;
    bool narrowRange = false; // markers set inside the data range instead of unset
    // Routes that wander off the map's left and top edges, so that travels interpolate through
    // negative positions.
    bool negativeCoordinates = false;
    // Now and then a node is reached before the previous one was left: its travel and stay run over
    // frames the previous stay already holds.
    bool overlappingStays = false;
};

// Fills state (allocating the store) with a random replay: several layers (one hidden), untimed
// nodes, repeated positions, stays, pass-throughs on and off multiples of ten seconds, equal
// consecutive times, node slips, layers starting at different base times.
void makeRandomReplay(ReplayState& state, const RandomReplayOptions& options);

// The largest load: layerCount shown layers with nodesPerLayer timed nodes each, every layer moving
// over the whole data range, so that every frame holds an entry of every layer; totalFrames frames.
void makeLargestReplay(ReplayState& state, int layerCount = 1000, int nodesPerLayer = 10,
                       int totalFrames = 7200);

} // namespace wl::test
