// The playback bar driven as the user drives it, with the clock stepped through the timer seam: play
// and pause, speeds, direction, the end actions, the reproduction time, the marker drags, the strip's
// menu, the zoom controls, the bar height, the centre line and what automation can find.
#include "../app/app_test_support.h"
#include "list/ole_date.h"
#include "list/value_formats.h"
#include "manual_tick_timer.h"
#include "replay/time_strip.h"
#include "settings/settings_keys.h"
#include "support/fixtures.h"
#include "support/scripted_menus.h"
#include "text/message_ids.h"
#include "ui/base/blocking_wait.h"
#include "ui/base/command_ids.h"
#include "ui/frame/document_shell.h"
#include "ui/frame/main_frame.h"
#include "ui/underbar/bar_ids.h"
#include "ui/underbar/time_strip_widget.h"
#include "ui/underbar/under_bar.h"
#include "ui/view/replay_view.h"

#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace wl::ui;
using wl::test::AppHarness;

namespace {

// Fixture for the bar tests. The timer factory must be in place before the base SetUp() creates
// the frame and its bar, so it is held as a member: gtest constructs the fixture first and calls
// SetUp() afterwards. Tests then click real controls and step the clock with timer->fire(), so no
// test waits for real ticks.
class UnderBarTest : public wl::test::RunningAppTest {
protected:
    void SetUp() override {
        RunningAppTest::SetUp();
        // An ASSERT that fails in the base SetUp() returns only from that function, so the failure
        // has to be asked for here before frame is used.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        bar = frame->underBar();
        ASSERT_NE(bar, nullptr);
        // The pointer is borrowed: the factory handed ownership out as a unique_ptr, so it is
        // valid only while that owner lives. It is the last timer made, which is the bar's as long
        // as no other is created after it.
        timer = timers.last;
        ASSERT_NE(timer, nullptr);
    }
    bool loadSample() { return importSample(); }
    // A live, writable reference into the replay state. Tests read results through it and also set
    // up conditions directly, without going through a control or a document setter.
    wl::ReplaySettings& settings() { return harness->writableState().settings; }
    // The casts in these helpers yield null when the id belongs to another kind of control, and
    // the result is used unchecked, so pass only ids of the matching type.
    QToolButton* button(int id) const { return qobject_cast<QToolButton*>(bar->control(id)); }
    QString text(int id) const { return qobject_cast<QLabel*>(bar->control(id))->text(); }
    void click(int id) { QTest::mouseClick(bar->control(id), Qt::LeftButton); }
    QComboBox* times() const { return qobject_cast<QComboBox*>(bar->control(bar::kReproductionTime)); }
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex(), so the signal
    // is emitted by hand. As in real use, it also arrives when the chosen entry is the one already
    // in effect.
    void chooseTime(int index) {
        times()->setCurrentIndex(index);
        emit times()->activated(index);
    }

    // Restores the previous factory when the fixture is destroyed, which gtest does after
    // TearDown().
    wl::test::ManualTickTimers timers;
    CUnderBar* bar = nullptr;
    wl::test::ManualTickTimer* timer = nullptr;
};

// A macro and not a function, because GTEST_SKIP() returns from the function it stands in, and
// that has to be the test body. The caller's semicolon ends the statement.
#define REQUIRE_SAMPLE()                                                                                     \
    if (!loadSample())                                                                                       \
    GTEST_SKIP() << "the build made no sample.txa"

// Checks what automation sees of each control, then the state the bar starts in: 10min as the
// reproduction time and 5203 as the speed. Later tests count on both, since they give 2400 frames
// and a 250 ms interval.
TEST_F(UnderBarTest, EveryControlIsNamedAndDescribedForAutomation) {
    const int ids[] = {1000, 1007, 1008, 1009, 1010, 1011, 1012, 1013, 1014, 1015,
                       1016, 1017, 1024, 1025, 1026, 5201, 5202, 5203, 5204, 5205};
    for (int id : ids) {
        QWidget* control = bar->control(id);
        ASSERT_NE(control, nullptr) << id;
        EXPECT_FALSE(control->accessibleDescription().isEmpty()) << id;
    }
    // Picture-only controls are named by the first line of their tooltip.
    EXPECT_EQ(button(1025)->accessibleName(), QStringLiteral("再現スタート/ポーズ(一時停止)を切替えます"));
    EXPECT_EQ(button(5205)->accessibleName(), QStringLiteral("4倍速で再現します"));
    // The second tooltip line agrees with the divisor this button sets: one second divided by 16
    // is 0.0625 seconds a frame. The accessible name stops before that line.
    EXPECT_EQ(button(5205)->toolTip(), QStringLiteral("4倍速で再現します\n<1コマ 0.0625秒>"));
    EXPECT_EQ(times()->accessibleName(), QStringLiteral("再現時間"));
    QStringList choices;
    for (int i = 0; i < times()->count(); ++i)
        choices << times()->itemText(i);
    EXPECT_EQ(choices.join(QLatin1Char(' ')), QStringLiteral("5min 10min 15min 20min 25min 30min"));
    EXPECT_EQ(times()->currentText(), QStringLiteral("10min"));
    EXPECT_TRUE(button(5203)->isChecked());
}

// The sample is deliberately not loaded. Play has to leave paused at 1 and the timer stopped,
// while direction and speed are plain settings that change without any frames and must not start
// the clock either.
TEST_F(UnderBarTest, WithoutDataPlayDoesNothingWhileDirectionAndSpeedStillChange) {
    click(bar::kPlayPause);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(settings().paused, 1);
    click(bar::kDirection);
    EXPECT_EQ(settings().playForward, 0);
    click(5205);
    EXPECT_EQ(settings().speedDivisor, 16);
    EXPECT_FALSE(timer->isActive());
}

TEST_F(UnderBarTest, PlayRunsTheClockAtTheChosenSpeedAndTheCounterFollows) {
    REQUIRE_SAMPLE();
    // The counter is one-based while shownFrame is zero-based, so frame 0 reads 1. The total
    // follows from the default 10min: 10 x 60 seconds at 4 frames a second is 2400.
    EXPECT_EQ(text(bar::kFrameCounter), QStringLiteral("1 / 2400"));
    EXPECT_EQ(bar->control(bar::kFrameCounter)->accessibleName(), QStringLiteral("1 / 2400"));
    // Rendered to an image because icons cannot be compared directly. It serves as the reference
    // for the paused look, here and after the pause further down.
    const QImage stopped = button(bar::kPlayPause)->icon().pixmap(16).toImage();

    click(bar::kPlayPause);
    ASSERT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 250);
    EXPECT_NE(button(bar::kPlayPause)->icon().pixmap(16).toImage(), stopped);
    // Two ticks from frame 0 lead to frame 2, which the counter shows as 3.
    timer->fire();
    timer->fire();
    EXPECT_EQ(text(bar::kFrameCounter), QStringLiteral("3 / 2400"));

