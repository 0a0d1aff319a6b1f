// The frame's environment, help and About commands as the user runs them from the ribbon's menu: the
// environment dialog opened with the stored switches and applied on OK only, the manual from the
// program's folder, and the About box.
#include "../app/app_test_support.h"
#include "document/replay_document.h"
#include "settings/settings_store.h"
#include "support/fixtures.h"
#include "support/settings_sandbox.h"
#include "text/message_ids.h"
#include "ui/base/command_ids.h"
#include "ui/frame/document_shell.h"
#include "ui/frame/main_frame.h"
#include "ui/help/help_dlg.h"
#include "ui/tools/about_dialog.h"
#include "ui/tools/kanset_dialog.h"
#include "ui/view/replay_view.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wl::ui;
using namespace wl::ui::cmd;
using wl::test::AppHarness;

namespace {

namespace s = wl::settings;

// Runs the commands against a whole application that AppHarness builds anew for each test. A test
// first queues its answer with answerNext and then calls trigger, because the callback acts inside
// the dialog while the command is still running. Once trigger returns, the test reads the places
// an answer can reach: the stored settings, the replay's own settings, the view and the modified
// flag. SetUp leaves that flag cleared, so a later change of it comes from the command under test.
class FrameCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fresh account, started without the sample chooser; the chooser is then asked for again
        // (as its own check box does), so that the dialog has a stored DemoDsp to show.
        AppHarness::setStartup(0, 0);
        harness = std::make_unique<AppHarness>();
        // Fatal, because mainFrame() is of use only after a successful start.
        ASSERT_TRUE(harness->app->initInstance({}));
        s::writeInt(QStringLiteral("KanSet"), QStringLiteral("DemoDsp"), 1);
        frame = harness->app->mainFrame();
        harness->app->replay().setModified(false);
    }
    // Ends the application while the settings sandbox, a member of the fixture, still exists. The
    // frame pointer must not be used after this.
    void TearDown() override { harness.reset(); }

    void trigger(int id) {
        // The enabled state is as old as the last refresh, so it is renewed before it is read. A
        // failed ASSERT leaves only this helper; the test body goes on.
        frame->updateCommandUi();
        ASSERT_TRUE(frame->commandAction(id)->isEnabled()) << id;
        frame->commandAction(id)->trigger();
    }
    const wl::ReplaySettings& replay() const { return harness->app->replay().state().settings; }

    // Declared before the harness, so it is destroyed after it.
    wl::test::SettingsSandbox sandbox;
    std::unique_ptr<AppHarness> harness;
    CMainFrame* frame = nullptr;
};

TEST_F(FrameCommandsTest, EnvironmentDialogOpensWithTheStoredSwitchesAndAppliesThemOnOk) {
    // The guide has to be on at first, or its being off at the end would prove nothing.
    ASSERT_TRUE(frame->view()->showGuide());
    harness->dialogs.answerNext<CKansetDlg>([](CKansetDlg& dialog) {
        // DemoDsp was written as 1; PicZoom never: the dialog shows it unticked.
        EXPECT_FALSE(dialog.box(CKansetDlg::kIdcFirstOpen)->isChecked());
        EXPECT_TRUE(dialog.box(CKansetDlg::kIdcDemoDisplay)->isChecked());
        EXPECT_TRUE(dialog.box(CKansetDlg::kIdcGuideDisplay)->isChecked());
        EXPECT_TRUE(dialog.box(CKansetDlg::kIdcFreeSlips)->isChecked());
        EXPECT_TRUE(dialog.box(CKansetDlg::kIdcLinkedSlips)->isChecked());
        EXPECT_FALSE(dialog.box(CKansetDlg::kIdcPreviewButton)->isChecked());
        // Three boxes are flipped and three left alone: the first goes from off to on, the guide
        // and the free slips from on to off. The values read after OK must show exactly these
        // changes.
        dialog.box(CKansetDlg::kIdcFirstOpen)->click();
        dialog.box(CKansetDlg::kIdcGuideDisplay)->click();
        dialog.box(CKansetDlg::kIdcFreeSlips)->click();
        dialog.okButton()->click();
    });
    trigger(ID_KAN_SET);

    EXPECT_EQ(s::readInt(s::kFirstOpen), 1);
    EXPECT_EQ(s::readInt(s::kDemoDsp), 1);
    EXPECT_EQ(s::readInt(s::kGuideDsp), 0);
    // OK stores a box as it is shown. PicZoom was unticked and becomes 0, although it reads as 1
    // while it has never been written.
    EXPECT_EQ(s::readInt(s::kPicZoom), 0);
    EXPECT_FALSE(frame->view()->showGuide());
    // The slip switches belong to the replay, not to the stored settings, which is why the replay
    // counts as modified.
    EXPECT_EQ(replay().showFreeSlips, 0);
    EXPECT_EQ(replay().showLinkedSlips, 1);
    EXPECT_TRUE(harness->app->shell()->isModified());

    // Opened again, it shows what was confirmed.
    harness->dialogs.answerNext<CKansetDlg>([](CKansetDlg& dialog) {
        EXPECT_TRUE(dialog.box(CKansetDlg::kIdcFirstOpen)->isChecked());
        EXPECT_FALSE(dialog.box(CKansetDlg::kIdcGuideDisplay)->isChecked());
        EXPECT_FALSE(dialog.box(CKansetDlg::kIdcFreeSlips)->isChecked());
        dialog.cancelButton()->click();
    });
    trigger(ID_KAN_SET);
}

