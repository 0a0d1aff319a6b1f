#pragma once
// Changes to the slip table that keep the nodes' references to it consistent: deleting the selected
// slips (the table compacted, node references renumbered) and exchanging two slips.
#include "model/replay_state.h"

#include <vector>

namespace wl {

// Indices of the selected slips in index order.
std::vector<int> selectedSlips(const ReplayState& state);
// Clears every slip's selection.
void deselectAllSlips(ReplayState& state);

// Removes the selected slips, keeping the order of the others (records and pictures move down
// together). A node that referred to a removed slip refers to none (-1); every other reference is
// lowered by the number of removed slips before it. Returns how many were removed.
int deleteSelectedSlips(ReplayState& state);

// Exchanges slips a and b (records and pictures); each keeps its own node, so the nodes' references
// stay as they are. False when either index is out of range.
bool exchangeSlips(ReplayState& state, int a, int b);

} // namespace wl