    // A new speed while running restarts the timer at the new interval; 62 ms, not 62.5, at the top.
    const int starts = timer->starts;
    // The divisor becomes 16, and 1000 / 16 = 62.5 is cut to whole milliseconds. Comparing starts
    // shows that the timer was started again exactly once, not merely given another interval.
    click(5205);
    EXPECT_EQ(timer->interval(), 62);
    EXPECT_EQ(timer->starts, starts + 1);
    EXPECT_TRUE(button(5205)->isChecked());
    EXPECT_FALSE(button(5203)->isChecked());

    // Paused, a speed only changes the value; play starts at it.
    click(bar::kPlayPause);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(button(bar::kPlayPause)->icon().pixmap(16).toImage(), stopped);
    click(5201);
    EXPECT_FALSE(timer->isActive());
    click(bar::kPlayPause);
    EXPECT_EQ(timer->interval(), 1000);

    // Backwards, the counter goes down.
    click(bar::kDirection);
    // Neither the pause nor the speed changes moved the frame, so it is still frame 2. One tick
    // backwards gives frame 1, shown as 2.
    timer->fire();
    EXPECT_EQ(text(bar::kFrameCounter), QStringLiteral("2 / 2400"));
}

// One way of running past an end. expectedFrame, running and forwardAfter describe the state right
// after the tick that goes past the end, not after the one that reaches it.
struct EndCase {
    int endAction;
    bool forward;
    int expectedFrame;
    bool running;
    bool forwardAfter;
};

// Adds the EndCase parameter to the fixture, so each case runs with its own freshly set up
// application.
class UnderBarEnds : public UnderBarTest, public ::testing::WithParamInterface<EndCase> {};

// Starts one frame short of the end so that two ticks are enough. Forwards with 2400 frames: 2398
// is set, the first tick shows 2399, and the second would need 2400 and triggers the end action.
// Backwards the same happens with 1, 0 and the step below 0.
TEST_P(UnderBarEnds, TicksPastAnEndApplyTheEndActionWithoutDrawing) {
    REQUIRE_SAMPLE();
    const EndCase c = GetParam();
    settings().endAction = static_cast<int16_t>(c.endAction);
    const int last = settings().totalFrames - 1;
    // The frame is set before play is clicked, so the first tick already counts from here. The
    // replay starts out running forwards, hence the direction click only for the backward cases.
    harness->app->replay().setShownFrame(c.forward ? last - 1 : 1);
    if (!c.forward)
        click(bar::kDirection);
    click(bar::kPlayPause);

    timer->fire(); // reaches the end frame, which is drawn
    EXPECT_EQ(settings().shownFrame, c.forward ? last : 0);
    const QString counterAtEnd = text(bar::kFrameCounter);
    // Taken between the two ticks, since the end action may turn the direction during the second
    // one.
    const QImage directionBefore = button(bar::kDirection)->icon().pixmap(16).toImage();
    timer->fire(); // runs past it
    EXPECT_EQ(settings().shownFrame, c.expectedFrame);
    EXPECT_EQ(text(bar::kFrameCounter), counterAtEnd);
    EXPECT_EQ(timer->isActive(), c.running);
    EXPECT_EQ(settings().playForward != 0, c.forwardAfter);
    // The direction button always shows the direction in effect.
    EXPECT_EQ(button(bar::kDirection)->icon().pixmap(16).toImage() == directionBefore,
              c.forward == c.forwardAfter);
    // Action 3 has only turned the direction on the previous tick and left the frame at the end.
    // The next tick makes the first step back, from 2399 to 2398 or from 0 to 1.
    if (c.endAction == 3) {
        timer->fire(); // and runs the other way without a pause
        EXPECT_EQ(settings().shownFrame, c.forward ? last - 1 : 1);
    }
    // Action 1 wants a linked document. None was set here, so the clock stops and the user is
    // told; the test after this one covers the linked case.
    if (c.endAction == 1) {
        EXPECT_EQ(harness->messages.lastId(), wl::msg::kNextFileNotGiven); // no document to play into
    }
}

