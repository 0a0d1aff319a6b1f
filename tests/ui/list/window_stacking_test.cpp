// When a shown window counts as covered by the windows stacked above it.
#include "ui/list/window_stacking.h"

#include <gtest/gtest.h>

using wl::ui::StackedWindow;

namespace {

TEST(WindowStackingTest, CoveredOnlyByAShownWindowAboveThatOverlaps) {
    // list covers x 100 to 499, so apart, which starts at x 600, shares no point with it although
    // their heights overlap.
    const StackedWindow list{QRect(100, 100, 400, 300), true};
    const StackedWindow overlapping{QRect(0, 0, 1100, 800), true};
    const StackedWindow apart{QRect(600, 0, 300, 300), true};
    const StackedWindow hiddenOver{QRect(0, 0, 1100, 800), false};
    struct Case {
        const char* name;
        QList<StackedWindow> stack; // bottom to top
        int index;
        bool covered;
    };
    // index is the place of list, and only later entries can cover it. In DeepInTheStack the first
    // two above do not count, so the search must reach the third. An index of -1 gives false.
    const Case cases[] = {
        {"OnTop", {overlapping, list}, 1, false},
        {"UnderTheMainWindow", {list, overlapping}, 0, true},
        {"UnderAWindowElsewhere", {list, apart}, 0, false},
        {"UnderAHiddenWindow", {list, hiddenOver}, 0, false},
        {"DeepInTheStack", {list, apart, hiddenOver, overlapping}, 0, true},
        {"NotInTheStack", {overlapping}, -1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wl::ui::coveredInStack(c.stack, c.index), c.covered) << c.name;
}

} // namespace
