// The style sub-menus of the time-series list: their titles, commands, texts and stored values.
#include "ui/list/list_commands.h"

#include <gtest/gtest.h>

using namespace wl::ui;

using wl::ui::listdlg::StyleChoice;
using wl::ui::listdlg::StyleGroup;

namespace {

// Checks the table behind the list's style sub-menus, in which each choice ties a command number
// to a menu text and a stored value. The parameterised test compares a group's title, its size and
// its two end choices, then looks every choice up again by its command. Two more tests cover the
// gap in the duration commands and the fallback for a stored value that matches no choice.
struct ChoiceCase {
    int command;
    const char* text;
    int value;
};

// The count and both ends are spelled out; the choices between them are checked for a text and a
// working lookup.
struct GroupCase {
    const char* name;
    const char* title;
    int count;
    ChoiceCase first;
    ChoiceCase last;
};

// EXPECT rather than ASSERT, so that one run reports every field that differs.
void expectChoice(const StyleChoice& choice, const ChoiceCase& expected) {
    EXPECT_EQ(choice.command, expected.command);
    EXPECT_EQ(choice.text, QString::fromUtf8(expected.text));
    EXPECT_EQ(choice.value, expected.value);
}

// The number in the pair is the group's position in styleGroups().
class StyleGroupTest : public ::testing::TestWithParam<std::pair<int, GroupCase>> {};

TEST_P(StyleGroupTest, GroupHoldsItsChoicesInMenuOrder) {
    const auto& [index, expected] = GetParam();
    // Must hold before the list is indexed in the next line.
    ASSERT_EQ(wl::ui::listdlg::styleGroups().size(), 5);
    const StyleGroup& group = wl::ui::listdlg::styleGroups()[index];
    EXPECT_EQ(group.title, QString::fromUtf8(expected.title));
    ASSERT_EQ(group.choices.size(), expected.count);
    expectChoice(group.choices.first(), expected.first);
    expectChoice(group.choices.last(), expected.last);
    for (const StyleChoice& choice : group.choices) {
        EXPECT_FALSE(choice.text.isEmpty()) << choice.command;
        const auto found = wl::ui::listdlg::styleCommand(choice.command);
        ASSERT_TRUE(found.has_value()) << choice.command;
        // Compares addresses, not contents: styleCommand() has to point into the same list that
        // styleGroups() returns, so a copy of the group would fail.
        EXPECT_EQ(found->group, &group);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Groups, StyleGroupTest,
    ::testing::Values(std::pair{0, GroupCase{"Date",
                                             "日時の表記法(&D)",
                                             8,
                                             {32826, "2001.02.03 23:58:59(&1)", 1},
                                             {32833, "23:58(&8)", 8}}},
                      std::pair{1, GroupCase{"Distance",
                                             "「距離」の表記法(&M)",
                                             5,
                                             {32843, "m単位(&1)\t54321", 1},
                                             {32847, "Km単位[小数第3位](&5)\t54.321", 5}}},
                      std::pair{2, GroupCase{"Duration",
                                             "「時間」の表記法(&N)",
                                             7,
                                             {32848, "秒単位(&1)\t86400", 1},
                                             {32855, "dd hh:mm(&7)", 7}}},
                      std::pair{3, GroupCase{"Speed",
                                             "「時速」の表記法(&O)",
                                             5,
                                             {32862, "m単位(&1)\t54321", 1},
                                             {32866, "Km単位[小数第3位](&5)\t54.321", 5}}},
                      std::pair{4, GroupCase{"ArticleLength",
                                             "表示する「記事」の長さ(&P)",
                                             5,
                                             {32818, "10バイト(&1)", 10},
                                             {32822, "50バイト(&5)", 50}}}),
    [](const ::testing::TestParamInfo<std::pair<int, GroupCase>>& info) {
        // Test names may not hold spaces or punctuation, so the plain name is used instead of the
        // menu title.
        return std::string(info.param.second.name);
    });

// The numbers 32848 to 32855 span eight commands for seven choices, as 32849 is left out. The
// stored values run on without a gap: 32850 is 2 and 32853 is 5.
TEST(ListStyleChoicesTest, DurationStylesSkipTheUnusedCommandAndKeepTheirNumbers) {
    const StyleGroup& durations = wl::ui::listdlg::styleGroups()[2];
    EXPECT_FALSE(wl::ui::listdlg::styleCommand(32849).has_value());
    expectChoice(durations.choices[1], {32850, "分単位(&2)\t1440", 2});
    expectChoice(durations.choices[4], {32853, "hh:mm:ss(&5)", 5});
}

// The article lengths are stored as byte counts: 30 is the third choice, 32818 + 2 = 32820. 35
// lies between two choices and gives the first, not the nearest.
TEST(ListStyleChoicesTest, StoredValueWithoutChoiceChecksTheFirst) {
    const StyleGroup& lengths = wl::ui::listdlg::styleGroups()[4];
    EXPECT_EQ(wl::ui::listdlg::checkedCommand(lengths, 30), 32820);
    EXPECT_EQ(wl::ui::listdlg::checkedCommand(lengths, 35), 32818);
}

} // namespace