// Actions 2, 7 and 1 stop at the end with the direction kept, action 3 goes on running with the
// direction turned. The literal 2399 relies on the sample being opened with 2400 frames.
INSTANTIATE_TEST_SUITE_P(
    EndActions, UnderBarEnds,
    ::testing::Values(EndCase{2, true, 2399, false, true}, EndCase{2, false, 0, false, false},
                      EndCase{7, true, 2399, false, true}, EndCase{3, true, 2399, true, false},
                      EndCase{3, false, 0, true, true}, EndCase{1, true, 2399, false, true},
                      EndCase{1, false, 0, false, false}));

// Follows a replay from one saved document into the next. The link is set before saving, and the
// second file is a plain copy of the first, so it is a valid document with the same frames.
TEST_F(UnderBarTest, TheEndOfAChainedReplayPlaysOnIntoTheNextDocument) {
    REQUIRE_SAMPLE();
    const QString first = harness->folder.filePath(QStringLiteral("first.wlm"));
    const QString second = harness->folder.filePath(QStringLiteral("second.wlm"));
    ASSERT_TRUE(harness->app->replay().setLinkedFile(wl::ChainDirection::Forwards, second));
    // Queued before saveAs(), which takes its file name from this queue instead of asking the
    // user.
    harness->choices.files.enqueue(first);
    ASSERT_TRUE(harness->app->shell()->saveAs(frame));
    ASSERT_TRUE(QFile::copy(first, second));

    settings().endAction = 1;
    // Chosen after both files were written, so the second document does not contain this speed.
    // Finding 5204 checked and 125 ms after the change of document therefore proves that the speed
    // was carried over and not loaded.
    click(5204);
    harness->app->replay().setShownFrame(settings().totalFrames - 1);
    click(bar::kPlayPause);
    // The replay already stands on the last frame, so this single tick runs past the end and opens
    // the next document at frame 0.
    timer->fire();
    EXPECT_EQ(harness->app->shell()->pathName(), second);
    EXPECT_EQ(settings().shownFrame, 0);
    // The chain keeps the speed and plays on at once.
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 125);
    EXPECT_TRUE(button(5204)->isChecked());
    timer->fire();
    EXPECT_EQ(text(bar::kFrameCounter), QStringLiteral("2 / %1").arg(settings().totalFrames));
    EXPECT_TRUE(harness->messages.empty());
}

// Index 5 is 30min. At the same 4 frames a second this gives 30 x 60 x 4 = 7200 frames, and both
// the settings and the frame table must agree on it.
TEST_F(UnderBarTest, ReproductionTimeRebuildsAndRestartsAtTheFirstFrame) {
    REQUIRE_SAMPLE();
    click(bar::kPlayPause);
    timer->fire();
    // Cleared first, because loading the sample may have set the flag already and the check below
    // would then prove nothing.
    harness->app->shell()->setModified(false);
    chooseTime(5);
    EXPECT_EQ(settings().totalFrames, 7200);
    EXPECT_TRUE(harness->app->shell()->isModified()) << "saved with the document, so never lost unasked";
    EXPECT_EQ(text(bar::kFrameCounter), QStringLiteral("1 / 7200"));
    EXPECT_EQ(harness->app->replay().frames().table().totalFrames(), 7200);
    EXPECT_TRUE(timer->isActive()); // the clock goes on from frame 0

    // The choice in effect again does nothing.
    timer->fire();
    // The tick before moved the replay to frame 1. Another rebuild would put it back to frame 0
    // and the counter to 1, so a counter of 2 shows that nothing was rebuilt.
    chooseTime(5);
    EXPECT_EQ(text(bar::kFrameCounter), QStringLiteral("2 / 7200"));
}

