// Where a floating window stands: kept on the screen while moved, and opened, when it has no place of
// its own, beside the main window or over its map, never over the main window's controls.
#include "ui/base/floating_place.h"
#include "ui/list/list_placement.h"

#include <gtest/gtest.h>

namespace wl::ui {
namespace {

struct PlacementCase {
    const char* name;
    QRect proposed;
    QPoint expected;
};

class KeptOnScreenTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(KeptOnScreenTest, MovesTheWindowOntoTheScreenWithoutResizingIt) {
    const QRect screen(0, 0, 1920, 1080);
    const PlacementCase& c = GetParam();
    const QRect kept = keptOnScreen(c.proposed, screen);
    EXPECT_EQ(kept.topLeft(), c.expected);
    EXPECT_EQ(kept.size(), c.proposed.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptOnScreenTest,
    ::testing::Values(PlacementCase{"Inside", QRect(100, 200, 400, 300), QPoint(100, 200)},
                      PlacementCase{"LeftTop", QRect(-10, -20, 400, 300), QPoint(0, 0)},
                      PlacementCase{"RightBottom", QRect(1700, 900, 400, 300), QPoint(1520, 780)},
                      PlacementCase{"ExactlyAtEdge", QRect(1520, 780, 400, 300), QPoint(1520, 780)},
                      PlacementCase{"LargerThanScreen", QRect(50, 50, 2000, 1200), QPoint(-80, -120)}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

TEST(OpeningPlace, BesideTheMainWindowWhereThereIsRoomElseOverItsMap) {
    const QRect screen(0, 0, 1920, 1080);
    const QSize size(600, 400);
    struct Case {
        const char* name;
        QRect mainWindow;
        QRect replayArea;
        Qt::Corner corner;
        QRect expected;
    };
    const Case cases[] = {
        {"RoomOnTheRight", QRect(100, 100, 1000, 800), QRect(), Qt::TopRightCorner,
         QRect(1100, 100, 600, 400)},
        {"RoomOnTheLeftOnly", QRect(800, 100, 1000, 800), QRect(), Qt::TopRightCorner,
         QRect(200, 100, 600, 400)},
        {"RoomBelowOnly", QRect(200, 0, 1600, 600), QRect(), Qt::TopRightCorner, QRect(200, 600, 600, 400)},
        {"RoomAboveOnly", QRect(200, 500, 1600, 580), QRect(), Qt::TopRightCorner, QRect(200, 100, 600, 400)},
        // A maximised main window: over the map's top right corner, 8 pixels in.
        {"NoRoomOverTheMap", QRect(0, 0, 1920, 1080), QRect(0, 120, 1900, 800), Qt::TopRightCorner,
         QRect(1292, 128, 600, 400)},
        {"NoRoomTopLeftOfTheMap", QRect(0, 0, 1920, 1080), QRect(0, 120, 1900, 800), Qt::TopLeftCorner,
         QRect(8, 128, 600, 400)},
        // A small map (a scaled screen): the window is made no larger than the map.
        {"NoRoomSmallMap", QRect(0, 0, 1920, 1080), QRect(0, 70, 780, 250), Qt::TopRightCorner,
         QRect(172, 78, 600, 234)},
        {"NoMainWindowCentres", QRect(), QRect(), Qt::TopRightCorner, QRect(660, 340, 600, 400)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(openingPlace(size, screen, c.mainWindow, c.replayArea, c.corner), c.expected) << c.name;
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
