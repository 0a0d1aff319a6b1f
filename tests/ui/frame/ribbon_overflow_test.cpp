// How many groups of the ribbon's command row are shown at a given width.
#include "ui/frame/ribbon_overflow.h"

#include <gtest/gtest.h>

namespace {

TEST(RibbonOverflowTest, ShowsWhatFitsAndLeavesRoomForTheOverflowButton) {
    const QList<int> widths{50, 170, 170, 40}; // all together with gaps of 10: 460
    struct Case {
        int available;
        int shown;
    };
    const Case cases[] = {
        {1000, 4},           // plenty
        {460, 4},            // exactly: no overflow button needed
        {459, 3},            // three groups with their gaps (420) and the button (30)
        {449, 2},  {270, 2}, // 30 + 60 + 180 = 270
        {269, 1},  {90, 1},  // 30 + 60
        {89, 0},   {0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wl::ui::fittingGroupCount(widths, 10, c.available, 30), c.shown) << c.available;
    EXPECT_EQ(wl::ui::fittingGroupCount({}, 10, 0, 30), 0);
}

} // namespace