// Drags the three markers in turn with real mouse events. The steps build on one another: the
// start marker is brought back to the left edge before the end marker is moved, and the current
// marker is then tried against the full range.
TEST_F(UnderBarTest, MarkerDragsKeepTheirGapAndTheCurrentMarkerScrubs) {
    REQUIRE_SAMPLE();
    CTimeStrip* strip = bar->strip();
    const wl::StripArea area = strip->area();
    const wl::TimeValue firstTime = settings().dataFirstTime;
    // QRect::right() is the last column inside the rectangle, one less than left plus width, so 1
    // is added before halving. Left 10 and width 6 give right 15 and a centre of 13.
    auto centre = [](const QRect& r) { return (r.left() + r.right() + 1) / 2; };
    const int endCentre = centre(strip->endMarkerRect());
    // The height decides which marker is caught. At frame 0 the current marker stands at the same
    // x as the start marker, so the start and end markers are pressed near the top of the strip
    // and the current marker near its bottom.
    const int y = area.top + 3;

    // The start marker dragged far right stops 220 pixels before the end marker.
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(centre(strip->startMarkerRect()), y));
    QTest::mouseMove(strip, QPoint(area.right + 50, y));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(area.right + 50, y));
    EXPECT_EQ(centre(strip->startMarkerRect()), endCentre - 220);
    EXPECT_GT(settings().replayStart.date, firstTime.date);
    EXPECT_EQ(settings().shownFrame, 0);
    EXPECT_TRUE(harness->app->shell()->isModified());

    // Dragged left of the strip it is back at the first time of the data.
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(centre(strip->startMarkerRect()), y));
    QTest::mouseMove(strip, QPoint(-40, y));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(-40, y));
    // The marker's rectangle begins 3 pixels left of the position it marks, so a marker at the
    // strip's left edge has its left side outside the area.
    EXPECT_EQ(strip->startMarkerRect().left(), area.left - 3);
    EXPECT_EQ(settings().replayStart.date, firstTime.date);

    // The end marker beyond the right edge stands at W.
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(endCentre, y));
    QTest::mouseMove(strip, QPoint(area.right + 80, y));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(area.right + 80, y));
    EXPECT_EQ(centre(strip->endMarkerRect()), area.left + area.width());
    EXPECT_LE(settings().replayEnd.date, settings().dataLastTime.date);

    // The current marker beyond the end marker shows the last frame, before the start frame 0.
    const int bottomY = area.bottom - 2;
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(centre(strip->currentMarkerRect()), bottomY));
    // The button stays down after this move. The frame has to follow during the drag, not only at
    // the release, and the same drag then goes on to the other side.
    QTest::mouseMove(strip, QPoint(area.right + 20, bottomY));
    EXPECT_EQ(settings().shownFrame, settings().totalFrames - 1);
    EXPECT_EQ(text(bar::kFrameCounter), QStringLiteral("%1 / %1").arg(settings().totalFrames));
    QTest::mouseMove(strip, QPoint(-20, bottomY));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(-20, bottomY));
    EXPECT_EQ(settings().shownFrame, 0);
}

TEST_F(UnderBarTest, AClickOnTheStripPlaysAndTheZonesExplainThemselves) {
    CTimeStrip* strip = bar->strip();
    // Off the centre on purpose as a point of the bare strip, with no marker under it once the
    // sample is loaded; the last check of the test confirms the zone.
    const QPoint middle(strip->width() / 2 + 37, strip->height() / 2 - 4);
    QTest::mouseClick(strip, Qt::LeftButton, {}, middle);
    EXPECT_FALSE(timer->isActive()); // nothing loaded
    EXPECT_TRUE(strip->zoneToolTip(CTimeStrip::Zone::Outside).isEmpty());
    REQUIRE_SAMPLE();
    QTest::mouseClick(strip, Qt::LeftButton, {}, middle);
    EXPECT_TRUE(timer->isActive());
    QTest::mouseClick(strip, Qt::LeftButton, {}, middle);
    EXPECT_FALSE(timer->isActive());
    const QRect start = strip->startMarkerRect();
    EXPECT_EQ(strip->zoneAt(start.center()), CTimeStrip::Zone::StartMarker);
    EXPECT_TRUE(
        strip->zoneToolTip(strip->zoneAt(start.center())).startsWith(QStringLiteral("再現開始時間\n")));
    EXPECT_EQ(strip->zoneAt(strip->currentMarkerRect().center()), CTimeStrip::Zone::CurrentMarker);
    EXPECT_EQ(strip->zoneAt(middle), CTimeStrip::Zone::Strip);
}

// Works on the strip's own picture and counts coloured columns, which makes the test independent
// of the exact height of each bar.
TEST_F(UnderBarTest, TheStripShowsActivityBarsInTheTimelineColourBetweenTheMarkers) {
    REQUIRE_SAMPLE();
    CTimeStrip* strip = bar->strip();
    // Has to refer to the strip's live image: the counts after the colour change are taken through
    // the same variable, and a copy would still show the old colour.
    const QImage& image = strip->stripImage();
    const QRgb timeline = qRgb(72, 109, 159);
    // Counts the columns with at least one pixel of the colour; the break keeps a tall bar from
    // counting more than once. The mask drops the alpha byte, so only red, green and blue are
    // compared.
    auto columnsWith = [&](QRgb colour) {
        int n = 0;
        for (int x = 0; x < strip->width(); ++x)
            for (int y = 0; y < strip->height(); ++y)
                if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) {
                    ++n;
                    break;
                }
        return n;
    };
    EXPECT_GT(columnsWith(timeline), strip->width() / 4);

    // A new colour from the menu redraws them; it is saved with the document, so it is a change.
    harness->choices.colours.enqueue(QColor(200, 30, 40));
    harness->app->shell()->setModified(false);
    // Asks for a colour and gets the one queued above, so the queue must be filled before this
    // call.
    strip->runCommand(cmd::kTimelineColour);
    EXPECT_EQ(columnsWith(timeline), 0);
    EXPECT_GT(columnsWith(qRgb(200, 30, 40)), strip->width() / 4);
    EXPECT_TRUE(harness->app->shell()->isModified());
}

