/*
 * Shifts whole layers in time so that their first timed nodes meet at the earliest of them. One
 * pass finds that instant, a second moves each later layer back by a single amount, which keeps
 * the intervals inside it.
 */
#include "gps/track_replay_steps.h"

#include <algorithm>

namespace wl {
namespace {

// First in the layer's order, not the smallest arrival; null when no node has one.
const PlannedNode* firstTimed(const std::vector<PlannedNode>& layer) {
    const auto found =
        std::find_if(layer.begin(), layer.end(), [](const PlannedNode& n) { return n.arrival.isValid(); });
    return found == layer.end() ? nullptr : &*found;
}

// Milliseconds to whole seconds, halves away from zero (the differences here are never negative).
qint64 wholeSeconds(qint64 msecs) {
    return (msecs + 500) / 1000;
}

} // namespace

void alignStarts(std::vector<std::vector<PlannedNode>>& layers) {
    QDateTime earliest;
    for (const auto& layer : layers)
        if (const PlannedNode* first = firstTimed(layer);
            first && (!earliest.isValid() || first->arrival < earliest))
            earliest = first->arrival;
    if (!earliest.isValid())
        return;
    for (auto& layer : layers) {
        const PlannedNode* first = firstTimed(layer);
        if (!first)
            continue;
        // Fixed before the loop, which changes the very node first points to. Starts may still
        // differ by up to half a second: 300.6 s late is shifted by 301 s, ending 0.4 s early.
        const qint64 shift = wholeSeconds(earliest.msecsTo(first->arrival));
        if (shift == 0)
            continue;
        for (PlannedNode& n : layer) {
            if (n.arrival.isValid())
                n.arrival = n.arrival.addSecs(-shift);
            if (n.departure.isValid())
                n.departure = n.departure.addSecs(-shift);
        }
    }
}

} // namespace wl
