// The view's "View" popup and the day/night dialog driven as the user drives them: items, check marks
// and greying, the switches and what they mark modified, the day/night dialog (switch, pickers, OK and
// Cancel) and the night colour.
#include "../app/app_test_support.h"
#include "support/fixtures.h"
#include "ui/base/command_ids.h"
#include "ui/frame/document_shell.h"
#include "ui/frame/main_frame.h"
#include "ui/tools/chuuya_dialog.h"
#include "ui/view/replay_view.h"
#include "ui/view/view_commands.h"

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <gtest/gtest.h>

using namespace wl::ui;
using wl::test::AppHarness;

namespace {

// Drives the view's commands against the running application of the base fixture and checks the
// effect in three places: the document's settings, its modified flag and the view's own state.
// Commands go either straight through ViewCommands::run or through the frame's action. Dialog
// answers and picked colours are queued on the harness before the command that uses them. Most
// tests load the sample first and skip when there is none.
class ViewCommandsTest : public wl::test::RunningAppTest {
protected:
    void SetUp() override {
        RunningAppTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the next line could use a frame that was never created.
        if (HasFatalFailure())
            return;
        view = frame->view();
    }
    bool loadSample() {
        if (!importSample())
            return false;
        // The flag is cleared after the import so that a later modified() speaks only for the
        // commands the test runs.
        harness->app->shell()->setModified(false);
        return true;
    }
    // This is a reference into the live state, so a test can also set up a field directly, without
    // running a command.
    wl::ReplaySettings& settings() { return harness->writableState().settings; }
    bool modified() { return harness->app->shell()->isModified(); }

    CQ40517View* view = nullptr;
};

TEST_F(ViewCommandsTest, ThePopupListsItsItemsWithChecksAndGreysWhatIsNotThere) {
    // Starts at -1 so that the 0 expected below proves createMenu itself resets it.
    int chosen = -1;
    std::unique_ptr<QMenu> menu(view->commands().createMenu(view, &chosen));
    EXPECT_EQ(chosen, 0);
    QStringList texts;
    QList<int> enabled, checked;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            texts << QStringLiteral("-");
            continue;
        }
        texts << a->text();
        if (a->isEnabled())
            enabled << a->data().toInt();
        if (a->isChecked())
            checked << a->data().toInt();
    }
    EXPECT_EQ(
        texts.join(QLatin1Char('|')),
        QStringLiteral("メインアイコン追跡表示(&C)|ルートの表示/非表示(&R)|レイヤー名の表示/非表示(&D)|-|"
                       "時刻の表示/非表示(&T)|時刻を定位置(左上)に表示(&F)|-|ルーラの表示/非表示(&U)|"
                       "ルーラを定位置(左下)に表示(&W)|-|昼夜設定(&S)|夜の背景色(&N)|-|"
                       "レイヤー名の表示設定(&P)|レイヤー管理(&L)"));
    // QList compares element by element, so the checked ids must also come in menu order.
    EXPECT_EQ(checked, (QList<int>{32801, 32774, 32800}));
    EXPECT_FALSE(enabled.contains(32794));
    EXPECT_FALSE(enabled.contains(32772));
    EXPECT_TRUE(enabled.contains(32785));
    // The chosen item is reported for the caller to run after the menu closed.
    menu->actions().at(1)->trigger();
    // Separators count as actions too; index 1 is the route item, whose id is 32774.
    EXPECT_EQ(chosen, 32774);
}

TEST_F(ViewCommandsTest, LabelAndTrackingSwitchesAreKeptWithTheDocumentRoutesAreNot) {
    if (!loadSample())
        GTEST_SKIP() << "the build made no sample.txa";
    ViewCommands& commands = view->commands();
    commands.run(cmd::ID_ROUTE_DSP, frame);
    EXPECT_FALSE(view->showRoutes());
    // The route switch lives in the view, so flipping it must leave the document unmodified.
    EXPECT_FALSE(modified());
    commands.run(cmd::kLabels, frame);
    EXPECT_EQ(settings().showLabels, 0);
    EXPECT_TRUE(modified());
    // Cleared again, since the label switch has already set the flag and would hide a tracking
    // switch that fails to.
    harness->app->shell()->setModified(false);
    commands.run(cmd::kTrackMainLayer, frame);
    EXPECT_EQ(settings().trackMainLayer, 0);
    EXPECT_TRUE(modified());
}

