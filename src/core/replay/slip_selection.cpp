/*
 * Turns presses and right clicks on node slips into selection changes and tells the caller what to
 * repaint. The selected flags live in the replay document; only the current slip is held here, so
 * both must be changed together. press and rightClick share deselectAll for a fresh selection and
 * makeCurrent for moving within an existing one.
 */
#include "replay/slip_selection.h"

#include "document/replay_document.h"
#include "model/slip_edits.h"

namespace wl {

PressKeys pressKeysOf(bool ctrl, bool shift) {
    if (ctrl && !shift)
        return PressKeys::Ctrl;
    if (shift && !ctrl)
        return PressKeys::Shift;
    return PressKeys::Plain;
}

// The index is checked against slipCount and the vector's size, so a count larger than the vector
// cannot cause a read past its end.
bool SlipSelection::isSelected(int slip) const {
    const ReplayState& state = document_.state();
    return slip >= 0 && slip < state.slipCount && static_cast<std::size_t>(slip) < state.slips.size() &&
           state.slips[static_cast<std::size_t>(slip)].selected != 0;
}

std::vector<int> SlipSelection::deselectAll() {
    if (current_ == -1)
        return {};
    // The list is taken before the document clears its flags; afterwards it would be empty and the
    // old borders would stay on screen.
    std::vector<int> previously = selectedSlips(document_.state());
    document_.deselectAllSlips();
    current_ = -1;
    return previously;
}

void SlipSelection::makeCurrent(int hit, std::vector<int>& repaint) {
    if (hit == current_)
        return;
    if (current_ >= 0)
        repaint.push_back(current_);
    current_ = hit;
    repaint.push_back(hit);
}

SlipPressOutcome SlipSelection::press(int hit, PressKeys keys) {
    SlipPressOutcome out;
    if (hit < 0)
        return out;
    out.handled = true;
    // Shift on an unselected slip lands here too and acts like a plain press.
    if (current_ == -1 || (!isSelected(hit) && keys != PressKeys::Ctrl)) {
        // A fresh selection of this slip alone, dragged at once.
        out.repaint = deselectAll();
        current_ = hit;
        document_.setSlipSelected(hit, true);
        out.repaint.push_back(hit);
        out.startDrag = true;
    } else if (!isSelected(hit)) {
        // Ctrl adds the slip to the selection without dragging.
        out.repaint.push_back(current_);
        current_ = hit;
        document_.setSlipSelected(hit, true);
        out.repaint.push_back(hit);
    } else if (keys == PressKeys::Shift) {
        // Shift takes the slip out of the selection; the current slip moves to the first one left.
        document_.setSlipSelected(hit, false);
        out.repaint.push_back(hit);
        if (hit == current_) {
            const std::vector<int> left = selectedSlips(document_.state());
            if (!left.empty()) {
                current_ = left.front();
                out.repaint.push_back(current_);
            }
        }
    } else {
        // The rest of the selection stays. With slips 2 and 5 selected and 2 current, a plain
        // press on 5 repaints 2 and 5 and makes 5 current.
        makeCurrent(hit, out.repaint);
        out.startDrag = true;
    }
    return out;
}

SlipPressOutcome SlipSelection::rightClick(int hit) {
    SlipPressOutcome out;
    if (hit < 0)
        return out;
    out.handled = true;
    if (isSelected(hit)) {
        makeCurrent(hit, out.repaint);
    } else {
        out.repaint = deselectAll();
        current_ = hit;
        document_.setSlipSelected(hit, true);
        out.repaint.push_back(hit);
    }
    return out;
}

} // namespace wl