TEST_F(UnderBarTest, TheStripMenuChecksTheStateAndItsCommandsApply) {
    // Collects the command ids of checked entries one level down, in the submenus. A checked entry
    // in the menu itself would not be listed.
    auto checkedIn = [](QMenu* menu) {
        QList<int> ids;
        for (QAction* a : menu->actions()) {
            if (a->menu())
                for (QAction* sub : a->menu()->actions())
                    if (sub->isChecked())
                        ids << sub->data().toInt();
        }
        return ids;
    };
    // Searches only the top level and returns null when the command is missing; the calls below
    // use the result unchecked.
    auto itemOf = [](QMenu* menu, int command) -> QAction* {
        for (QAction* a : menu->actions())
            if (a->data().toInt() == command)
                return a;
        return nullptr;
    };
    CTimeStrip* strip = bar->strip();
    {
        // The caller owns the menu. Its checks and enabled states reflect the moment of creation,
        // so a new one is made after the commands instead of looking at this one again.
        std::unique_ptr<QMenu> menu(strip->createContextMenu());
        EXPECT_EQ(checkedIn(menu.get()), (QList<int>{311, 32826}));
        EXPECT_FALSE(itemOf(menu.get(), 314)->isEnabled()); // nothing loaded
    }
    REQUIRE_SAMPLE();
    strip->runCommand(313);
    EXPECT_EQ(settings().endAction, 3);
    EXPECT_TRUE(harness->app->shell()->isModified());
    // The date format goes to the application's settings, unlike the end action above, which
    // belongs to the document. Both outer date labels must follow at once.
    strip->runCommand(32833);
    EXPECT_EQ(wl::settings::readInt(wl::settings::kUnderBarDateFormat), 8);
    EXPECT_EQ(text(bar::kFirstDate), wl::FormatDate(settings().dataFirstTime, 8));
    EXPECT_EQ(text(bar::kLastDate), wl::FormatDate(settings().dataLastTime, 8));
    {
        std::unique_ptr<QMenu> menu(strip->createContextMenu());
        EXPECT_EQ(checkedIn(menu.get()), (QList<int>{313, 32833}));
        EXPECT_TRUE(itemOf(menu.get(), 314)->isEnabled());
    }
    // Goes back to the date entry that was checked at the start, because the setting is kept
    // outside the document.
    strip->runCommand(32826);

    // 314 gives back the whole data range after the markers were moved; the frame keeps its number.
    settings().replayStart.date += 0.01;
    // Any frame other than 0 will do: it shows that command 314 resets the range without sending
    // the replay back to the start.
    harness->app->replay().setShownFrame(17);
    strip->runCommand(314);
    EXPECT_EQ(settings().replayStart.date, settings().dataFirstTime.date);
    EXPECT_EQ(settings().replayEnd.date, settings().dataLastTime.date);
    EXPECT_EQ(settings().shownFrame, 17);
}

// Slider position 0 stands for 50 %, and positions from 1 up to 6 for that many times 100 %. The
// zoom values used here are exact as floats, so plain equality is enough.
TEST_F(UnderBarTest, ZoomControlsStepFitAndReset) {
    REQUIRE_SAMPLE();
    if (!harness->state().map.hasBackground)
        GTEST_SKIP() << "the sample has no background map";
    auto* slider = qobject_cast<QSlider*>(bar->control(bar::kZoomSlider));
    // A reference to the live state, so each check sees the effect of the click before it.
    const auto& map = harness->state().map;
    auto zoomText = [&] { return text(bar::kZoomText); };
    slider->setValue(0);
    EXPECT_EQ(map.zoom, 0.5f);
    EXPECT_EQ(zoomText(), QStringLiteral("50%"));
    // Already at the lowest step, so the click must leave 0.5 as it is. The same is tried at the
    // upper limit of 6 below.
    click(bar::kZoomDown);
    EXPECT_EQ(map.zoom, 0.5f);
    click(bar::kZoomUp);
    EXPECT_EQ(map.zoom, 1.0f);
    EXPECT_EQ(slider->value(), 1);
    slider->setValue(6);
    click(bar::kZoomUp);
    EXPECT_EQ(map.zoom, 6.0f);

    // Fit and back: the zoom before the fit returns.
    click(bar::kFitToWindow);
    EXPECT_EQ(map.fitToWindow, 1);
    EXPECT_NE(map.zoom, 6.0f);
    click(bar::kFitToWindow);
    EXPECT_EQ(map.fitToWindow, 0);
    EXPECT_EQ(map.zoom, 6.0f);

    // Zoom down in fit mode leaves it; a double click on the percentage gives 100 %.
    click(bar::kFitToWindow);
    // The step counts from the zoom remembered before the fit, not from the fitted one: 6 less one
    // step is 5.
    click(bar::kZoomDown);
    EXPECT_EQ(map.fitToWindow, 0);
    EXPECT_FALSE(button(bar::kFitToWindow)->isChecked());
    EXPECT_EQ(map.zoom, 5.0f);
    QTest::mouseDClick(bar->control(bar::kZoomText), Qt::LeftButton);
    EXPECT_EQ(map.zoom, 1.0f);
    EXPECT_EQ(slider->value(), 1);
    EXPECT_EQ(zoomText(), QStringLiteral("100%"));
}

