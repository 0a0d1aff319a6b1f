// Where the list window may stand: the desktop rule while moving and the opening position.
#include "ui/list/list_placement.h"

#include <gtest/gtest.h>

namespace wl::ui {
namespace {

struct PlacementCase {
    const char* name;
    QRect proposed;
    QPoint expected;
};

class ListPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(ListPlacementTest, KeepsTheWindowOnTheDesktop) {
    const QRect desktop(0, 0, 1920, 1080);
    const PlacementCase& c = GetParam();
    const QRect kept = listdlg::keptInsideDesktop(c.proposed, desktop);
    EXPECT_EQ(kept.topLeft(), c.expected);
    EXPECT_EQ(kept.size(), c.proposed.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListPlacementTest,
    ::testing::Values(PlacementCase{"Inside", QRect(100, 200, 400, 300), QPoint(100, 200)},
                      PlacementCase{"LeftTop", QRect(-10, -20, 400, 300), QPoint(0, 0)},
                      PlacementCase{"RightBottom", QRect(1700, 900, 400, 300), QPoint(1520, 780)},
                      PlacementCase{"ExactlyAtEdge", QRect(1520, 780, 400, 300), QPoint(1520, 780)},
                      PlacementCase{"LargerThanDesktop", QRect(50, 50, 2000, 1200), QPoint(-80, -120)}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

TEST(ListOpeningPosition, BesideTheMainWindowWhenNeverPlacedAndClampsOtherwise) {
    const QRect desktop(0, 0, 1920, 1080);
    const QSize size(600, 400);
    struct Case {
        const char* name;
        QPoint stored;
        QRect mainWindow;
        QPoint expected;
    };
    const Case cases[] = {
        {"RoomOnTheRight", {0, 0}, QRect(100, 100, 1000, 800), QPoint(1100, 100)},
        {"RoomOnTheLeftOnly", {0, 0}, QRect(800, 100, 1000, 800), QPoint(200, 100)},
        {"RoomBelowOnly", {0, 0}, QRect(200, 0, 1600, 600), QPoint(200, 600)},
        {"RoomAboveOnly", {0, 0}, QRect(200, 500, 1600, 580), QPoint(200, 100)},
        // No room: the upper right corner hides 480 x 300 of the main window, the least of the corners
        // and edges (centred it would hide all of its 600 x 400).
        {"NoRoomHidesTheLeastOfTheMainWindow", {0, 0}, QRect(100, 100, 1700, 900), QPoint(1320, 0)},
        // A tie keeps the playback bar at the bottom free.
        {"NoRoomAndAMaximisedMainWindow", {0, 0}, QRect(0, 0, 1920, 1080), QPoint(1320, 0)},
        {"NoRoomCentredMainWindowTiesGoUp", {0, 0}, QRect(360, 200, 1200, 680), QPoint(1320, 0)},
        {"NoMainWindowCentresOnTheDesktop", {0, 0}, QRect(), QPoint(660, 340)},
        {"StoredIsKept", {0, 500}, QRect(100, 100, 1000, 800), QPoint(0, 500)},
        {"StoredIsClamped", {5000, -3}, QRect(), QPoint(1320, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listdlg::openingPosition(c.stored, size, desktop, c.mainWindow), c.expected) << c.name;
}

TEST(ListOpeningSize, FitsSmallOrScaledDesktopsDownToTheMinimum) {
    const QSize preferred(720, 360);
    EXPECT_EQ(listdlg::openingSize(preferred, QRect(0, 0, 1920, 1080)), preferred);
    EXPECT_EQ(listdlg::openingSize(preferred, QRect(0, 0, 1366, 768)), QSize(683, 307));
    // A 1600 x 1000 screen at scale 2 is 800 x 500 wide in the window's units.
    EXPECT_EQ(listdlg::openingSize(preferred, QRect(0, 0, 800, 500)), QSize(400, 300));
    EXPECT_EQ(listdlg::openingSize(preferred, QRect()), preferred);
}

} // namespace
} // namespace wl::ui
