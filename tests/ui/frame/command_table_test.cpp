// The main frame's command table: availability and check rules over program states, and the look of
// each command.
#include "ui/base/command_ids.h"
#include "ui/frame/command_table.h"

#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace wl::ui;

using namespace wl::ui::cmd;
using wl::ui::CommandContext;

namespace {

// Puts every rule of commandTable() to commandAvailable, commandChecked and the text functions,
// and compares the answers with literal expectations. availableIds collects what one
// CommandContext allows, as if each command had a handler, and the state suite compares that set
// as a whole, so a command wrongly available fails just as a missing one does. A second suite
// fixes the text and picture of chosen ids. The remaining tests mostly walk the whole table, so a
// new rule is checked for uniqueness, non-empty texts and tooltip width without being listed here,
// but it must join the expected sets if it can be available.
std::set<int> availableIds(const CommandContext& context) {
    std::set<int> ids;
    for (const auto& rule : wl::ui::commandTable()) {
        if (wl::ui::commandAvailable(rule, context, true))
            ids.insert(rule.id);
    }
    return ids;
}

struct StateCase {
    const char* name;
    CommandContext context;
    std::set<int> available;
};

// The part of the expected set that does not depend on the state. ID_FILE_SET is left out because
// a load takes it away, and the three path edits because they are never available.
const std::set<int> kAlwaysWithHandler = {ID_BEFORE_FILE,   ID_NEXT_FILE,   ID_HELP_DSP,    ID_KAN_SET,
                                          ID_CAMERA_FOLDER, ID_FOLDER_OPEN, ID_CAMERA_TIME, ID_CAMERA_MES,
                                          ID_FILE_NEW,      ID_FILE_OPEN,   ID_FILE_SAVE,   ID_FILE_SAVE_AS,
                                          ID_APP_ABOUT,     ID_APP_EXIT,    ID_GPS_IMPORT};

// The base arrives by value, so the shared constant stays as it is. An id already in the base is
// ignored by the set.
std::set<int> with(std::set<int> base, std::initializer_list<int> more) {
    base.insert(more);
    return base;
}

class CommandStateTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(CommandStateTest, ExactlyTheRuledCommandsAreAvailable) {
    EXPECT_EQ(availableIds(GetParam().context), GetParam().available);
}

// Sets two fields only; the others keep the defaults of CommandContext.
CommandContext context(bool loaded, bool list) {
    CommandContext c;
    c.loaded = loaded;
    c.listWindowExists = list;
    return c;
}

// All four combinations of loaded and list window. ID_FILE_SET is there only while nothing is
// loaded, ID_LIST_DSP needs both flags, and ID_CHUUYA_SET follows the list window alone, so it
// stays after a new replay. Each case name becomes part of a test name and must be unique, with
// letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(
    States, CommandStateTest,
    ::testing::Values(StateCase{"AtStart", context(false, false), with(kAlwaysWithHandler, {ID_FILE_SET})},
                      StateCase{
                          "LoadedBeforeList", context(true, false),
                          with(kAlwaysWithHandler, {ID_ROUTE_DSP, ID_CHANGE_ICON, ID_SHUTTER, ID_CAMERA_ALL,
                                                    ID_FILE_PRINT_DIRECT, ID_VIDEO_SAVE})},
                      StateCase{"LoadedWithList", context(true, true),
                                with(kAlwaysWithHandler,
                                     {ID_ROUTE_DSP, ID_CHANGE_ICON, ID_SHUTTER, ID_CAMERA_ALL,
                                      ID_FILE_PRINT_DIRECT, ID_VIDEO_SAVE, ID_LIST_DSP, ID_CHUUYA_SET})},
                      StateCase{"NewAfterLoadKeepsList", context(false, true),
                                with(kAlwaysWithHandler, {ID_FILE_SET, ID_CHUUYA_SET})}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST(CommandTableTest, NothingWithoutHandlerAndPathFieldsNeverAvailable) {
    // The state that allows the most commands, 15 + 8 = 23, so a refusal in the first loop can
    // only come from the missing handler.
    const CommandContext loaded = context(true, true);
    for (const auto& rule : wl::ui::commandTable())
        EXPECT_FALSE(wl::ui::commandAvailable(rule, loaded, false)) << rule.symbol;
    // The other way round: even with a handler, the path edits refuse.
    for (int id : {ID_EDIT1, ID_EDIT2, ID_EDIT3})
        EXPECT_FALSE(wl::ui::commandAvailable(*wl::ui::findCommand(id), loaded, true)) << id;
    // An unknown id gives nullptr, so dereferencing the result directly, as above, is only for ids
    // known to be in the table.
    EXPECT_EQ(wl::ui::findCommand(12345), nullptr);
}

TEST(CommandTableTest, CaptureOptionsCarryTheirCheckMarks) {
    CommandContext c;
    const auto& stamp = *wl::ui::findCommand(ID_CAMERA_TIME);
    const auto& confirm = *wl::ui::findCommand(ID_CAMERA_MES);
    EXPECT_TRUE(wl::ui::commandChecked(stamp, c));
    EXPECT_TRUE(wl::ui::commandChecked(confirm, c));
    // Only one flag is cleared, which shows that each check mark reads its own field.
    c.stampTime = false;
    EXPECT_FALSE(wl::ui::commandChecked(stamp, c));
    EXPECT_TRUE(wl::ui::commandChecked(confirm, c));
    // A command that is no option stays unchecked, whatever the context.
    EXPECT_FALSE(wl::ui::commandChecked(*wl::ui::findCommand(ID_ROUTE_DSP), c));
}

TEST(CommandTableTest, PromptSplitsIntoDescriptionAndTooltipTitle) {
    EXPECT_EQ(wl::ui::promptDescription(ID_FILE_SET),
              QStringLiteral("再現の元となる時系列ファイルをセットします"));
    EXPECT_EQ(wl::ui::promptTitle(ID_FILE_SET), QStringLiteral("最初のファイルセット【必須】"));
    EXPECT_EQ(wl::ui::promptTitle(ID_NEXT_FILE), QStringLiteral("次実行ファイルセット（任意）"));
    // Every command of the table has both halves.
    for (const auto& rule : wl::ui::commandTable()) {
        EXPECT_FALSE(wl::ui::promptDescription(rule.id).isEmpty()) << rule.symbol;
        EXPECT_FALSE(wl::ui::promptTitle(rule.id).isEmpty()) << rule.symbol;
    }
}

TEST(CommandTableTest, EveryCommandHasItsOwnIdAndSymbol) {
    std::set<int> ids;
    std::set<std::string> symbols;
    for (const auto& rule : wl::ui::commandTable()) {
        // insert() reports false in second for a duplicate. findCommand is given nothing but the
        // id, so two rules sharing one could not be told apart.
        EXPECT_TRUE(ids.insert(rule.id).second) << rule.id;
        EXPECT_TRUE(symbols.insert(rule.symbol).second) << rule.symbol;
    }
}

struct LookCase {
    // The id also names the test case, so each id can be listed once only.
    int id;
    const char* text;
    bool hasImage;
};

class CommandLookTest : public ::testing::TestWithParam<LookCase> {};

// Menu items show their menu texts; ribbon buttons without one are named by their tooltip titles.
TEST_P(CommandLookTest, ActionShowsItsTextAndPicture) {
    const wl::ui::CommandRule* rule = wl::ui::findCommand(GetParam().id);
    // A fatal check, because the lines below dereference the rule.
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->element, wl::ui::Element::Action);
    EXPECT_EQ(wl::ui::commandText(*rule), QString::fromUtf8(GetParam().text));
    // Only the presence of a picture is compared, not which picture it is.
    EXPECT_EQ(rule->image.has_value(), GetParam().hasImage);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandLookTest,
    ::testing::Values(LookCase{ID_FILE_NEW, "新規作成(&N)", true},
                      LookCase{ID_FILE_SAVE_AS, "名前を付けて保存(&A)...", true},
                      LookCase{ID_KAN_SET, "環境設定(&K)", true}, LookCase{ID_APP_EXIT, "終了(&X)", true},
                      LookCase{ID_CAMERA_ALL, "全体を対象に撮影(&A)", true},
                      LookCase{ID_FOLDER_OPEN, "保存場所を開く(&O)", true},
                      LookCase{ID_VIDEO_SAVE, "動画として保存(&V)...", false},
                      LookCase{ID_CAMERA_TIME, "時刻をセットする(&T)", false},
                      LookCase{ID_CAMERA_MES, "撮影前に確認する(&M)", false},
                      LookCase{ID_SHUTTER, "現在表示している部分を撮影", true},
                      LookCase{ID_FILE_SET, "最初のファイルセット【必須】", true},
                      LookCase{ID_FILE_PRINT_DIRECT, "印刷", true}, LookCase{ID_HELP_DSP, "ヘルプ", true}),
    [](const ::testing::TestParamInfo<LookCase>& info) { return std::to_string(info.param.id); });

TEST(CommandTableTest, OnlyTheThreeEditsArePathFieldsAndEveryTextIsThere) {
    std::set<int> pathFields;
    for (const auto& rule : wl::ui::commandTable()) {
        if (rule.element == wl::ui::Element::PathField) {
            pathFields.insert(rule.id);
            EXPECT_FALSE(rule.image.has_value()) << rule.symbol;
        }
        // Checked for path fields too, not just for actions.
        EXPECT_FALSE(wl::ui::commandText(rule).isEmpty()) << rule.symbol;
    }
    // Comparing the whole set also catches a fourth path field, which the loop alone would accept.
    EXPECT_EQ(pathFields, (std::set<int>{ID_EDIT1, ID_EDIT2, ID_EDIT3}));
}

TEST(CommandTableTest, ToolTipIsTheTitleInBoldOverTheDescription) {
    // Only the title sits in the white-space:pre block; the description follows it outside and may
    // still wrap.
    EXPECT_EQ(wl::ui::commandToolTip(ID_ROUTE_DSP),
              QStringLiteral(
                  "<div style=\"white-space:pre\"><b>ルート表示</b></div>ルートの表示/非表示を切替えます"));
}

// A tooltip is a word-wrapping label sized to its own size hint: at that width every title stays on
// one line ("最初のファイルセット【必須】" once broke before "須】").
TEST(CommandTableTest, ToolTipTitlesAreNeverBroken) {
    for (const wl::ui::CommandRule& rule : wl::ui::commandTable()) {
        const QString title = wl::ui::promptTitle(rule.id);
        if (title.isEmpty())
            continue;
        SCOPED_TRACE(rule.symbol);
        QLabel tip(wl::ui::commandToolTip(rule.id));
        tip.setWordWrap(true);
        // The label is never shown; its size hint is computed from the text and the wrap setting
        // alone.
        tip.resize(tip.sizeHint());
        QTextDocument laidOut;
        laidOut.setDefaultFont(tip.font());
        laidOut.setHtml(tip.text());
        laidOut.setTextWidth(tip.contentsRect().width());
        // A QTextDocument has a margin of 4 by default, which would take 8 from the line width and
        // make the title look too wide for the label.
        laidOut.setDocumentMargin(0);
        laidOut.size(); // lays the document out
        // The title's div is the first block and the description a later one, so the line count
        // concerns the title only.
        const QTextLayout* titleLayout = laidOut.firstBlock().layout();
        ASSERT_NE(titleLayout, nullptr);
        EXPECT_EQ(titleLayout->lineCount(), 1);
        QFont bold = tip.font();
        bold.setBold(true);
        // The line count is not enough: text under white-space:pre stays on one line even when the
        // label is too narrow. Measuring the title in the bold font shows that it also fits.
        EXPECT_LE(QFontMetrics(bold).horizontalAdvance(title), tip.contentsRect().width());
    }
}

} // namespace