// A negative dy drags the top edge upwards and makes the bar taller. The two long drags overshoot
// on purpose to reach the limits of 200 and 76 pixels.
TEST_F(UnderBarTest, TheTopEdgeDragChangesTheHeightWithinItsLimits) {
    CQ40517View* view = frame->view();
    const int start = view->barHeight();
    const QPoint edge(200, 1);
    auto dragBy = [&](int dy) {
        QTest::mousePress(bar, Qt::LeftButton, {}, edge);
        // Built by hand so that the left button counts as held and only the global position moves.
        // The local position stays at the edge, which means the height has to be worked out from
        // global coordinates.
        QMouseEvent move(QEvent::MouseMove, QPointF(edge), bar->mapToGlobal(QPointF(edge + QPoint(0, dy))),
                         Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(bar, &move);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, edge);
    };
    dragBy(-1); // one pixel is ignored
    EXPECT_EQ(view->barHeight(), start);
    dragBy(-300);
    EXPECT_EQ(view->barHeight(), 200);
    EXPECT_EQ(bar->height(), 200);
    // The bar's bottom stays at the bottom of the viewport, so the added height goes upwards.
    EXPECT_EQ(bar->geometry().bottom(), view->viewport()->geometry().bottom());
    dragBy(400);
    EXPECT_EQ(view->barHeight(), 76);
    // The strip follows the bar's height.
    EXPECT_EQ(bar->strip()->geometry().bottom(), 76 - 5 - 1);
}

// The line exists only while the click handler is waiting, so the picture has to be taken from
// inside that wait.
TEST_F(UnderBarTest, TheCentreLineShowsForOneSecondOverTheReplayArea) {
    CQ40517View* view = frame->view();
    QList<int> waits;
    QRgb during = 0;
    const QRect client = view->viewport()->rect();
    const QPoint probe((client.left() + client.right() + 1) / 2, client.top() + 10);
    // Replaces the real wait: it notes the requested time, grabs the view while the line is
    // showing and returns at once, so the test does not take a second.
    const BlockingWait previous = setBlockingWait([&](int ms) {
        waits << ms;
        during = view->viewport()->grab().toImage().pixel(probe);
    });
    click(bar::kCentreLine);
    // Put back right after the click, because the lambda refers to local variables of this test.
    setBlockingWait(previous);
    EXPECT_EQ(waits, QList<int>{1000});
    EXPECT_EQ(during & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
    EXPECT_FALSE(view->centreLineShown());
}

TEST_F(UnderBarTest, TicksTurnTheViewToNightAndDayAtTheLimits) {
    REQUIRE_SAMPLE();
    auto& s = settings();
    CQ40517View* view = frame->view();
    // Minute of the day, 0 to 1439, at which frame f stands: the seconds since the replay's start
    // are cut to whole ones, added to the start date and divided by 60. A date that cannot be
    // converted counts as minute 0.
    auto minuteOf = [&](int f) {
        const auto seconds = static_cast<int64_t>(static_cast<double>(f) * s.secondsPerFrame);
        return wl::secondOfDay(wl::addSeconds(s.replayStart.date, seconds)).value_or(0) / 60;
    };
    s.dayNightEnabled = 1;
    // Limits of 0 and 1439 make the whole day light, so the replay begins as day.
    s.sunriseMinutes = 0;
    s.sunsetMinutes = 1439;
    harness->app->replay().setShownFrame(0);
    click(bar::kPlayPause);
    // Each tick's frame is checked against limits set around its own minute.
    const struct {
        int sunrise, sunset;
        bool night;
    } cases[] = {{minuteOf(1) + 1, 1439, true}, // before sunrise
                 {minuteOf(2), 1439, false},    // the sunrise minute is day
                 {0, minuteOf(3) - 1, true},    // after sunset
                 {0, minuteOf(4), false}};      // the sunset minute is day
    // Play started at frame 0 and each round fires one tick, so the cases belong to frames 1 to 4
    // in this order. The expected result alternates, so a view that kept its previous state would
    // fail.
    for (const auto& c : cases) {
        s.sunriseMinutes = c.sunrise;
        s.sunsetMinutes = c.sunset;
        timer->fire();
        EXPECT_EQ(view->isNight(), c.night) << "frame " << s.shownFrame;
    }
    // Switched off, the clock never makes night.
    s.dayNightEnabled = 0;
    // Later than the last minute of a day, 1439, so each frame would be night if the switch were
    // ignored.
    s.sunriseMinutes = 1440;
    timer->fire();
    EXPECT_FALSE(view->isNight());
}

// Looks at single pixels of the painted strip after the range was narrowed. The start line is
// probed in the upper half and the current marker in the lower half, because at frame 0 both stand
// at the same x.
TEST_F(UnderBarTest, TheShadingOutsideANarrowedRangeLeavesTheMarkersAndTheFrameVisible) {
    REQUIRE_SAMPLE();
    CTimeStrip* strip = bar->strip();
    const wl::StripArea area = strip->area();
    auto centre = [](const QRect& r) { return (r.left() + r.right() + 1) / 2; };
    // The start marker dragged a third of the way in: the replay stands at frame 0 there.
    const int y = area.top + 3;
    const int to = area.left + area.width() / 3;
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(centre(strip->startMarkerRect()), y));
    QTest::mouseMove(strip, QPoint(to, y));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(to, y));
    ASSERT_EQ(harness->app->replay().state().settings.shownFrame, 0);
    // Painted at the start marker's place for the painted width (W - 1).
    const int xs = wl::stripX(settings(), area, settings().replayStart.date, area.width() - 1);
    // Leaves room for the probe 5 pixels left of the start line to fall on the shaded part and not
    // on the strip's edge.
    ASSERT_GT(xs, area.left + 10);

    // Grabs the widget as painted, with shading, markers and frame, which is what the checks below
    // are about.
    const QImage shown = strip->grab().toImage();
    const auto colourAt = [&](int x, int y) { return QColor(shown.pixel(x, y)); };
    const int upper = (area.top + area.middle()) / 2;
    const int lower = (area.middle() + area.bottom) / 2;
    EXPECT_EQ(colourAt(xs, upper), QColor(0, 0, 255)) << "the start line";
    EXPECT_EQ(colourAt(centre(strip->currentMarkerRect()), lower), QColor(255, 0, 0)) << "the current marker";
    EXPECT_EQ(colourAt(xs - 5, lower), QColor(176, 194, 219)) << "the shading before the start";
    EXPECT_EQ(colourAt(area.left + area.width() - 1, lower), QColor(112, 146, 190))
        << "the frame's right edge";
}

