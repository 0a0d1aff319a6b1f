// The time window and the ruler over the running program, driven as a user drives them: shown with a
// loaded replay, dragged, stretched, moved with the arrow keys, hidden with a double-click, their
// context menus, the view's four commands, and the ruler kept above a growing bar.
#include "../app/app_test_support.h"
#include "replay/time_display.h"
#include "support/scripted_menus.h"
#include "support/settings_sandbox.h"
#include "ui/base/command_ids.h"
#include "ui/overlays/ruler_dlg.h"
#include "ui/overlays/time_dlg.h"
#include "ui/underbar/time_strip_widget.h"
#include "ui/underbar/under_bar.h"
#include "ui/view/replay_view.h"
#include "ui/view/view_commands.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace wl::ui;

namespace {

namespace s = wl::settings;

// A mouse event at a point of the widget, delivered as the window system would.
void sendMouse(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(local), QPointF(w->mapToGlobal(local)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Presses at from, moves the pointer by delta (the window may move under it) and releases.
void drag(QWidget* w, QPoint from, QPoint delta) {
    const QPoint global = w->mapToGlobal(from) + delta;
    sendMouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    QMouseEvent move(QEvent::MouseMove, QPointF(w->mapFromGlobal(global)), QPointF(global), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    sendMouse(w, QEvent::MouseButtonRelease, w->mapFromGlobal(global), Qt::LeftButton, Qt::NoButton);
}

class OverlaysTest : public wl::test::RunningAppTest {
protected:
    void SetUp() override {
        s::writeInt(s::kUnderBarDateFormat, storedDateStyle());
        s::writeInt(s::kRulerDistanceFormat, 1);
        RunningAppTest::SetUp();
        if (HasFatalFailure())
            return;
        frame->show();
        time = frame->timeWindow();
        ruler = frame->ruler();
    }
    virtual int storedDateStyle() const { return 1; }

    CTimeDlg* time = nullptr;
    CRulerDlg* ruler = nullptr;
    wl::test::ScriptedMenus menus;
};

// A stored date style outside 1 .. 8 (an older or edited settings file).
class OverlaysWithStrangeDateStyle : public OverlaysTest, public ::testing::WithParamInterface<int> {
protected:
    int storedDateStyle() const override { return GetParam(); }
};

TEST_P(OverlaysWithStrangeDateStyle, TheTimeWindowIsFiveCharactersWide) {
    EXPECT_EQ(time->dateStyle(), GetParam());
    EXPECT_EQ(time->size(), QSize(5 * 16 + 8, 35));
    if (!importSample())
        GTEST_SKIP() << "the build made no sample.txa";
    // The text is written in the first style, whatever the window shows of it.
    EXPECT_EQ(time->timeText(), wl::timeText(harness->state().settings, 1));
}

INSTANTIATE_TEST_SUITE_P(Stored, OverlaysWithStrangeDateStyle, ::testing::Values(0, 9, -3));

TEST_F(OverlaysTest, BothWaitHiddenUntilAReplayIsLoadedThenShow) {
    EXPECT_FALSE(time->isVisible());
    EXPECT_FALSE(ruler->isVisible());
    EXPECT_EQ(ruler->accessibleName(), QStringLiteral("ルーラ"));
    if (!importSample())
        GTEST_SKIP() << "the build made no sample.txa";
    EXPECT_TRUE(time->isVisible());
    EXPECT_TRUE(ruler->isVisible());
    EXPECT_EQ(time->timeText(), wl::timeText(harness->state().settings, 1));
    EXPECT_TRUE(time->accessibleName().endsWith(time->timeText()));
    EXPECT_TRUE(ruler->area().contains(ruler->geometry()));
    EXPECT_TRUE(ruler->accessibleName().startsWith(QStringLiteral("ルーラ 幅 ")));
    // A new replay hides them again.
    harness->app->replay().resetToNew();
    EXPECT_FALSE(time->isVisible());
    EXPECT_FALSE(ruler->isVisible());
}

TEST_F(OverlaysTest, TheTimeWindowOpensWholeOnTheDesktopAtTheSizeOfItsStyle) {
    s::writeInt(s::kTimeDlgX, -5);
    s::writeInt(s::kTimeDlgY, 100000);
    const QRect desktop = CTimeDlg::desktop();
    {
        CTimeDlg window(harness->app->replay(), 1, nullptr);
        EXPECT_EQ(window.geometry(), QRect(0, desktop.height() - 35, 312, 35));
        window.setDateStyle(8);
        EXPECT_EQ(window.geometry(), QRect(0, desktop.height() - 35, 88, 35)); // the place kept
        window.move(200, 300);
    }
    // Its place is stored when it goes.
    EXPECT_EQ(s::readInt(s::kTimeDlgX), 200);
    EXPECT_EQ(s::readInt(s::kTimeDlgY), 300);
}

// A first start: no place stored for the time window.
class FirstStartOverlaysTest : public OverlaysTest {
protected:
    void SetUp() override {
        sandbox = std::make_unique<wl::test::SettingsSandbox>();
        OverlaysTest::SetUp();
    }
    void TearDown() override {
        OverlaysTest::TearDown();
        sandbox.reset();
    }
    std::unique_ptr<wl::test::SettingsSandbox> sandbox;
};

TEST_F(FirstStartOverlaysTest, TheTimeWindowOpensWhereItCoversNoControlOfTheMainWindow) {
    frame->setGeometry(CTimeDlg::desktop()); // no room beside it
    if (!importSample())
        GTEST_SKIP() << "the build made no sample.txa";
    ASSERT_TRUE(time->isVisible());
    const QRect map = frame->view()->replayAreaOnScreen();
    EXPECT_TRUE(map.contains(time->frameGeometry()))
        << time->x() << "," << time->y() << " over a map at " << map.x() << "," << map.y();
    // The window manager (or the user) moves the main window: the time window it placed goes along.
    frame->setGeometry(frame->geometry().adjusted(40, 30, -40, -30));
    QCoreApplication::processEvents();
    const QRect moved = frame->view()->replayAreaOnScreen();
    EXPECT_TRUE(moved.contains(time->frameGeometry()))
        << time->x() << "," << time->y() << " over a map at " << moved.x() << "," << moved.y();
    // Once the user has moved it, it stays where they put it.
    drag(time, QPoint(5, 5), QPoint(30, 20));
    const QPoint chosen = time->pos();
    frame->setGeometry(frame->geometry().adjusted(-20, -10, 0, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(time->pos(), chosen);
}

TEST_F(OverlaysTest, TheTimeWindowFollowsTheFrameHidesOnDoubleClickAndComesBackWithTheTime) {
    if (!importSample())
        GTEST_SKIP() << "the build made no sample.txa";
    wl::ReplayDocument& replay = harness->app->replay();
    replay.setShownFrame(100);
    EXPECT_EQ(time->timeText(), wl::timeText(harness->state().settings, 1));
    sendMouse(time, QEvent::MouseButtonDblClick, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(time->isVisible());
    // Hidden, its text stays; shown again by the view's command, it shows the frame of that moment.
    replay.setShownFrame(700);
    EXPECT_NE(time->timeText(), wl::timeText(harness->state().settings, 1));
    ViewCommands& commands = frame->view()->commands();
    EXPECT_FALSE(commands.checked(cmd::kTimeWindow));
    commands.run(cmd::kTimeWindow, frame);
    EXPECT_TRUE(time->isVisible());
    EXPECT_TRUE(commands.checked(cmd::kTimeWindow));
    EXPECT_EQ(time->timeText(), wl::timeText(harness->state().settings, 1));
    commands.run(cmd::kTimeWindow, frame);
    EXPECT_FALSE(time->isVisible());
    commands.run(cmd::kTimeWindowHome, frame);
    EXPECT_TRUE(time->isVisible());
    EXPECT_EQ(time->pos(), QPoint(50, 50));
}

TEST_F(OverlaysTest, TheTimeWindowIsDraggedAndKeyedWithinTheDesktop) {
    if (!importSample())
        GTEST_SKIP() << "the build made no sample.txa";
    const QRect desktop = CTimeDlg::desktop();
    time->move(100, 100);
    drag(time, QPoint(10, 10), QPoint(40, 30));
    EXPECT_EQ(time->pos(), QPoint(140, 130));
    drag(time, QPoint(10, 10), QPoint(100000, 0)); // past the right edge: the right edges meet
    EXPECT_EQ(time->pos(), QPoint(desktop.right() + 1 - 312, 130));
    QTest::keyClick(time, Qt::Key_Left);
    EXPECT_EQ(time->pos(), QPoint(desktop.right() - 312, 130));
    QTest::keyClick(time, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(time->pos(), QPoint(desktop.right() - 312, 140));
}

TEST_F(OverlaysTest, TheTimeWindowsMenuSharesTheDateStylesWithTheBarAndHides) {
    if (!importSample())
        GTEST_SKIP() << "the build made no sample.txa";
    const QPoint place = time->pos();
    menus.choose(cmd::kDateStyleFirst + 7); // style 8, "23:58"
    sendMouse(time, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(menus.lastName, QStringLiteral("menu321"));
    ASSERT_GE(menus.lastItems.size(), 2);
    EXPECT_EQ(menus.lastItems[0].text, QStringLiteral("時刻を表示しない(&H)\tWClick"));
    EXPECT_EQ(menus.lastItems[1].text, QStringLiteral("日時の表記法(&D)"));
    EXPECT_EQ(frame->underBar()->strip()->dateStyle(), 8);
    EXPECT_EQ(s::readInt(s::kUnderBarDateFormat), 8);
    EXPECT_EQ(time->geometry(), QRect(place, QSize(88, 35)));
    EXPECT_EQ(time->timeText().size(), 5);
    // The bar's own choice reaches the window too.
    frame->underBar()->strip()->setDateStyle(3);
    EXPECT_EQ(time->width(), 14 * 16 + 8);
    menus.choose(cmd::kTimeWindowHide);
    sendMouse(time, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::RightButton, Qt::NoButton);
    EXPECT_FALSE(time->isVisible());
}

TEST_F(OverlaysTest, TheRulerMeasuresWhatItCoversAtTheZoomInItsStyle) {
    if (!importSample())
        GTEST_SKIP() << "the build made no sample.txa";
    wl::MapSettings& map = harness->writableState().map;
    map.mapWidth = 1000;
    map.mapRealWidth = 5000;
    map.mapHeight = 500;
    map.mapRealHeight = 2500;
    map.zoom = 1.0f;
    ruler->resize(140, 60);
    ruler->refresh();
    EXPECT_EQ(ruler->accessibleName(), QStringLiteral("ルーラ 幅 700m 高さ 300m 対角 761m"));
    menus.choose(cmd::kDistanceStyleFirst + 2);
    sendMouse(ruler, QEvent::MouseButtonRelease, QPoint(70, 30), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(menus.lastName, QStringLiteral("menu329"));
    EXPECT_EQ(s::readInt(s::kRulerDistanceFormat), 3);
    EXPECT_EQ(ruler->accessibleName(), QStringLiteral("ルーラ 幅 0.7km 高さ 0.3km 対角 0.8km"));
    menus.choose(cmd::kRulerHide);
    sendMouse(ruler, QEvent::MouseButtonRelease, QPoint(70, 30), Qt::RightButton, Qt::NoButton);
    EXPECT_FALSE(ruler->isVisible());
}

TEST_F(OverlaysTest, TheRulersDiagonalStandsInAWhiteBoxAndNeitherWindowCoversTheMapWithATooltip) {
    if (!importSample())
        GTEST_SKIP() << "the build made no sample.txa";
    ruler->resize(160, 40);
    ruler->refresh();
    const QImage shot = ruler->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint centre = shot.rect().center();
    int white = 0;
    for (int y = centre.y() - 2; y <= centre.y() + 2; ++y)
        for (int x = centre.x() - 30; x <= centre.x() + 30; ++x)
            white += shot.pixel(x, y) == qRgb(255, 255, 255) ? 1 : 0;
    EXPECT_GT(white, 20) << "the diagonal's text box is white";
    // A tooltip would follow the pointer across the map while the user measures.
    for (QWidget* w : {static_cast<QWidget*>(ruler), static_cast<QWidget*>(time)}) {
        EXPECT_TRUE(w->toolTip().isEmpty()) << w->objectName().toStdString();
        EXPECT_FALSE(w->accessibleDescription().isEmpty()) << w->objectName().toStdString();
    }
}

TEST_F(OverlaysTest, TheRulerMovesAndStretchesOnlyInsideTheReplayArea) {
    if (!importSample())
        GTEST_SKIP() << "the build made no sample.txa";
    const QRect area = ruler->area();
    ruler->setGeometry(area.left() + 100, area.top() + 100, 150, 50);
    drag(ruler, QPoint(70, 25), QPoint(-100000, 20)); // the interior moves it; not past the view's left
    EXPECT_EQ(ruler->pos(), QPoint(area.left(), area.top() + 120));
    drag(ruler, QPoint(0, 25), QPoint(200, 0)); // the left edge, dragged right: 80 wide at least
    EXPECT_EQ(ruler->geometry(), QRect(area.left() + 70, area.top() + 120, 80, 50));
    drag(ruler, QPoint(40, 49), QPoint(0, 100000)); // the bottom edge stops above the bar
    EXPECT_EQ(ruler->geometry().bottom(), area.bottom());
    QTest::keyClick(ruler, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(ruler->x(), area.left() + 80);
    // The view's command puts it at the bottom-left corner just above the bar.
    frame->view()->commands().run(cmd::kRulerHome, frame);
    EXPECT_EQ(ruler->geometry(), QRect(area.left(), area.bottom() + 2 - 40, 160, 40));
    sendMouse(ruler, QEvent::MouseButtonDblClick, QPoint(70, 20), Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(ruler->isVisible());
    frame->view()->commands().run(cmd::kRuler, frame);
    EXPECT_TRUE(ruler->isVisible());
}

TEST_F(OverlaysTest, AGrowingBarPushesTheRulerUp) {
    if (!importSample())
        GTEST_SKIP() << "the build made no sample.txa";
    CQ40517View* view = frame->view();
    ruler->keepInside(QPoint(0, 100000)); // down on the bar
    const int bottom = ruler->geometry().bottom();
    EXPECT_EQ(bottom, ruler->area().bottom());
    view->setBarHeight(view->barHeight() + 60);
    EXPECT_EQ(ruler->geometry().bottom(), bottom - 60);
    EXPECT_TRUE(ruler->area().contains(ruler->geometry()));
    // A hidden ruler is fitted as well, and stays hidden.
    ruler->hide();
    view->setBarHeight(view->barHeight() + 20);
    EXPECT_FALSE(ruler->isVisible());
    EXPECT_EQ(ruler->geometry().bottom(), bottom - 80);
}

} // namespace
