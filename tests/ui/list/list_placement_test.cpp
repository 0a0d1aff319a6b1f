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

TEST(ListOpeningPosition, CentresWhenNeverPlacedAndClampsOtherwise) {
    const QRect desktop(0, 0, 1920, 1080);
    const QSize size(600, 400);
    EXPECT_EQ(listdlg::openingPosition({0, 0}, size, desktop, QRect(100, 100, 1000, 800)), QPoint(300, 300));
    EXPECT_EQ(listdlg::openingPosition({0, 0}, size, desktop, QRect()), QPoint(660, 340));
    EXPECT_EQ(listdlg::openingPosition({0, 500}, size, desktop, QRect(100, 100, 1000, 800)), QPoint(0, 500));
    EXPECT_EQ(listdlg::openingPosition({5000, -3}, size, desktop, QRect()), QPoint(1320, 0));
}

} // namespace
} // namespace wl::ui
