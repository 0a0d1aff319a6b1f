#pragma once
// Which node slips are selected and which one is current, as presses and right clicks on slips change
// them. The rules decide and select through the replay document; the caller repaints the slips named
// in the outcome and starts the drag.
#include <vector>

namespace wl {

class ReplayDocument;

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
    explicit SlipSelection(ReplayDocument& document) : document_(document) {}

    // The slip the Slip commands act on; -1 none.
    int current() const { return current_; }
    // A new document, a deletion or a save: no current slip (the selection itself is the document's).
    void reset() { current_ = -1; }

    // A left press on slip hit (-1: none) with keys.
    SlipPressOutcome press(int hit, PressKeys keys);
    // A right click on slip hit: it becomes current (selected alone unless it already was selected).
    SlipPressOutcome rightClick(int hit);

private:
    bool isSelected(int slip) const;
    // A fresh selection: while a slip is current every selected slip is deselected and no slip is
    // current; the previously selected slips are to be repainted. Without a current slip nothing is
    // selected that a press could have made (reset follows a deletion, a save or a new document).
    std::vector<int> deselectAll();
    // hit becomes current (the old current one is repainted when it differs).
    void makeCurrent(int hit, std::vector<int>& repaint);

    ReplayDocument& document_;
    int current_ = -1;
};

} // namespace wl
