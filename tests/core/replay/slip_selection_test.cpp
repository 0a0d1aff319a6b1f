// Which slips are selected and current after sequences of plain, Ctrl and Shift presses and right
// clicks, and whether the press starts a drag.
#include "replay/slip_selection.h"

#include "document/replay_document.h"
#include "support/document_access.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace wl;

namespace {

// Drives SlipSelection with presses and right clicks on a document of six slips and checks the
// outcome in two places: the selected flags kept in the document's state and the current slip kept
// by the selection. SetUp must allocate the document before it fills in the slips, and a failed
// allocation keeps the test body from running. The state member is a read-only view of the same
// document, so it shows what each press has changed. The flags are collected in index order, which
// makes the expected lists independent of the order of presses.
struct Selection : ::testing::Test {
    ReplayDocument document;
    const ReplayState& state = document.state();
    SlipSelection selection{document};
    void SetUp() override {
        ASSERT_TRUE(document.allocate().ok());
        ReplayState& model = test::writableState(document);
        model.slipCount = 6;
        for (int s = 0; s < 6; ++s)
            model.slips[s] = SlipRecord{};
    }
    std::vector<int> selected() const {
        std::vector<int> out;
        for (int s = 0; s < state.slipCount; ++s)
            if (state.slips[s].selected)
                out.push_back(s);
        return out;
    }
};

TEST(PressKeysTest, OnlyCtrlAloneOrShiftAloneCount) {
    EXPECT_EQ(pressKeysOf(false, false), PressKeys::Plain);
    EXPECT_EQ(pressKeysOf(true, false), PressKeys::Ctrl);
    EXPECT_EQ(pressKeysOf(false, true), PressKeys::Shift);
    // Both keys together cancel out and act as a plain press.
    EXPECT_EQ(pressKeysOf(true, true), PressKeys::Plain);
}

TEST_F(Selection, APlainPressSelectsOneSlipAndDragsIt) {
    SlipPressOutcome out = selection.press(2, PressKeys::Plain);
    EXPECT_TRUE(out.handled);
    EXPECT_TRUE(out.startDrag);
    EXPECT_EQ(selection.current(), 2);
    EXPECT_EQ(selected(), std::vector<int>({2}));
    out = selection.press(4, PressKeys::Plain);
    EXPECT_TRUE(out.startDrag);
    EXPECT_EQ(selected(), std::vector<int>({4}));
    // The previous selection and the new slip are repainted.
    EXPECT_EQ(out.repaint, std::vector<int>({2, 4}));
    // Index -1 stands for a press that met no slip; it is reported as not handled, leaving the
    // caller to deal with it.
    EXPECT_FALSE(selection.press(-1, PressKeys::Plain).handled);
}

TEST_F(Selection, CtrlAddsWithoutDraggingAndCtrlOnASelectedSlipMakesItCurrent) {
    selection.press(1, PressKeys::Plain);
    SlipPressOutcome out = selection.press(3, PressKeys::Ctrl);
    EXPECT_FALSE(out.startDrag);
    EXPECT_EQ(selected(), std::vector<int>({1, 3}));
    EXPECT_EQ(selection.current(), 3);
    // Ctrl does not toggle: on a slip already selected it moves only the current mark and allows a
    // drag. Taking a slip out of the selection is done with Shift.
    out = selection.press(1, PressKeys::Ctrl);
    EXPECT_TRUE(out.startDrag);
    EXPECT_EQ(selection.current(), 1);
    EXPECT_EQ(selected(), std::vector<int>({1, 3}));
    // A plain press on a selected slip keeps the selection and drags.
    out = selection.press(3, PressKeys::Plain);
    EXPECT_TRUE(out.startDrag);
    EXPECT_EQ(selection.current(), 3);
    EXPECT_EQ(selected(), std::vector<int>({1, 3}));
}

TEST_F(Selection, ShiftOnTheCurrentSlipHandsCurrentToTheFirstSelectedOneOrKeepsIt) {
    selection.press(4, PressKeys::Plain);
    selection.press(2, PressKeys::Ctrl);
    ASSERT_EQ(selection.current(), 2);
    // Slip 2 loses its flag, and the current mark passes to the lowest selected index left, 4.
    SlipPressOutcome out = selection.press(2, PressKeys::Shift);
    EXPECT_FALSE(out.startDrag);
    EXPECT_EQ(selection.current(), 4);
    EXPECT_EQ(selected(), std::vector<int>({4}));
    selection.press(4, PressKeys::Shift);
    // With no other slip selected the mark has nowhere to go and stays, so the current slip can be
    // one that is not selected.
    EXPECT_EQ(selection.current(), 4);
    EXPECT_TRUE(selected().empty());
}

TEST_F(Selection, ShiftOnAnUnselectedSlipSelectsItAloneAsAPlainPressDoes) {
    selection.press(1, PressKeys::Plain);
    // Shift selects no range: slips 2 to 4 stay untouched and slip 1 is dropped.
    const SlipPressOutcome out = selection.press(5, PressKeys::Shift);
    EXPECT_TRUE(out.startDrag);
    EXPECT_EQ(selected(), std::vector<int>({5}));
}

TEST_F(Selection, RightClickKeepsASelectionItIsPartOfAndReplacesOneItIsNot) {
    selection.press(1, PressKeys::Plain);
    selection.press(2, PressKeys::Ctrl);
    // Slip 1 is already selected, so both flags stay and only the current mark moves from 2 to 1.
    selection.rightClick(1);
    EXPECT_EQ(selection.current(), 1);
    EXPECT_EQ(selected(), std::vector<int>({1, 2}));
    selection.rightClick(4);
    EXPECT_EQ(selection.current(), 4);
    EXPECT_EQ(selected(), std::vector<int>({4}));
}

TEST_F(Selection, SelectingGoesThroughTheDocumentWithoutModifyingIt) {
    // The spy must exist before the first press, as it counts only signals sent after its
    // creation.
    QSignalSpy changes(&document, &ReplayDocument::slipSelectionChanged);
    selection.press(1, PressKeys::Plain);
    selection.press(3, PressKeys::Ctrl);
    EXPECT_EQ(changes.count(), 2);
    // A fresh selection deselects both and selects one: two announcements, never a modification.
    selection.press(5, PressKeys::Plain);
    EXPECT_EQ(changes.count(), 4);
    EXPECT_EQ(selected(), std::vector<int>({5}));
    // A press on the current slip changes no flag and says nothing.
    selection.press(5, PressKeys::Plain);
    EXPECT_EQ(changes.count(), 4);
    EXPECT_FALSE(document.isModified());
}

} // namespace