// The same rule as in the tick test, but the frame is set through the document while the clock
// stands still.
TEST_F(UnderBarTest, DayOrNightFollowsEveryJumpOfTheShownFrameWithoutATick) {
    REQUIRE_SAMPLE();
    const wl::ReplaySettings& s = harness->app->replay().state().settings;
    CQ40517View* view = frame->view();
    auto minuteOf = [&](int f) {
        const auto seconds = static_cast<int64_t>(static_cast<double>(f) * s.secondsPerFrame);
        return wl::secondOfDay(wl::addSeconds(s.replayStart.date, seconds)).value_or(0) / 60;
    };
    // The first frame whose minute comes later on the same day: sunrise there makes frame 0 night and
    // that frame day.
    int later = 1;
    // Ends at the frame count when no later minute exists, for example when the replay starts at
    // 23:59 and the minute falls back to 0; the assertion below then reports it. With a start at
    // 10:00:30, minute 600, it finds the first frame at 10:01.
    while (later < s.totalFrames && minuteOf(later) <= minuteOf(0))
        ++later;
    ASSERT_LT(later, s.totalFrames);
    wl::ReplayDocument& replay = harness->app->replay();
    replay.setDayNight(true, minuteOf(later), 1439);
    replay.setShownFrame(0); // as a current-marker drag does
    EXPECT_TRUE(view->isNight());
    replay.setShownFrame(later);
    EXPECT_FALSE(view->isNight());
    // A new reproduction time rebuilds and stands at frame 0 again: night, with no tick.
    EXPECT_FALSE(timer->isActive());
    // Picks a total that differs from the current one so that a rebuild really takes place. The
    // replay stood at a day frame before, so night afterwards can only come from the return to
    // frame 0.
    ASSERT_TRUE(replay.setTotalFrames(s.totalFrames == 1200 ? 2400 : 1200));
    EXPECT_EQ(s.shownFrame, 0);
    EXPECT_TRUE(view->isNight());
}

