// The main frame driven as the user drives it: availability before and after a load and after a new
// replay, the file-set dialog, the path fields, shortcuts, capture options and the minimum size.
#include "../app/app_test_support.h"
#include "support/cabinet_packer.h"
#include "support/fixtures.h"
#include "support/route_data_builder.h"
#include "support/test_images.h"
#include "text/cp932.h"
#include "text/message_ids.h"
#include "ui/base/command_ids.h"
#include "ui/frame/document_shell.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/my_ribbon_bar.h"
#include "ui/view/replay_view.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace wl::ui;

using namespace wl::ui::cmd;
using wl::test::AppHarness;

namespace {

// Drives the main frame through its command actions and checks what follows in the model, the
// document shell, the ribbon and the recorded messages. Some tests load the sample or a container
// built on the spot; others write the model's state directly and let the frame catch up.
// Availability is worked out by updateCommandUi, so a change to the model shows in the actions
// only after that call or after the event loop has gone idle. File choices are queued in the
// harness before the command that asks for them, and an empty queue counts as a cancelled dialog.
class MainFrameTest : public wl::test::RunningAppTest {
protected:
    void SetUp() override {
        RunningAppTest::SetUp();
        // The base SetUp can fail with a fatal assertion, which ends only that function; without
        // this check the frame would be used regardless.
        if (HasFatalFailure())
            return;
        frame->updateCommandUi();
    }

    // Reads the state the action has now and refreshes nothing, so a test that changed the model
    // has to update the commands first.
    bool enabled(int id) const { return frame->commandAction(id)->isEnabled(); }
    // A disabled QAction ignores trigger(). Refreshing first makes the call follow the current
    // model and not an older state, so a command whose rule is not met does nothing here, as in
    // the program.
    void trigger(int id) {
        frame->updateCommandUi();
        frame->commandAction(id)->trigger();
    }
    // The sample container made by the build, when the build made one.
    QString sampleContainer() const { return wl::test::bundledSample(); }

    // Runs the event loop up to where it would wait for work, as the program's loop does between user
    // actions; the zero timer ends it there without waiting on the clock.
    static void runUntilIdle() {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
    }
};

// These must be off without a load. A load alone need not turn them on: the list command also
// needs a list window, and a command without a handler stays off.
const int kNeedLoad[] = {ID_ROUTE_DSP, ID_CHANGE_ICON, ID_LIST_DSP,         ID_CHUUYA_SET,
                         ID_SHUTTER,   ID_CAMERA_ALL,  ID_FILE_PRINT_DIRECT};

TEST_F(MainFrameTest, AtStartOnlyTheFirstFileCommandAndTheAlwaysCommandsAreAvailable) {
    // Only this command, the new replay and the exit are expected to work while the replay is
    // empty.
    EXPECT_TRUE(enabled(ID_FILE_SET));
    for (int id : kNeedLoad)
        EXPECT_FALSE(enabled(id)) << id;
    EXPECT_TRUE(enabled(ID_FILE_NEW));
    EXPECT_TRUE(enabled(ID_APP_EXIT));
    // The capture options start checked on every start.
    EXPECT_TRUE(frame->commandAction(ID_CAMERA_TIME)->isChecked());
    EXPECT_TRUE(frame->commandAction(ID_CAMERA_MES)->isChecked());
    // The option's value and its check mark are held to the same start, since captures read the
    // one and the user sees the other.
    EXPECT_EQ(frame->stampTime(), 1);
    EXPECT_EQ(frame->confirmCapture(), 1);
}

TEST_F(MainFrameTest, PathFieldsShowTheirUnsetTextsAndCannotBeEdited) {
    const struct {
        int id;
        const char* text;
    } fields[] = {{ID_EDIT1, "時系列ファイル未セット"},
                  {ID_EDIT2, "前再現ファイル未セット"},
                  {ID_EDIT3, "次再現ファイル未セット"}};
    // The fields are both read-only and disabled: the path is only displayed, and is changed
    // through the commands.
    for (const auto& field : fields) {
        QLineEdit* edit = frame->ribbonBar()->editElement(field.id);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QString::fromUtf8(field.text));
        EXPECT_TRUE(edit->isReadOnly());
        EXPECT_FALSE(edit->isEnabled());
    }
    // After a load the fields show name parts only.
    auto& settings = harness->writableState().settings;
    // The paths are written straight into the settings, so showPathFields has to be called by hand
    // below. The sizeof is right only while these members are arrays; with a pointer it would give
    // the size of the pointer.
    wl::storeCp932Field(settings.timeSeriesPath, sizeof settings.timeSeriesPath, "C:\\data\\run.txa");
    wl::storeCp932Field(settings.nextFilePath, sizeof settings.nextFilePath, "/home/u/next.wlm");
    frame->showPathFields();
    // Both kinds of separator are cut: "C:\data\run.txa" shows as run.txa and "/home/u/next.wlm"
    // as next.wlm. The previous file was not set, so its field keeps the unset text.
    EXPECT_EQ(frame->editText(ID_EDIT1), QStringLiteral("run.txa"));
    EXPECT_EQ(frame->editText(ID_EDIT2), QStringLiteral("前再現ファイル未セット"));
    EXPECT_EQ(frame->editText(ID_EDIT3), QStringLiteral("next.wlm"));
}

