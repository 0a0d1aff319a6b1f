#pragma once
// Which node slips are selected and which one is current, as presses and right clicks on slips change
// them. The rules only decide; the caller repaints the slips named in the outcome and starts the drag.
#include "model/replay_state.h"

#include <vector>

namespace wl {

// The key state of a press: only Ctrl alone or Shift alone count; anything else is a plain press.
enum class PressKeys { Plain, Ctrl, Shift };
PressKeys pressKeysOf(bool ctrl, bool shift);

struct SlipPressOutcome {
    bool handled = false;     // false: no slip was hit (the map drag starts)
    bool startDrag = false;   // the current slip is dragged
    std::vector<int> repaint; // slips whose extents are repainted
};

class SlipSelection {
public:
    explicit SlipSelection(ReplayState& state) : state_(state) {}

    // The slip the Slip commands act on; -1 none.
    int current() const { return current_; }
    // A new document or a deletion: no current slip.
    void reset() { current_ = -1; }

    // A left press on slip hit (-1: none) with keys.
    SlipPressOutcome press(int hit, PressKeys keys);
    // A right click on slip hit: it becomes current (selected alone unless it already was selected).
    SlipPressOutcome rightClick(int hit);
    // Deselect all: only while a slip is current; the previously selected slips are to be repainted.
    std::vector<int> deselectAll();

    int* currentAddress() { return &current_; }

private:
    bool isSelected(int slip) const;
    void setSelected(int slip, bool on);
    // hit becomes current (the old current one is repainted when it differs).
    void makeCurrent(int hit, std::vector<int>& repaint);

    ReplayState& state_;
    int current_ = -1;
};

} // namespace wl