TEST_F(ViewCommandsTest, TheDayNightDialogSetsTheSwitchAndTimesOrChangesNothing) {
    if (!loadSample())
        GTEST_SKIP() << "the build made no sample.txa";
    // Night is switched on first so that both halves mean something: Cancel has to leave it on,
    // and OK with the switch off has to end it.
    view->setNight(true);
    // Cancel after changing the times: nothing changes.
    harness->dialogs.answerNext<CChuuyaDlg>([](CChuuyaDlg& d) {
        d.sunriseEdit()->setTime(QTime(5, 0));
        QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
    });
    view->commands().run(cmd::ID_CHUUYA_SET, frame);
    // Times are kept as minutes after midnight: 360 is 06:00, while the 05:00 entered before
    // Cancel would have given 300.
    EXPECT_EQ(settings().sunriseMinutes, 360);
    EXPECT_FALSE(modified());
    EXPECT_TRUE(view->isNight());

    // Switched off: the pickers grey out, the view shows day at once, the document is modified.
    harness->dialogs.answerNext<CChuuyaDlg>([](CChuuyaDlg& d) {
        EXPECT_TRUE(d.enabledBox()->isChecked());
        EXPECT_EQ(d.sunsetEdit()->time(), QTime(17, 0));
        d.sunriseEdit()->setTime(QTime(20, 0, 40));
        d.sunsetEdit()->setTime(QTime(5, 0));
        QTest::mouseClick(d.enabledBox(), Qt::LeftButton);
        EXPECT_FALSE(d.sunriseEdit()->isEnabled());
        EXPECT_FALSE(d.sunsetEdit()->isEnabled());
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    // QAction::trigger does nothing on a disabled action, so the command states are refreshed
    // before the frame's action is used.
    frame->updateCommandUi();
    frame->commandAction(wl::ui::cmd::ID_CHUUYA_SET)->trigger();
    EXPECT_EQ(settings().dayNightEnabled, 0);
    // 20:00:40 becomes 20 * 60 = 1200. Sunrise may be later than sunset: 1200 and 300 are both
    // stored as entered.
    EXPECT_EQ(settings().sunriseMinutes, 1200); // seconds are not kept
    EXPECT_EQ(settings().sunsetMinutes, 300);
    EXPECT_FALSE(view->isNight());
    EXPECT_TRUE(modified());
}

TEST_F(ViewCommandsTest, TheNightColourMarksTheDocumentOnlyWhileColouringIsOn) {
    if (!loadSample())
        GTEST_SKIP() << "the build made no sample.txa";
    settings().dayNightEnabled = 0;
    harness->choices.colours.enqueue(QColor(10, 20, 30));
    view->commands().run(cmd::kNightColour, frame);
    // Red is in the lowest byte, then green, then blue, so (10, 20, 30) is stored as 0x1E140A.
    EXPECT_EQ(settings().areaBackColor, 10 | (20 << 8) | (30 << 16));
    EXPECT_FALSE(modified());
    // Written directly into the settings, so the modified flag checked below can only come from
    // the colour command.
    settings().dayNightEnabled = 1;
    harness->choices.colours.enqueue(QColor(40, 50, 60));
    view->commands().run(cmd::kNightColour, frame);
    EXPECT_EQ(settings().areaBackColor, 40 | (50 << 8) | (60 << 16));
    EXPECT_TRUE(modified());
    // Cancelled: nothing changes.
    view->commands().run(cmd::kNightColour, frame);
    // Both queued colours are used up, so the third run gets none and the second colour has to
    // stay.
    EXPECT_EQ(settings().areaBackColor, 40 | (50 << 8) | (60 << 16));
}

} // namespace