TEST_F(FrameCommandsTest, CancelAfterTickingChangesNothing) {
    harness->dialogs.answerNext<CKansetDlg>([](CKansetDlg& dialog) {
        // The boxes cover both targets, the stored settings and, with the linked slips, the
        // replay.
        for (int id : {CKansetDlg::kIdcFirstOpen, CKansetDlg::kIdcGuideDisplay, CKansetDlg::kIdcLinkedSlips,
                       CKansetDlg::kIdcPreviewButton})
            dialog.box(id)->click();
        dialog.cancelButton()->click();
    });
    trigger(ID_KAN_SET);
    EXPECT_EQ(s::readInt(s::kFirstOpen), 0);
    EXPECT_EQ(s::readInt(s::kGuideDsp), 1);
    EXPECT_EQ(s::readInt(s::kPicZoom), 1); // still never written
    EXPECT_TRUE(frame->view()->showGuide());
    EXPECT_EQ(replay().showLinkedSlips, 1);
    EXPECT_FALSE(harness->app->shell()->isModified());
}

// OK does not compare old with new: the replay is marked modified even when no box was touched.
TEST_F(FrameCommandsTest, ConfirmingUnchangedStillModifiesTheReplay) {
    harness->dialogs.answerNext<CKansetDlg>([](CKansetDlg& dialog) { dialog.okButton()->click(); });
    trigger(ID_KAN_SET);
    EXPECT_TRUE(harness->app->shell()->isModified());
    EXPECT_EQ(s::readInt(s::kPicZoom), 0);
}

TEST_F(FrameCommandsTest, HelpLooksInTheProgramsFolder) {
    // The harness's program folder holds no manual.
    trigger(ID_HELP_DSP);
    EXPECT_EQ(harness->messages.lastId(), wl::msg::kManualMissing);
    // Only the message appears; no help dialog is opened for a missing manual.
    EXPECT_EQ(harness->dialogs.opened(), 0);

    const QString manual = wl::test::bundledManual();
    // The missing-manual half has already been checked by now, so only the second half is skipped.
    if (manual.isEmpty())
        GTEST_SKIP() << "the build made no Manual.pdf";
    // The harness's folder plays the program's folder. QFile::copy never overwrites, so this also
    // needs the folder to be without a manual.
    ASSERT_TRUE(QFile::copy(manual, harness->folder.filePath(QStringLiteral("Manual.pdf"))));
    // Drops the message of the first attempt, so that an empty list at the end speaks for the
    // second one.
    harness->messages.clear();
    // Stays false if the dialog never opens, so the check below catches that as well as a dialog
    // that is not ready.
    bool shown = false;
    harness->dialogs.answerNext<CHelpDlg>([&](CHelpDlg& help) {
        shown = help.ready();
        help.accept();
    });
    trigger(ID_HELP_DSP);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(harness->messages.empty());
}

TEST_F(FrameCommandsTest, AboutShowsTheVersionHistory) {
    harness->dialogs.answerNext<CAboutDlg>([](CAboutDlg& about) {
        // Only the beginning is compared; the rest of the history may change freely.
        EXPECT_TRUE(about.historyEdit()->toPlainText().startsWith(QStringLiteral("Ver. 1.02")));
        about.okButton()->click();
    });
    trigger(ID_APP_ABOUT);
    // Proves that the callback ran; without a dialog the expectation inside it would never have
    // been evaluated.
    EXPECT_EQ(harness->dialogs.opened(), 1);
}

} // namespace
