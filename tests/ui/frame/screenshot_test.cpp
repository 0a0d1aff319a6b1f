// Pictures of the running program for a person to look at: run by hand with
//   WAYLOOM_SCREENSHOT_DIR=/some/folder xvfb-run ui_tests --gtest_also_run_disabled_tests
//       --gtest_filter='*Screenshots*'
// It drives the real start-up on the bundled sample and saves the main window at several frames and
// zooms, the sample chooser, the application menu, the capture drop-down and the information popup;
// a second test saves the environment dialog, the About box and the help window on the manual.
#include "../app/app_test_support.h"
#include "support/fixtures.h"
#include "ui/app/demo_dlg.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/my_ribbon_bar.h"
#include "ui/help/help_dlg.h"
#include "ui/list/list_dlg.h"
#include "ui/tools/about_dialog.h"
#include "ui/tools/kanset_dialog.h"
#include "ui/underbar/info_dialog.h"
#include "ui/view/replay_view.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace wl::ui;

using wl::test::AppHarness;

namespace {

// Opens the program's real windows, lets each one finish painting and saves it as a numbered PNG
// in the folder named by the environment variable. settle() runs the event loop for five waits of
// 20 ms, about 100 ms, between showing or changing a window and grabbing it. The first test keeps
// one running program from start to end, so its steps build on each other: frames and zooms, then
// the menus, the information popup and the new replay. The second builds its dialogs directly,
// with no program behind them.
void settle() {
    for (int i = 0; i < 5; ++i)
        QTest::qWait(20);
}

TEST(MainFrameScreenshots, DISABLED_SampleReplayAtSeveralFramesAndZooms) {
    const QString out = qEnvironmentVariable("WAYLOOM_SCREENSHOT_DIR");
    const QString sample = wl::test::bundledSample();
    if (out.isEmpty() || sample.isEmpty())
        GTEST_SKIP() << "needs WAYLOOM_SCREENSHOT_DIR and the built sample";
    // Missing parent folders are made too, and a folder that is already there is fine, so a second
    // run writes over the pictures of the first.
    QDir().mkpath(out);
    const QDir dir(out);
    AppHarness::setStartup(0, 1);
    AppHarness harness;
    ASSERT_TRUE(QFile::copy(sample, harness.folder.filePath(QStringLiteral("sample.txa"))));
    // Queued before initInstance(), because the chooser opens during start-up. The picture is
    // taken before the click, which makes the choice.
    harness.dialogs.answerNext<CDemoDlg>([&dir](CDemoDlg& d) {
        settle();
        d.grab().save(dir.filePath(QStringLiteral("01-chooser.png")));
        QTest::mouseClick(d.control(CDemoDlg::IDC_TXA), Qt::LeftButton);
    });
    ASSERT_TRUE(harness.app->initInstance({}));
    CMainFrame* frame = harness.app->mainFrame();
    frame->resize(1280, 800);
    frame->move(0, 0);
    settle();
    const auto& state = harness.state();
    const int total = state.settings.totalFrames;
    // Frames count from 0, so the last is total - 1: with 1200 frames the shots would be 0, 400,
    // 800 and 1199.
    const struct {
        const char* name;
        int frame;
        float zoom;
    } shots[] = {{"02-frame-first-zoom100.png", 0, 1.0f},
                 {"03-frame-third-zoom100.png", total / 3, 1.0f},
                 {"04-frame-twothirds-zoom50.png", 2 * total / 3, 0.5f},
                 {"05-frame-last-zoom200.png", total - 1, 2.0f}};
    for (const auto& shot : shots) {
        harness.app->replay().setShownFrame(shot.frame);
        frame->view()->setZoom(shot.zoom, false, true);
        frame->view()->updateFrame(true);
        settle();
        frame->grab().save(dir.filePath(QString::fromLatin1(shot.name)));
    }
    // Without a list window picture 06 is left out and the later numbers stay as they are.
    if (frame->listDialog())
        frame->listDialog()->grab().save(dir.filePath(QStringLiteral("06-list.png")));
    QMenu* menu = frame->ribbonBar()->applicationMenu();
    // popup() returns at once, where exec() would hold the test here until the menu was closed.
    menu->popup(frame->mapToGlobal(QPoint(0, 48)));
    settle();
    menu->grab().save(dir.filePath(QStringLiteral("07-application-menu.png")));
    menu->hide();
    QMenu* capture = frame->ribbonBar()->captureMenu();
    capture->popup(frame->mapToGlobal(QPoint(60, 60)));
    settle();
    capture->grab().save(dir.filePath(QStringLiteral("08-capture-menu.png")));
    capture->hide();
    // Filled by position, so the values must stay in the order of the fields.
    CInfoDlg::Snapshot snapshot{true,
                                total,
                                state.settings.shownFrame,
                                state.settings.secondsPerFrame,
                                harness.frames().maxIconCount(),
                                harness.frames().maxIconFrame()};
    CInfoDlg info(snapshot, 100, QRect(0, 700, 1280, 100), frame);
    info.show();
    settle();
    info.grab().save(dir.filePath(QStringLiteral("09-info-popup.png")));
    info.reject();
    // A new replay: the guide comes back.
    frame->commandAction(57600)->trigger();
    settle();
    frame->grab().save(dir.filePath(QStringLiteral("10-after-new.png")));
    // resize() does not go below a widget's minimum size, so each side becomes the larger of this
    // request and the minimum.
    frame->resize(400, 300);
    settle();
    frame->grab().save(dir.filePath(QStringLiteral("11-minimum-size.png")));
}

TEST(MainFrameScreenshots, DISABLED_SettingsAboutAndHelpWindows) {
    const QString out = qEnvironmentVariable("WAYLOOM_SCREENSHOT_DIR");
    const QString manual = wl::test::bundledManual();
    if (out.isEmpty() || manual.isEmpty())
        GTEST_SKIP() << "needs WAYLOOM_SCREENSHOT_DIR and the built manual";
    QDir().mkpath(out);
    const QDir dir(out);
    // Some switches on and some off, so that one picture shows both states.
    CKansetDlg settings(wl::EnvironmentSwitches{true, false, true, true, false, true});
    settings.show();
    settle();
    settings.grab().save(dir.filePath(QStringLiteral("20-environment.png")));
    CAboutDlg about;
    about.show();
    settle();
    about.grab().save(dir.filePath(QStringLiteral("21-about.png")));
    CHelpDlg help(manual);
    help.resize(1100, 800);
    help.show();
    settle();
    help.grab().save(dir.filePath(QStringLiteral("22-help-first-page.png")));
    // The text is put in the field so that the picture shows it; the search itself is started by
    // the call to find().
    help.searchField()->setText(QStringLiteral("表計算ソフト"));
    help.find(help.searchField()->text());
    settle();
    help.grab().save(dir.filePath(QStringLiteral("23-help-search.png")));
}

} // namespace
