// Where the main window stands at start-up: a first size that fits the screen, the last run's size
// and place only where they can be seen.
#include "ui/base/frame_placement.h"

#include <gtest/gtest.h>

using namespace wl::ui::frameplacement;

namespace {

const QSize kPreferred(1100, 760);
const QSize kMinimum(400, 300);

TEST(FramePlacementTest, TheFirstWindowFitsTheAvailableAreaAndKeepsTheMinimum) {
    struct Case {
        const char* name;
        QRect available;
        QRect expected;
    };
    const Case cases[] = {
        {"FullHd", QRect(0, 0, 1920, 1040), QRect(402, 120, 1100, 760)},
        // At scale 2 a 1920 x 1080 screen offers 960 x 540 (less a panel): the window takes what
        // remains after the decorations.
        {"FullHdAtScale2", QRect(0, 0, 960, 516), QRect(0, 0, 944, 476)},
        {"SecondScreen", QRect(1920, 30, 1280, 994), QRect(2002, 127, 1100, 760)},
        {"TinyScreenKeepsTheMinimum", QRect(0, 0, 320, 240), QRect(0, 0, 400, 300)},
    };
    for (const Case& c : cases) {
        const QRect placed = firstGeometry(kPreferred, kMinimum, c.available);
        EXPECT_EQ(placed, c.expected) << c.name;
        if (c.available.width() >= kMinimum.width() + 16) {
            EXPECT_TRUE(
                c.available.contains(QRect(placed.topLeft(), placed.size().grownBy(kDecorationAllowance))))
                << c.name;
        }
    }
}

TEST(FramePlacementTest, TheLastPlaceIsRestoredOnlyOnAScreenThatShowsIt) {
    const QList<QRect> two{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)};
    const QList<QRect> one{QRect(0, 0, 1920, 1040)};
    struct Case {
        const char* name;
        QRect stored;
        QList<QRect> screens;
        std::optional<QRect> expected;
    };
    const Case cases[] = {
        {"NeverStored", QRect(), two, std::nullopt},
        {"Seen", QRect(100, 80, 900, 600), two, QRect(100, 80, 900, 600)},
        {"OnTheSecondScreen", QRect(2000, 100, 900, 600), two, QRect(2000, 100, 900, 600)},
        {"SecondScreenGone", QRect(2000, 100, 900, 600), one, std::nullopt},
        {"HalfOffTheEdgeIsMovedIn", QRect(1500, 700, 900, 600), one, QRect(1004, 400, 900, 600)},
        {"LargerThanTheScreenShrinks", QRect(0, 0, 2400, 1400), one, QRect(0, 0, 1904, 1000)},
        {"AboveTheScreenIsMovedDown", QRect(100, -300, 900, 600), one, QRect(100, 0, 900, 600)},
        // Kept on a screen scaled otherwise, or below the minimum: the first size is used instead.
        {"FarSmallerThanTheScreen", QRect(100, 80, 460, 600), one, std::nullopt},
        {"BelowTheMinimum", QRect(100, 80, 900, 250), one, std::nullopt},
        {"AQuarterOfTheScreenIsKept", QRect(100, 80, 480, 400), one, QRect(100, 80, 480, 400)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(restoredGeometry(c.stored, kMinimum, c.screens), c.expected) << c.name;
}

} // namespace
