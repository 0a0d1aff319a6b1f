// Availability and check rules of the main frame's commands, over program states.
#include "ui/frame/command_ids.h"
#include "ui/frame/command_table.h"

#include <gtest/gtest.h>
#include <set>

using namespace wl::cmd;
using wl::ui::CommandContext;

namespace {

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

const std::set<int> kAlwaysWithHandler = {ID_BEFORE_FILE,   ID_NEXT_FILE,   ID_HELP_DSP,    ID_KAN_SET,
                                          ID_CAMERA_FOLDER, ID_FOLDER_OPEN, ID_CAMERA_TIME, ID_CAMERA_MES,
                                          ID_FILE_NEW,      ID_APP_ABOUT,   ID_APP_EXIT};

std::set<int> with(std::set<int> base, std::initializer_list<int> more) {
    base.insert(more);
    return base;
}

class CommandStateTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(CommandStateTest, ExactlyTheRuledCommandsAreAvailable) {
    EXPECT_EQ(availableIds(GetParam().context), GetParam().available);
}

CommandContext context(bool loaded, bool list, bool documents) {
    CommandContext c;
    c.loaded = loaded;
    c.listWindowExists = list;
    c.documentsOpen = documents;
    c.documentsSave = documents;
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    States, CommandStateTest,
    ::testing::Values(
        StateCase{"AtStart", context(false, false, false), with(kAlwaysWithHandler, {ID_FILE_SET})},
        StateCase{"LoadedBeforeList", context(true, false, false),
                  with(kAlwaysWithHandler, {ID_ROUTE_DSP, ID_CHANGE_ICON, ID_SHUTTER, ID_CAMERA_ALL})},
        StateCase{"LoadedWithList", context(true, true, false),
                  with(kAlwaysWithHandler, {ID_ROUTE_DSP, ID_CHANGE_ICON, ID_SHUTTER, ID_CAMERA_ALL,
                                            ID_LIST_DSP, ID_CHUUYA_SET})},
        StateCase{"NewAfterLoadKeepsList", context(false, true, false),
                  with(kAlwaysWithHandler, {ID_FILE_SET, ID_CHUUYA_SET})},
        StateCase{"DocumentsPluggedIn", context(false, false, true),
                  with(kAlwaysWithHandler, {ID_FILE_SET, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS})}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST(CommandTableTest, NothingWithoutHandlerAndPathFieldsNeverAvailable) {
    const CommandContext loaded = context(true, true, true);
    for (const auto& rule : wl::ui::commandTable())
        EXPECT_FALSE(wl::ui::commandAvailable(rule, loaded, false)) << rule.symbol;
    for (int id : {ID_EDIT1, ID_EDIT2, ID_EDIT3, ID_FILE_PRINT_DIRECT})
        EXPECT_FALSE(wl::ui::commandAvailable(*wl::ui::findCommand(id), loaded, true)) << id;
    EXPECT_EQ(wl::ui::findCommand(12345), nullptr);
}

TEST(CommandTableTest, CaptureOptionsCarryTheirCheckMarks) {
    CommandContext c;
    const auto& stamp = *wl::ui::findCommand(ID_CAMERA_TIME);
    const auto& confirm = *wl::ui::findCommand(ID_CAMERA_MES);
    EXPECT_TRUE(wl::ui::commandChecked(stamp, c));
    EXPECT_TRUE(wl::ui::commandChecked(confirm, c));
    c.stampTime = false;
    EXPECT_FALSE(wl::ui::commandChecked(stamp, c));
    EXPECT_TRUE(wl::ui::commandChecked(confirm, c));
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

} // namespace
