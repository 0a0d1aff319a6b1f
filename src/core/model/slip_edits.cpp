/*
 * Edits the slip table in place while three things stay in step: the slip records, the pictures
 * stored under the same index, and the slip index held by each node. Deletion moves the kept slips
 * down and renumbers the nodes through a map from old to new index. An exchange leaves the nodes
 * untouched and corrects the records instead. The picture list may be shorter than the table, so
 * each access to it is checked separately.
 */
#include "model/slip_edits.h"

#include <algorithm>
#include <utility>

namespace wl {
namespace {

// The smallest of the three limits keeps the loops inside the table even when slipCount claims
// more than it holds.
int usableSlipCount(const ReplayState& state) {
    return std::min({state.slipCount, static_cast<int>(state.slips.size()), kMaxSlips});
}

} // namespace

std::vector<int> selectedSlips(const ReplayState& state) {
    std::vector<int> selected;
    for (int s = 0; s < usableSlipCount(state); ++s)
        if (state.slips[static_cast<std::size_t>(s)].selected != 0)
            selected.push_back(s);
    return selected;
}

void deselectAllSlips(ReplayState& state) {
    for (int s = 0; s < usableSlipCount(state); ++s)
        state.slips[static_cast<std::size_t>(s)].selected = 0;
}

int deleteSelectedSlips(ReplayState& state) {
    // With slips 1 and 3 of five selected, newIndex becomes 0, -1, 1, -1, 2, so a node naming slip
    // 4 will name slip 2.
    const int count = usableSlipCount(state);
    // newIndex[s]: where slip s goes, -1 when it is removed.
    std::vector<int> newIndex(static_cast<std::size_t>(count), -1);
    int kept = 0;
    for (int s = 0; s < count; ++s) {
        if (state.slips[static_cast<std::size_t>(s)].selected != 0)
            continue;
        newIndex[static_cast<std::size_t>(s)] = kept;
        // kept never exceeds s, so a move only overwrites a slip that was already moved or
        // removed. Skipping equal indices avoids moving a picture onto itself.
        if (kept != s) {
            state.slips[static_cast<std::size_t>(kept)] = state.slips[static_cast<std::size_t>(s)];
            if (static_cast<std::size_t>(s) < state.slipPictures.size())
                state.slipPictures[static_cast<std::size_t>(kept)] =
                    std::move(state.slipPictures[static_cast<std::size_t>(s)]);
        }
        ++kept;
    }
    const int removed = count - kept;
    if (removed == 0)
        return 0;
    // Empties the picture places past the last kept slip, so that no picture of a removed slip
    // stays behind there.
    for (int s = kept; s < count && static_cast<std::size_t>(s) < state.slipPictures.size(); ++s)
        state.slipPictures[static_cast<std::size_t>(s)].clear();
    const int nodes = std::min(state.nodeCount, static_cast<int>(state.nodes.size()));
    for (int n = 0; n < nodes; ++n) {
        int32_t& slip = state.nodes[static_cast<std::size_t>(n)].slip;
        // References outside the old table, -1 among them, have no entry in newIndex and stay as
        // they are.
        if (slip >= 0 && slip < count)
            slip = newIndex[static_cast<std::size_t>(slip)];
    }
    state.slipCount = kept;
    return removed;
}

bool exchangeSlips(ReplayState& state, int a, int b) {
    const int count = usableSlipCount(state);
    if (a < 0 || b < 0 || a >= count || b >= count)
        return false;
    if (a == b)
        return true;
    SlipRecord& first = state.slips[static_cast<std::size_t>(a)];
    SlipRecord& second = state.slips[static_cast<std::size_t>(b)];
    std::swap(first, second);
    // The first swap moved the node fields along with the records; this one puts them back, so
    // each table index keeps its node.
    std::swap(first.node, second.node);
    if (static_cast<std::size_t>(std::max(a, b)) < state.slipPictures.size())
        std::swap(state.slipPictures[static_cast<std::size_t>(a)],
                  state.slipPictures[static_cast<std::size_t>(b)]);
    return true;
}

} // namespace wl
