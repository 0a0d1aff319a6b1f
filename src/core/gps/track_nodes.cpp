/*
 * Reduces projected nodes to what a replay can hold, and finds when they begin. mergeStays() folds
 * points recorded while standing still into one node with an arrival and a departure. thinToFit()
 * then drops nodes that hardly bend the line, with one tolerance shared by the layers, until the
 * total fits. Both measure in the plane metres of the nodes (xm, ym), not in pixels.
 */
#include "gps/track_replay_steps.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <cmath>
#include <utility>

namespace wl {
namespace {

double distance(const PlannedNode& a, const PlannedNode& b) {
    return std::hypot(a.xm - b.xm, a.ym - b.ym);
}

// Ramer-Douglas-Peucker on the plane: the nodes that keep the line within tolerance metres.
std::vector<PlannedNode> simplified(const std::vector<PlannedNode>& nodes, double tolerance) {
    if (nodes.size() < 3)
        return nodes;
    std::vector<char> keep(nodes.size(), 0);
    keep.front() = keep.back() = 1;
    // A list of open spans instead of recursion, so a long track cannot exhaust the call stack.
    // The order they are taken in does not matter, as the result is read from keep.
    std::vector<std::pair<std::size_t, std::size_t>> spans{{0, nodes.size() - 1}};
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        const PlannedNode& a = nodes[first];
        const PlannedNode& b = nodes[last];
        const double dx = b.xm - a.xm, dy = b.ym - a.ym;
        const double length = std::hypot(dx, dy);
        // Stays -1 for a span with no node inside, which is below the tolerance, so such a span is
        // not split again.
        double farthest = -1;
        std::size_t at = first;
        for (std::size_t i = first + 1; i < last; ++i) {
            const PlannedNode& p = nodes[i];
            // The cross product over the length is the distance to the line: from (0,0) to (10,0),
            // the node (5,3) gives 30 / 10 = 3. In a closed loop both ends coincide and there is
            // no line, so the distance to that point is taken.
            const double d = length > 0 ? std::abs(dy * (p.xm - a.xm) - dx * (p.ym - a.ym)) / length
                                        : std::hypot(p.xm - a.xm, p.ym - a.ym);
            if (d > farthest) {
                farthest = d;
                at = i;
            }
        }
        if (farthest > tolerance) {
            keep[at] = 1;
            spans.emplace_back(first, at);
            spans.emplace_back(at, last);
        }
    }
    std::vector<PlannedNode> kept;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (keep[i])
            kept.push_back(nodes[i]);
    return kept;
}

std::size_t countOf(const std::vector<std::vector<PlannedNode>>& layers) {
    std::size_t n = 0;
    for (const auto& layer : layers)
        n += layer.size();
    return n;
}

} // namespace

std::vector<PlannedNode> mergeStays(std::vector<PlannedNode> nodes, double stayMetres) {
    std::vector<PlannedNode> merged;
    for (PlannedNode& node : nodes) {
        // Measured from the node that opened the stay, which does not move, so slow drift still
        // ends it: with 10 metres, nodes at 0, 6 and 12 give a stay at 0 and a new node at 12.
        if (!merged.empty() && distance(merged.back(), node) < stayMetres) {
            PlannedNode& stay = merged.back();
            // A stay opened by an untimed point takes its arrival from the first timed one that
            // joins it.
            if (!stay.arrival.isValid())
                stay.arrival = node.arrival;
            if (node.departure.isValid())
                stay.departure = node.departure;
            continue;
        }
        merged.push_back(std::move(node));
    }
    return merged;
}

Result thinToFit(std::vector<std::vector<PlannedNode>>& layers, std::size_t maxNodes, QStringList& warnings) {
    const std::size_t before = countOf(layers);
    if (before <= maxNodes)
        return Result::success();
    double tolerance = 1.0;
    std::vector<std::vector<PlannedNode>> thinned;
    for (;;) {
        thinned.clear();
        // Each try starts again from the full layers, so the deviation stays within one tolerance
        // instead of adding up over the tries.
        for (const auto& layer : layers)
            thinned.push_back(simplified(layer, tolerance));
        if (countOf(thinned) <= maxNodes)
            break;
        // Both ends of a track are always kept, so with very many tracks no tolerance may be
        // enough. The doubling from 1 metre ends after the try at 16777216, and layers is then
        // left as it was.
        if (tolerance >= 1e7)
            return Result::failure(msg::kTooManyNodes,
                                   stringText(strings::kDetailTooManyTracksToThin) + QLatin1Char('\n'));
        tolerance *= 2;
    }
    layers = std::move(thinned);
    warnings << stringText(strings::kWarningTracksThinned).arg(before).arg(countOf(layers)).arg(tolerance);
    return Result::success();
}

// Invalid when no node has a time, which the caller has to test.
QDateTime earliestTime(const std::vector<std::vector<PlannedNode>>& layers) {
    QDateTime earliest;
    for (const auto& layer : layers)
        for (const PlannedNode& n : layer)
            if (n.arrival.isValid() && (!earliest.isValid() || n.arrival < earliest))
                earliest = n.arrival;
    return earliest;
}

} // namespace wl