// Goes through the accessibility interface instead of the mouse. The speed action is checked right
// after the call, while the fit action takes effect only once events are processed.
TEST_F(UnderBarTest, AScreenReadersActionsOnTheSpeedsAndTheFitSwitchActAsClicksDo) {
    REQUIRE_SAMPLE();
    // The speeds are one choice of radio buttons; their action changes the clock's speed.
    QAccessibleInterface* fastest = QAccessible::queryAccessibleInterface(button(5205));
    ASSERT_NE(fastest, nullptr);
    EXPECT_EQ(fastest->role(), QAccessible::RadioButton);
    QAccessibleActionInterface* actions = fastest->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_FALSE(actions->actionNames().isEmpty());
    actions->doAction(actions->actionNames().first());
    EXPECT_EQ(settings().speedDivisor, 16);
    EXPECT_TRUE(button(5205)->isChecked());
    EXPECT_FALSE(button(5203)->isChecked());
    click(bar::kPlayPause);
    EXPECT_EQ(timer->interval(), 62) << "the running clock takes the new speed";

    // The fit switch's action fits the map into the window, and again returns to the zoom before.
    QAccessibleInterface* fit = QAccessible::queryAccessibleInterface(button(bar::kFitToWindow));
    ASSERT_NE(fit, nullptr);
    QAccessibleActionInterface* fitActions = fit->actionInterface();
    ASSERT_NE(fitActions, nullptr);
    // Each action is answered first and done right after, as the accessibility bus needs.
    fitActions->doAction(fitActions->actionNames().first());
    // Still the old value, since doAction() only queues the change; processEvents() then carries
    // it out.
    EXPECT_EQ(harness->app->replay().state().map.fitToWindow, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(harness->app->replay().state().map.fitToWindow, 1);
    fitActions->doAction(fitActions->actionNames().first());
    QCoreApplication::processEvents();
    EXPECT_EQ(harness->app->replay().state().map.fitToWindow, 0);
}

// Counting the menus as well as naming the last one shows that the right click ends at the strip.
// If it also reached the view, a second menu would open.
TEST_F(UnderBarTest, ARightClickOnTheStripOpensTheStripsMenuAndNotTheViews) {
    wl::test::ScriptedMenus menus;
    CTimeStrip* strip = bar->strip();
    const QPoint middle(strip->width() / 2, strip->height() / 2);
    QTest::mouseClick(strip, Qt::RightButton, Qt::NoModifier, middle);
    EXPECT_EQ(menus.opened, 1);
    EXPECT_EQ(menus.lastName, QStringLiteral("menu327"));
    // On the map above the bar the View popup opens.
    CQ40517View* view = frame->view();
    QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_EQ(menus.opened, 2);
    EXPECT_EQ(menus.lastName, QStringLiteral("menu328"));
}

TEST_F(UnderBarTest, OnANarrowBarTheMiddleDateGivesWayAndTheOthersAreCutShortNeverOverlapping) {
    REQUIRE_SAMPLE();
    QLabel* first = qobject_cast<QLabel*>(bar->control(bar::kFirstDate));
    QLabel* middle = qobject_cast<QLabel*>(bar->control(bar::kMiddleDate));
    QLabel* last = qobject_cast<QLabel*>(bar->control(bar::kLastDate));
    // The full date as laid out at the bar's normal width, kept for comparison with the shortened
    // text.
    const QString whole = first->text();
    // Runs from wide to narrow, and the checks after the loop describe the state left by the last
    // width, 260. Changing the order or the last value changes what they test.
    for (const int width : {1200, 420, 260}) {
        bar->layoutControls(width);
        EXPECT_LT(first->geometry().right(), last->geometry().left()) << width;
        // A hidden label keeps its geometry, so its position means something only while it is
        // shown.
        if (!middle->isHidden()) {
            EXPECT_LT(first->geometry().right(), middle->geometry().left()) << width;
            EXPECT_LT(middle->geometry().right(), last->geometry().left()) << width;
        }
    }
    EXPECT_TRUE(middle->isHidden()) << "the middle date gave way on the narrowest bar";
    EXPECT_NE(first->text(), whole) << "cut short with an ellipsis";
    EXPECT_EQ(first->accessibleName(), whole) << "the whole date stays readable to assistive technology";
    // Widening again must undo both effects, so the full text has to be kept somewhere other than
    // in the shortened label.
    bar->layoutControls(1200);
    EXPECT_FALSE(middle->isHidden());
    EXPECT_EQ(first->text(), whole);
}

} // namespace

// Each tick repaints only the current marker's old and new columns (the dates are laid out once):
// what the screen shows after ticks forward, back and in jumps is what a whole repaint shows.
TEST_F(UnderBarTest, TicksLeaveTheStripAsAWholeRepaintDrawsIt) {
    REQUIRE_SAMPLE();
    CTimeStrip* strip = bar->strip();
    const QPoint origin = strip->mapTo(frame, QPoint(0, 0));
    // Reads the pixels already on the screen. QWidget::grab() would not do, because it renders the
    // widget anew and would hide leftovers of a partial repaint.
    auto onScreen = [&] {
        return frame->screen()
            ->grabWindow(frame->winId(), origin.x(), origin.y(), strip->width(), strip->height())
            .toImage();
    };
    wl::ReplayDocument& replay = harness->app->replay();
    const int total = settings().totalFrames;
    // Mixes single steps forwards and backwards with long jumps and both ends, so the old and new
    // marker columns are sometimes close together and sometimes far apart.
    for (const int shown : {1, 2, 3, 40, 41, total / 2, total / 2 - 1, total - 1, 0, 7}) {
        replay.setShownFrame(shown);
        const QImage ticked = onScreen();
        // Redraws the whole strip at the same frame to get the reference. It also clears any
        // leftovers, so each round is judged on its own step.
        strip->repaint();
        EXPECT_EQ(ticked, onScreen()) << "frame " << shown;
    }
}