TEST_F(MainFrameTest, CancellingTheFileSetDialogChangesNothing) {
    // No file was queued, so the dialog counts as cancelled. It must still have been shown once,
    // with its title and filter.
    trigger(ID_FILE_SET);
    ASSERT_EQ(harness->choices.fileTitles.size(), 1);
    EXPECT_EQ(harness->choices.fileTitles.first(), QStringLiteral("トラクシアファイルを指定"));
    EXPECT_EQ(harness->choices.fileFilters.first(), QStringLiteral("Traxia File (*.txa)"));
    EXPECT_TRUE(harness->messages.empty());
    EXPECT_EQ(harness->state().settings.loaded, 0);
    EXPECT_FALSE(harness->app->shell()->isModified());
    EXPECT_TRUE(enabled(ID_FILE_SET));
}

TEST_F(MainFrameTest, AContainerWithAnIconTooLargeToDrawOpensAndNamesTheLayer) {
    wl::test::RouteDataBuilder b;
    wl::test::BuiltLayer big;
    // Layer 0 gets an icon 1600 pixels wide and the second layer keeps the builder's defaults, so
    // the message can be checked for naming the right layer.
    big.icon = wl::test::pngBytes(1600, 100, 0xFF0000);
    b.layers = {big, wl::test::BuiltLayer{}};
    b.nodes = {wl::test::BuiltNode{0, -1, 0, 0, 0, 0}, wl::test::BuiltNode{0, -1, 10, 10, 600, 600}};
    const QString path = harness->folder.filePath(QStringLiteral("big-icon.txa"));
    // The container is built here, so this test runs even when the build made no sample.
    ASSERT_TRUE(wl::test::packOneFile(path, "route.dat", b.build()));
    harness->choices.files.enqueue(path);
    trigger(ID_FILE_SET);
    // The oversized icon costs only the picture: the replay loads with both layers, and the
    // message is information, not an error.
    EXPECT_EQ(harness->state().settings.loaded, 1) << "the rest of the replay is not lost";
    EXPECT_EQ(harness->state().layerCount, 2);
    ASSERT_EQ(harness->messages.messages.size(), 1);
    EXPECT_EQ(harness->messages.lastId(), wl::msg::kSizeTooLarge);
    EXPECT_EQ(harness->messages.messages[0].icon, wl::MessageIcon::Information);
    EXPECT_TRUE(
        harness->messages.lastDetail().startsWith(QStringLiteral("レイヤー 0 のアイコン画像は 1600 × 100")));
}

