// The list window's export command on the offscreen platform: the confirmation, the workbook in the
// working folder read back by openpyxl, the desktop asked to open it, and what the user is told when
// nothing opens it or it cannot be written.
#include "document/replay_document.h"
#include "list/list_row.h"
#include "model/working_folder.h"
#include "support/document_access.h"
#include "support/message_recorder.h"
#include "support/scripted_choices.h"
#include "support/scripted_dialogs.h"
#include "support/settings_sandbox.h"
#include "support/workbook_reader.h"
#include "text/message_ids.h"
#include "ui/base/command_ids.h"
#include "ui/list/list_dlg.h"
#include "ui/list/list_test_replay.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace wl::ui {
namespace {

// Runs the export command of a real list window and compares three traces of it: the messages
// recorded, the paths handed to the desktop, and the .xlsx files on disk. SetUp points the working
// folder root at a temporary directory, rebuilds the replay and shows a window over it. Each test
// then scripts its answers or settings before it runs the command, because the recorded results
// are checked straight afterwards.
class ListExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString why;
        // The skip returns from SetUp at once, and googletest then leaves the test body out, so no
        // test meets a null window.
        if (!test::workbookReaderAvailable(&why))
            GTEST_SKIP() << why.toStdString();
        previousRoot_ = setWorkingFolderRoot(temp_.path());
        ASSERT_TRUE(replay.rebuild(true));
        window = std::make_unique<CListDlg>(replay);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // The root is set through a free function and outlives the fixture, so it is put back here,
    // before temp_ is destroyed and deletes its directory.
    void TearDown() override { setWorkingFolderRoot(previousRoot_); }

    QString workingFolder() const { return temp_.filePath(workingFolderName()); }
    QStringList exportedFiles() const {
        return QDir(workingFolder()).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
    }

    test::SettingsSandbox sandbox;
    test::MessageRecorder recorder;
    test::ScriptedChoices choices;
    test::ScriptedDialogs dialogs;
    ReplayDocument replay;
    // The initialiser also fills the replay with the test data. It must stay below replay, since
    // members are initialised in the order they are declared.
    ReplayState& state = (test::writableState(replay) = test::listTestReplay());
    std::unique_ptr<CListDlg> window;

private:
    QTemporaryDir temp_;
    QString previousRoot_;
};

TEST_F(ListExportTest, ConfirmedExportOpensTheWorkbookOfTheShownList) {
    window->runCommand(cmd::kExport);

    // Exactly one message: an export that succeeds says nothing after the question.
    ASSERT_EQ(recorder.messages.size(), 1);
    EXPECT_EQ(recorder.messages[0].id, msg::kExportListQuestion);
    EXPECT_EQ(recorder.messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr); // the wait cursor is gone again
    ASSERT_EQ(choices.openedPaths.size(), 1);
    const QString path = choices.openedPaths[0];
    EXPECT_EQ(QFileInfo(path).absolutePath(), workingFolder());
    // The opened workbook is the only .xlsx in the folder, so no second copy is left beside it.
    EXPECT_EQ(exportedFiles(), QStringList{QFileInfo(path).fileName()});

    const std::optional<test::WorkbookSeen> seen = test::readWorkbook(path);
    ASSERT_TRUE(seen);
    const ListTable& list = replay.frames().list();
    ASSERT_EQ(seen->rowCount, list.rowCount() + 1);
    ASSERT_EQ(seen->columnCount, 11);
    EXPECT_EQ(seen->rowTexts(0).first(), QStringLiteral("No"));
    EXPECT_EQ(seen->rowTexts(0).last(), QStringLiteral("記事"));
    // Sheet row 0 holds the headings, so list row 0 is compared with sheet row 1, over the first
    // 11 columns.
    for (int r = 0; r < list.rowCount(); ++r)
        EXPECT_EQ(seen->rowTexts(r + 1), list.rowTexts(r).mid(0, 11)) << r;
}

TEST_F(ListExportTest, AnotherStyleChangesTheNextWorkbooksText) {
    const ListTable& list = replay.frames().list();
    window->runCommand(cmd::kExport);
    // Read before the style changes, because the same cell gives the short text afterwards.
    const QString longDate = list.cellText(1, kColArrival);
    window->runCommand(cmd::kDateStyleFirst + 7); // "23:58"
    const QString shortDate = list.cellText(1, kColArrival);
    window->runCommand(cmd::kExport);
    ASSERT_EQ(choices.openedPaths.size(), 2);
    // Both workbooks are read after the second export, so this also shows that the second did not
    // overwrite the first.
    const std::optional<test::WorkbookSeen> before = test::readWorkbook(choices.openedPaths[0]);
    const std::optional<test::WorkbookSeen> after = test::readWorkbook(choices.openedPaths[1]);
    ASSERT_TRUE(before && after);
    EXPECT_EQ(longDate.size(), 19);
    EXPECT_EQ(shortDate.size(), 5);
    EXPECT_EQ(before->rowTexts(2)[kColArrival], longDate);
    EXPECT_EQ(after->rowTexts(2)[kColArrival], shortDate);
}

TEST_F(ListExportTest, NoWritesNothing) {
    recorder.setAnswer(kNo);
    window->runCommand(cmd::kExport);
    EXPECT_EQ(recorder.lastId(), msg::kExportListQuestion);
    EXPECT_TRUE(choices.openedPaths.isEmpty());
    // An absent folder lists as empty too, so this holds whether or not the folder was created.
    EXPECT_TRUE(exportedFiles().isEmpty());
}

TEST_F(ListExportTest, WithoutASpreadsheetProgramTheUserLearnsWhereTheFileIs) {
    choices.desktopOpens = false;
    window->runCommand(cmd::kExport);
    ASSERT_EQ(recorder.messages.size(), 2);
    const MessageRequest& told = recorder.messages[1];
    EXPECT_EQ(told.id, msg::kSpreadsheetNotOpened);
    EXPECT_EQ(told.icon, MessageIcon::Information) << "the workbook was written: a notice, not an error";
    // The path is recorded even when the opening fails, which lets the message be compared with
    // it.
    ASSERT_EQ(choices.openedPaths.size(), 1);
    EXPECT_TRUE(told.detail.startsWith(QDir::toNativeSeparators(choices.openedPaths[0])));
    EXPECT_TRUE(told.fullText().contains(QStringLiteral("上のファイルに出力してあります")));
    EXPECT_TRUE(QFileInfo::exists(choices.openedPaths[0]));
}

TEST_F(ListExportTest, AnUnusableWorkingFolderIsReportedAndNothingOpens) {
    // The root changes after the window was built, so the command has to look it up when it runs.
    // previousRoot_ is untouched, and TearDown still restores the first root.
    setWorkingFolderRoot(QDir::temp().filePath(QStringLiteral("wayloom-no-such-folder/deeper")));
    window->runCommand(cmd::kExport);
    EXPECT_EQ(recorder.lastId(), msg::kWorkingFolderFailed);
    EXPECT_TRUE(choices.openedPaths.isEmpty());
    // Qt stacks override cursors, so null means the failing path has restored each one it set.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace wl::ui