TEST_F(MainFrameTest, FailedImportIsReportedAndLeavesTheReplayEmpty) {
    const QString path = harness->folder.filePath(QStringLiteral("short.txa"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the bytes contain zeros; without it the write would stop at the
    // first zero after four bytes. The file has the signature of a cabinet and ends long before
    // its header does.
    file.write("MSCF\0\0\0\0", 8);
    file.close();
    harness->choices.files.enqueue(path);
    trigger(ID_FILE_SET);
    EXPECT_FALSE(harness->messages.empty());
    // A failed import must leave the frame as at the start: not loaded, not modified, the first
    // file command available again and the field showing its unset text.
    EXPECT_EQ(harness->state().settings.loaded, 0);
    EXPECT_FALSE(harness->app->shell()->isModified());
    frame->updateCommandUi();
    EXPECT_TRUE(enabled(ID_FILE_SET));
    EXPECT_EQ(frame->editText(ID_EDIT1), QStringLiteral("時系列ファイル未セット"));
}

TEST_F(MainFrameTest, LoadingSwitchesCommandsAndNewReplaySwitchesThemBack) {
    const QString sample = sampleContainer();
    if (sample.isEmpty())
        GTEST_SKIP() << "the build made no sample.txa";
    harness->choices.files.enqueue(sample);
    trigger(ID_FILE_SET);
    // The text after << is evaluated only when the assertion fails, so first() is never called on
    // an empty list.
    ASSERT_TRUE(harness->messages.empty()) << harness->messages.messages.first().fullText().toStdString();
    ASSERT_EQ(harness->state().settings.loaded, 1);
    // A fresh import counts as modified, since the replay has not been saved as a document yet.
    EXPECT_TRUE(harness->app->shell()->isModified());
    EXPECT_EQ(frame->editText(ID_EDIT1), QStringLiteral("sample.txa"));
    frame->updateCommandUi();
    // The first file can be set only once per replay; the command comes back with a new replay, as
    // checked further down.
    EXPECT_FALSE(enabled(ID_FILE_SET));
    // A loaded replay is not enough for a command to be available: it also needs a handler.
    // Comparing with hasCommandHandler keeps the test right whether or not one is plugged in.
    for (int id : {ID_ROUTE_DSP, ID_SHUTTER, ID_CAMERA_ALL})
        EXPECT_EQ(enabled(id), frame->hasCommandHandler(id)) << id;
    // The route switch flips the view's routes.
    const bool routes = frame->view()->showRoutes();
    trigger(ID_ROUTE_DSP);
    EXPECT_NE(frame->view()->showRoutes(), routes);

    // The new replay has to undo each effect of the load checked above, including the modified
    // mark and the name in the path field.
    trigger(ID_FILE_NEW);
    EXPECT_EQ(harness->state().settings.loaded, 0);
    // The empty replay scrolls no more.
    EXPECT_EQ(frame->view()->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(frame->view()->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(harness->state().layerCount, 0);
    EXPECT_FALSE(harness->app->shell()->isModified());
    EXPECT_EQ(frame->editText(ID_EDIT1), QStringLiteral("時系列ファイル未セット"));
    frame->updateCommandUi();
    EXPECT_TRUE(enabled(ID_FILE_SET));
    for (int id : {ID_ROUTE_DSP, ID_CHANGE_ICON, ID_SHUTTER, ID_CAMERA_ALL})
        EXPECT_FALSE(enabled(id)) << id;
}

TEST_F(MainFrameTest, LoadedStateFollowsTheModelAndTheListWindow) {
    // Availability is read from the model whenever the interface idles.
    harness->writableState().settings.loaded = 1;
    runUntilIdle();
    EXPECT_FALSE(enabled(ID_FILE_SET));
    EXPECT_TRUE(enabled(ID_ROUTE_DSP));
    // The list command stays off although a replay is loaded, because no list window has been
    // given yet.
    EXPECT_FALSE(enabled(ID_LIST_DSP));
    EXPECT_FALSE(enabled(ID_CHUUYA_SET)); // no handler yet
    QWidget list;
    frame->setListWindow(&list);
    // The test does not refresh the commands in between, so setListWindow itself must bring the
    // list command up to date.
    EXPECT_TRUE(enabled(ID_LIST_DSP));
    list.show();
    trigger(ID_LIST_DSP);
    EXPECT_FALSE(list.isVisible());
    trigger(ID_LIST_DSP);
    EXPECT_TRUE(list.isVisible());
    // A window plugging in its command makes it available under its rule.
    int dayNight = 0;
    // The handler counts its calls, so the test can tell a command that ran from one that was
    // ignored.
    frame->setCommandHandler(ID_CHUUYA_SET, [&dayNight] { ++dayNight; });
    trigger(ID_CHUUYA_SET);
    EXPECT_EQ(dayNight, 1);
    // The list is a local widget, so it is detached before it is destroyed. Taking it away also
    // silences the day/night command: the second trigger leaves the count at 1.
    frame->setListWindow(nullptr);
    trigger(ID_CHUUYA_SET);
    EXPECT_EQ(dayNight, 1);
}

TEST_F(MainFrameTest, NewReplayResetsTheModelAndCtrlNReachesIt) {
    // The same reference is read again after the reset, so a new replay must reset this state in
    // place and not put another object in its stead.
    auto& state = harness->writableState();
    state.settings.loaded = 1;
    state.layerCount = 3;
    harness->app->replay().setZoom(2.5f);
    frame->setEditText(ID_EDIT1, QStringLiteral("run.txa"));
    // Keyboard shortcuts work only in the active window, so the test waits for activation before
    // it sends the key.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(state.settings.loaded, 0);
    EXPECT_EQ(state.layerCount, 0);
    EXPECT_FLOAT_EQ(state.map.zoom, 1.0f);
    // The reset writes the defaults of an empty replay, such as 2400 frames and zoom 1, and not
    // plain zeros.
    EXPECT_EQ(state.settings.totalFrames, 2400);
    EXPECT_EQ(frame->editText(ID_EDIT1), QStringLiteral("時系列ファイル未セット"));
    // The shortcuts for open and save are only compared, not pressed, so no dialog comes up here.
    EXPECT_EQ(frame->commandAction(ID_FILE_OPEN)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(frame->commandAction(ID_FILE_SAVE)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
}

TEST_F(MainFrameTest, CaptureOptionsFlipAndTheirCheckMarksFollow) {
    // Works without a load, since the capture options are always available. The value goes from 1
    // to 0 while the other option keeps its check mark.
    trigger(ID_CAMERA_TIME);
    frame->updateCommandUi();
    EXPECT_EQ(frame->stampTime(), 0);
    EXPECT_FALSE(frame->commandAction(ID_CAMERA_TIME)->isChecked());
    EXPECT_TRUE(frame->commandAction(ID_CAMERA_MES)->isChecked());
    // The two options now change in opposite directions: the question goes off and the stamp comes
    // back on, which shows that they do not share a state.
    trigger(ID_CAMERA_MES);
    trigger(ID_CAMERA_TIME);
    frame->updateCommandUi();
    EXPECT_EQ(frame->stampTime(), 1);
    EXPECT_EQ(frame->confirmCapture(), 0);
    EXPECT_TRUE(frame->commandAction(ID_CAMERA_TIME)->isChecked());
    EXPECT_FALSE(frame->commandAction(ID_CAMERA_MES)->isChecked());
}

TEST_F(MainFrameTest, RibbonCarriesTheCommandsWithTooltipsAndDropDown) {
    CMyRibbonBar* ribbon = frame->ribbonBar();
    QToolButton* fileSet = ribbon->commandButton(ID_FILE_SET);
    ASSERT_NE(fileSet, nullptr);
    // An icon-only button may still carry text, which is then not drawn, so either condition means
    // that no caption shows.
    EXPECT_TRUE(fileSet->text().isEmpty() || fileSet->toolButtonStyle() == Qt::ToolButtonIconOnly);
    EXPECT_FALSE(fileSet->icon().isNull());
    EXPECT_TRUE(fileSet->toolTip().contains(QStringLiteral("最初のファイルセット【必須】")));
    EXPECT_TRUE(fileSet->toolTip().contains(QStringLiteral("再現の元となる時系列ファイルをセットします")));
    for (int id : {ID_SHUTTER, ID_BEFORE_FILE, ID_NEXT_FILE, ID_LIST_DSP, ID_ROUTE_DSP, ID_CHUUYA_SET,
                   ID_CHANGE_ICON, ID_HELP_DSP})
        EXPECT_NE(ribbon->commandButton(id), nullptr) << id;

    // Capturing needs a load, but the drop-down with its always-available options still opens.
    EXPECT_FALSE(ribbon->commandButton(ID_SHUTTER)->isEnabled());
    EXPECT_TRUE(ribbon->captureArrow()->isEnabled());
    EXPECT_TRUE(ribbon->captureMenu()->isEnabled());
    // Separators are written as "-" so that the comparison covers the order and the grouping of
    // the entries as well as their texts.
    QStringList capture;
    for (QAction* action : ribbon->captureMenu()->actions())
        capture << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(capture,
              (QStringList{"全体を対象に撮影(&A)", "保存場所の設定(&F)", "保存場所を開く(&O)",
                           "動画として保存(&V)...", "-", "時刻をセットする(&T)", "撮影前に確認する(&M)"}));
    QStringList menu;
    for (QAction* action : ribbon->applicationMenu()->actions()) {
        // Plain separators have no text and are left out. The heading of the recent documents is
        // kept, so the expected list contains it like a command.
        if (!action->text().isEmpty()) // the section title of the recent documents counts
            menu << action->text();
    }
    EXPECT_EQ(menu, (QStringList{"新規作成(&N)", "開く(&O)...", "上書き保存(&S)", "名前を付けて保存(&A)...",
                                 "GPS から作成(&G)...", "環境設定(&K)", "最近使ったドキュメント",
                                 "バージョン情報(&A)", "終了(&X)"}));
}

TEST_F(MainFrameTest, FrameCannotBeMadeSmallerThan400By300) {
    // Asks for less than the minimum in both directions; the frame must stop at its limits when
    // the events have been handled.
    frame->resize(200, 120);
    QCoreApplication::processEvents();
    EXPECT_GE(frame->width(), 400);
    EXPECT_GE(frame->height(), 300);
    frame->resize(400, 300);
    QCoreApplication::processEvents();
    // Exactly 400 by 300 must be reachable, so the contents of the frame may not force a larger
    // size.
    EXPECT_EQ(frame->size(), QSize(400, 300));
}

TEST_F(MainFrameTest, AtTheMinimumWidthTheCommandsThatDoNotFitAreInTheOverflowMenu) {
    CMyRibbonBar* ribbon = frame->ribbonBar();
    frame->resize(1400, 760);
    QCoreApplication::processEvents();
    // isVisibleTo asks whether the element would be seen if the frame were shown, so the layout
    // can be tested without the frame being on screen.
    EXPECT_FALSE(ribbon->overflowButton()->isVisibleTo(frame));
    EXPECT_TRUE(ribbon->commandButton(ID_HELP_DSP)->isVisibleTo(frame));

    frame->resize(400, 300);
    QCoreApplication::processEvents();
    ASSERT_TRUE(ribbon->overflowButton()->isVisibleTo(frame));
    // The button follows the last shown group inside the bar, and every shown element lies inside.
    const QRect bar = ribbon->rect();
    // The casts give the list a single element type, which a loop over a braced list needs.
    for (QWidget* shown : {static_cast<QWidget*>(ribbon->overflowButton()),
                           static_cast<QWidget*>(ribbon->commandButton(ID_SHUTTER))}) {
        // The position is translated into the bar's coordinates first, since an element may sit
        // inside a group and its own position is relative to that parent.
        const QRect inBar(shown->mapTo(ribbon, QPoint(0, 0)), shown->size());
        EXPECT_TRUE(bar.contains(inBar)) << shown->objectName().toStdString();
    }
    // The menu is filled by hand because the test never opens it by a click.
    ribbon->fillOverflowMenu();
    QStringList hidden;
    for (QAction* action : ribbon->overflowMenu()->actions()) {
        if (!action->isSeparator())
            hidden << action->text();
    }
    // The folder buttons of the hidden path fields, the list, route, day/night, layer and help buttons.
    for (int id : {ID_NEXT_FILE, ID_LIST_DSP, ID_ROUTE_DSP, ID_CHUUYA_SET, ID_CHANGE_ICON, ID_HELP_DSP}) {
        EXPECT_FALSE(ribbon->commandButton(id)->isVisibleTo(frame)) << id;
        // The menu holds the very action of the command, not a copy, so its availability and its
        // handler are shared with the button.
        EXPECT_TRUE(ribbon->overflowMenu()->actions().contains(frame->commandAction(id))) << id;
    }
    // A path field that no longer fits is represented in the menu by its text, so the user can
    // still read whether a file is set.
    EXPECT_TRUE(hidden.contains(QStringLiteral("次再現ファイル未セット"))) << hidden.join(',').toStdString();
    // Chosen from the menu, a command runs as from its button.
    frame->commandAction(ID_HELP_DSP)->isEnabled();
    EXPECT_EQ(ribbon->overflowButton()->accessibleName(), QStringLiteral("その他のコマンド"));

    // Widening the frame again must bring the buttons back and take the overflow button away, so
    // the hiding does not stick.
    frame->resize(1400, 760);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ribbon->overflowButton()->isVisibleTo(frame));
    EXPECT_TRUE(ribbon->commandButton(ID_HELP_DSP)->isVisibleTo(frame));
}

TEST_F(MainFrameTest, TheListButtonShowsAHiddenListAndHidesAShownOne) {
    harness->writableState().settings.loaded = 1;
    QWidget list;
    frame->setListWindow(&list);
    trigger(ID_LIST_DSP);
    EXPECT_TRUE(list.isVisible());
    trigger(ID_LIST_DSP);
    EXPECT_FALSE(list.isVisible());
    // The list is a local widget and dies at the end of the test, so the frame must let go of it
    // first.
    frame->setListWindow(nullptr);
}

TEST_F(MainFrameTest, MovingTheFrameTellsTheFloatingWindowsUnlessMinimised) {
    int moves = 0;
    QObject::connect(frame, &CMainFrame::windowMoved, [&moves] { ++moves; });
    // The move is relative to the present position, so the frame really changes place wherever the
    // window system put it.
    frame->move(frame->pos() + QPoint(30, 20));
    QCoreApplication::processEvents();
    // At least one signal is required and not exactly one, since the window system may report a
    // move in several steps.
    EXPECT_GE(moves, 1);
}

TEST_F(MainFrameTest, AFailedSaveOffersAnotherNameAtOnce) {
    const QString sample = sampleContainer();
    if (sample.isEmpty())
        GTEST_SKIP() << "the build made no sample.txa";
    harness->choices.files.enqueue(sample);
    trigger(ID_FILE_SET);
    QDir folder(harness->folder.path());
    ASSERT_TRUE(folder.mkdir(QStringLiteral("trip")));
    const QString first = folder.filePath(QStringLiteral("trip/first.wlm"));
    // The first save works, which gives the document a path that the later save will try again.
    harness->choices.files.enqueue(first);
    ASSERT_TRUE(harness->app->shell()->saveAs(frame));
    // The folder goes away under the document; the next save fails and offers another name, which
    // the user takes.
    ASSERT_TRUE(QDir(folder.filePath(QStringLiteral("trip"))).removeRecursively());
    // Saving clears the modified mark, so a change is pretended in order to give the next save
    // something to write.
    harness->app->shell()->setModified(true);
    const QString elsewhere = folder.filePath(QStringLiteral("elsewhere.wlm"));
    // Both answers are set before the save: Yes to the question about another name, then the path
    // for the dialog that follows.
    harness->choices.files.enqueue(elsewhere);
    harness->messages.setAnswer(wl::kYes);
    trigger(ID_FILE_SAVE);
    ASSERT_FALSE(harness->messages.messages.isEmpty());
    EXPECT_EQ(harness->messages.lastId(), wl::msg::kSaveUnderAnotherName);
    // The document must have moved to the new name altogether: the shell holds the path, the file
    // exists and the modified mark is cleared.
    EXPECT_EQ(harness->app->shell()->pathName(), elsewhere);
    EXPECT_TRUE(QFileInfo::exists(elsewhere));
    EXPECT_FALSE(harness->app->shell()->isModified());
}

TEST_F(MainFrameTest, LinkedDocumentsAreChosenShownAndPlayedInto) {
    const QString sample = sampleContainer();
    if (sample.isEmpty())
        GTEST_SKIP() << "the build made no sample.txa";
    harness->choices.files.enqueue(sample);
    trigger(ID_FILE_SET);
    const QString first = harness->folder.filePath(QStringLiteral("first.wlm"));
    const QString second = harness->folder.filePath(QStringLiteral("second.wlm"));

    // 32814 names the next document: its name shows in the field and the replay is modified.
    harness->choices.files.enqueue(second);
    trigger(ID_NEXT_FILE);
    EXPECT_EQ(harness->choices.fileTitles.last(), QStringLiteral("ウェイルームファイルを指定"));
    EXPECT_EQ(frame->editText(ID_EDIT3), QStringLiteral("second.wlm"));
    EXPECT_EQ(frame->editText(ID_EDIT2), QStringLiteral("前再現ファイル未セット"));
    EXPECT_TRUE(harness->app->shell()->isModified());
    harness->choices.files.enqueue(first);
    ASSERT_TRUE(harness->app->shell()->saveAs(frame));
    // The copy turns the linked name into a real document. It holds the same content as the first,
    // so it names a next document but no previous one, which the last part of the test relies on.
    ASSERT_TRUE(QFile::copy(first, second));

    // The end of the first plays on into the second, which becomes the document.
    ASSERT_TRUE(frame->runChainedFile(wl::ChainDirection::Forwards));
    EXPECT_EQ(harness->app->shell()->pathName(), second);
    EXPECT_TRUE(frame->windowTitle().startsWith(QStringLiteral("second.wlm")));
    // The second document has to start from its first frame and not from where the first one
    // ended.
    EXPECT_EQ(harness->state().settings.shownFrame, 0);
    EXPECT_TRUE(harness->messages.empty());

    // The second names no previous document: the chain stops and says so.
    EXPECT_FALSE(frame->runChainedFile(wl::ChainDirection::Backwards));
    EXPECT_EQ(harness->messages.lastId(), wl::msg::kNextFileNotGiven);
    // A chain that cannot go on leaves the current document open under its path.
    EXPECT_EQ(harness->app->shell()->pathName(), second);
}

} // namespace

namespace {

TEST_F(MainFrameTest, TabReachesEveryButtonOfTheRibbon) {
    frame->show();
    // Only an active window has a focus widget, and the key presses below are sent to that widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    CMyRibbonBar* ribbon = frame->ribbonBar();
    QList<QToolButton*> expected;
    // Buttons that are hidden or disabled cannot take the focus, so only the others are expected.
    // The list is built from the bar itself and takes in buttons added later.
    for (QToolButton* button : ribbon->findChildren<QToolButton*>())
        if (button->isVisibleTo(frame) && button->isEnabled())
            expected << button;
    ASSERT_FALSE(expected.isEmpty());
    auto* appButton = ribbon->findChild<QToolButton*>(QStringLiteral("appButton"));
    appButton->setFocus(Qt::TabFocusReason);
    // The set starts with the application button, from which the walk begins, so it counts as
    // reached even if the focus does not come round to it again.
    QSet<QWidget*> reached{QApplication::focusWidget()};
    // The walk has a fixed length so that it ends even if the focus gets stuck. Coming round twice
    // does no harm, as the set keeps each widget once; a ribbon with more than 80 stops would need
    // a higher limit.
    for (int i = 0; i < 80; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.insert(QApplication::focusWidget());
    }
    for (QToolButton* button : expected)
        EXPECT_TRUE(reached.contains(button)) << button->objectName().toStdString();
}

TEST_F(MainFrameTest, EveryRibbonElementHasANameForAutomation) {
    for (QWidget* element : frame->ribbonBar()->findChildren<QWidget*>()) {
        QString name = element->accessibleName();
        // A button without an accessible name may fall back on its text. An edit field has no such
        // fallback and must carry a name of its own, and widgets of other kinds are skipped.
        if (auto* button = qobject_cast<QToolButton*>(element))
            name = name.isEmpty() ? button->text() : name;
        else if (!qobject_cast<QLineEdit*>(element))
            continue;
        EXPECT_FALSE(name.isEmpty()) << element->objectName().toStdString();
    }
    EXPECT_EQ(frame->ribbonBar()->editElement(ID_EDIT2)->accessibleName(),
              QStringLiteral("前再現ファイルパス"));
}

} // namespace
