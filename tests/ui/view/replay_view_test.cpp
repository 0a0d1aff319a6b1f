// The replay view on the offscreen platform: guide, night colouring, halftone, turned and animated
// icons, zoom anchors, fit-to-window, tracking, exact repaint areas and the mouse wheel.
#include "core/replay/render_fixture.h"
#include "replay/scene_renderer.h"
#include "replay/zoom.h"
#include "support/scripted_menus.h"
#include "ui/base/blocking_wait.h"
#include "ui/view/replay_view.h"

#include <QApplication>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace wl::ui {
namespace {

using test::loadFrames;
using test::RenderFixture;
using test::rgbOfColour;
using test::stripIcon;

// RGB32 ignores stored alpha and reads it back as 0xFF, so a pixel taken from such an image can be
// compared directly with a qRgb() value.
QImage solid(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Records the regions the viewport paints.
class PaintSpy : public QObject {
public:
    // Pass the viewport, not the view: a scroll area paints its content on the viewport, and an
    // event filter sees just the events of the object it is installed on.
    explicit PaintSpy(QWidget* w) { w->installEventFilter(this); }
    QList<QRegion> regions;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            regions.append(static_cast<QPaintEvent*>(event)->region());
        // Returning false lets the paint event go on to the widget, so recording does not change
        // what is drawn.
        return false;
    }
};

// Replaces the blocking waits while alive; counts them and runs an action at each.
class WaitRecorder {
public:
    // The replacement returns as soon as the action has run, so a test spends no real time
    // waiting. The installed lambda holds this, so the recorder must not move and has to outlive
    // any code that may still wait.
    explicit WaitRecorder(std::function<void()> action = {}) : action_(std::move(action)) {
        previous_ = setBlockingWait([this](int ms) {
            waits.append(ms);
            if (action_)
                action_();
        });
    }
    // Puts the former wait function back, so that later tests do not call into a destroyed
    // recorder.
    ~WaitRecorder() { setBlockingWait(previous_); }
    QList<int> waits;

private:
    std::function<void()> action_;
    BlockingWait previous_;
};

// A loaded replay in a shown view whose viewport is client sized when no scroll bars are needed.
struct ViewFixture : RenderFixture {
    // Built after the RenderFixture base and destroyed before it, so the document it is given
    // exists for the view's whole life.
    CQ40517View view;
    // A null background stands for a plain white map of the given size. The map is passed to the
    // base first, since the view is constructed on the finished document.
    explicit ViewFixture(int mapW, int mapH, const QImage& background = QImage(), QSize client = {600, 400})
        : RenderFixture(mapW, mapH,
                        background.isNull() ? solid(mapW, mapH, qRgb(255, 255, 255)) : background),
          view(document) {
        view.resize(client);
        view.show();
        // The checks here are EXPECT because GoogleTest's ASSERT macros return from the function
        // and cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        EXPECT_TRUE(document.prepareMapImage());
        view.initializeView();
        // Lets pending layout and paint events run, so that a test starts from a settled view and
        // reads the final scroll ranges.
        QApplication::processEvents();
    }
    // Hides the base member of the same name, hence the qualified RenderFixture::frames below.
    // Updating with true shows the freshly loaded frames; with false, an unchanged frame is left
    // alone, as UpdateFrameRepaintsExactlyOldAndNewIconAreas checks.
    void frames(const std::vector<std::vector<FrameEntry>>& perFrame, int shown = 0) {
        loadFrames(state, RenderFixture::frames, perFrame, shown);
        view.updateFrame(true);
    }
    // Grabbing renders the viewport again, which counts as a paint: it moves animated icons on by
    // one picture. Take one grab and reuse it where that matters.
    QImage grab() { return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Uses the whole viewport rectangle, including any part that the bar covers, and converts back
    // to map units through the current scroll position and zoom.
    QPoint centreMapPoint() {
        return mapPointAtCentre(view.viewport()->rect(), view.scrollPosition(), state.map.zoom);
    }
};

TEST(ReplayView, GuideBlinksOnceUnderTheFileSetCommand) {
    ReplayDocument replay;
    ASSERT_TRUE(replay.allocate());
    replay.resetToNew();
    QWidget window;
    window.resize(500, 400);
    auto* command = new QToolButton(&window);
    command->setGeometry(120, 0, 40, 30);
    // The button carries its command number as a dynamic property; the guide is expected to line
    // up with this button, so the coordinates checked below derive from its x of 120.
    command->setProperty("commandId", 32776);
    // The window owns the view as its parent and is declared after the replay, so the view is gone
    // before the replay it refers to.
    auto* view = new CQ40517View(replay, &window);
    view->setGeometry(0, 40, 500, 360);

    QList<QRgb> flashPixel;
    // A point in viewport coordinates: x = 120 - 8 + 2 = 114 and y = 34 + 28 = 62, just inside the
    // left side of the guide, whose left edge lies 8 pixels before the command's.
    const QPoint probe(120 - 8 + 2, 34 + 28);
    // Must be in place before the window is shown, since the blinking happens while the guide
    // first appears. Each wait samples the probe, giving one colour for each blink phase.
    WaitRecorder waits([&] { flashPixel.append(view->viewport()->grab().toImage().pixel(probe)); });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(view->guideShown());
    // Eight waits of 250 ms, two seconds in real use. Asserted first because the loop below
    // indexes eight samples.
    ASSERT_EQ(waits.waits, QList<int>(8, 250));
    const QImage after = view->viewport()->grab().toImage();
    const QRgb drawn = after.pixel(probe);
    EXPECT_NE(drawn, qRgb(255, 255, 255));
    EXPECT_NE(after.pixel(120 - 8 + 16, 20), qRgb(255, 255, 255)); // arrow under the command
    // Inverting each channel twice gives the first colour back, so an even number of flips leaves
    // the guide as drawn. Waits 0, 2, 4 and 6 should show the drawn colour, and 1, 3, 5 and 7 the
    // inverted one.
    const QRgb inverted = qRgb(255 - qRed(drawn), 255 - qGreen(drawn), 255 - qBlue(drawn));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(flashPixel[i] & 0xFFFFFF, (i % 2 ? inverted : drawn) & 0xFFFFFF) << "wait " << i;

    // Later paints draw the guide without blinking.
    view->viewport()->update();
    // update() only queues a paint, so the event loop has to run before the wait count can show
    // whether that paint blinked.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(waits.waits.size(), 8);
}

TEST(ReplayView, NightAndsTheMapWithTheAreaColour) {
    const QRgb mapColour = qRgb(0xC8, 0x5A, 0x3F);
    // The map is smaller than the client area, so x = 400 falls outside its 300 columns and shows
    // the area colour.
    ViewFixture f(300, 200, solid(300, 200, mapColour), {500, 400});
    EXPECT_EQ(f.grab().pixel(100, 100), mapColour);
    EXPECT_EQ(f.grab().pixel(400, 100), rgbOfColour(f.state.settings.areaBackColor)); // beside the map by day
    f.view.setNight(true);
    // Night is a bitwise AND of each channel, not a blend: a map channel of 0xC8 under an area
    // channel of 0xC0 would give 0xC0. The OR keeps the expected alpha opaque.
    EXPECT_EQ(f.grab().pixel(100, 100),
              (mapColour & rgbOfColour(f.state.settings.areaBackColor)) | 0xFF000000);
    // Night is still switched on in the view here; the setting alone turns the effect off, and the
    // next paint picks it up without a call to the view.
    f.state.settings.dayNightEnabled = 0;
    EXPECT_EQ(f.grab().pixel(100, 100), mapColour);
}

TEST(ReplayView, HalftoneBelowZoomOne) {
    QImage stripes(400, 300, QImage::Format_RGB32);
    // One-pixel columns tell averaging from skipping: at half size a skipped column leaves pure
    // black or white, while averaging gives about (0 + 255) / 2 = 127, inside the accepted 111 to
    // 144.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    ViewFixture f(400, 300, stripes, {500, 400});
    f.view.setZoom(0.5f, false, false);
    const int grey = qGray(f.grab().pixel(50, 50));
    EXPECT_GT(grey, 110);
    EXPECT_LT(grey, 145);
    f.view.setZoom(1.0f, false, false);
    // At zoom 1 the columns must come through untouched: even x is black, odd x is white.
    EXPECT_EQ(f.grab().pixel(50, 50), qRgb(0, 0, 0));
    EXPECT_EQ(f.grab().pixel(51, 50), qRgb(255, 255, 255));
}

TEST(ReplayView, FortyByTwentyIconTurnedToDirectionFifteen) {
    ViewFixture f(400, 300, QImage(), {500, 400});
    const int layer = f.addLayer(solid(40, 20, qRgb(0, 0, 0)), 1, true, 0xFFFFFF);
    f.frames({{FrameEntry::make(200, 150, 15, layer, -1)}});
    const QImage image = f.grab();
    // Starts null and grows to the bounding box of the black pixels; uniting a null rectangle with
    // another gives the other one.
    QRect dark;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(0, 0, 0))
                dark |= QRect(x, y, 1, 1);
    // The 23 x 41 turned picture centred on (200, 150): left 189, top 130.
    EXPECT_TRUE(QRect(189, 130, 23, 41).contains(dark))
        << dark.x() << "," << dark.y() << " " << dark.width() << "x" << dark.height();
    // Slightly under 23 x 41, so pixels lost at the turned corners are accepted. An icon left
    // unturned fails, being 40 wide and only 20 high.
    EXPECT_GE(dark.width(), 19);
    EXPECT_GE(dark.height(), 39);
}

TEST(ReplayView, EveryTickAdvancesTheAnimationCounter) {
    ViewFixture f(400, 300);
    // Each of the three pictures has its own colour, so a single pixel reveals which one was
    // painted.
    const int layer = f.addLayer(stripIcon(10, 10, {qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200)}), 3);
    f.frames({{FrameEntry::make(100, 100, 0, layer, -1)},
              {FrameEntry::make(110, 100, 0, layer, -1)},
              {FrameEntry::make(120, 100, 0, layer, -1)}});
    QList<int> counters;
    for (int tick = 0; tick < 4; ++tick) {
        f.document.setShownFrame((tick + 1) % 3); // the view decodes and repaints at once
        counters.append(f.state.layers[layer].currentFrame);
    }
    // One paint per tick: 1, 2, 0, 1 after whatever the first display showed.
    for (int i = 1; i < counters.size(); ++i)
        EXPECT_EQ(counters[i], (counters[i - 1] + 1) % 3);
    const QRgb colours[] = {qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200)};
    const QPoint at(110, 100); // shownFrame is 1 after the fourth tick
    EXPECT_EQ(f.grab().pixel(at), colours[(counters.last() + 1) % 3]); // the grab paints once more
}

TEST(ReplayView, PlainZoomKeepsTheCentredMapPoint) {
    ViewFixture f(2000, 1500);
    const QSize client = f.view.viewport()->size();
    // Scrolling to the point less half the client size puts map point (700, 500) in the middle; at
    // zoom 1 map and scroll units are equal.
    f.view.horizontalScrollBar()->setValue(700 - client.width() / 2);
    f.view.verticalScrollBar()->setValue(500 - client.height() / 2);
    ASSERT_EQ(f.centreMapPoint(), QPoint(700, 500));
    f.view.setZoom(2.0f, false, false);
    EXPECT_FLOAT_EQ(f.state.map.zoom, 2.0f);
    EXPECT_EQ(f.centreMapPoint(), QPoint(700, 500));
    // A bar's maximum plus the visible length is the full scrollable length: 2000 * 2 = 4000
    // across. Downwards the bar's height is added to 1500 * 2 = 3000, so that the map's last rows
    // can be scrolled clear of the bar.
    EXPECT_EQ(f.view.horizontalScrollBar()->maximum() + f.view.viewport()->width(), 4000);
    EXPECT_EQ(f.view.verticalScrollBar()->maximum() + f.view.viewport()->height(), 3000 + f.view.barHeight());
    // At half size the map is 1000 x 750, still larger than the client. The point lies at (350,
    // 250), so the scroll position that centres it is above 0 and is not clamped.
    f.view.setZoom(0.5f, false, false);
    EXPECT_FLOAT_EQ(f.state.map.zoom, 0.5f);
    EXPECT_EQ(f.centreMapPoint(), QPoint(700, 500));
}

TEST(ReplayView, FitToWindowAndBack) {
    ViewFixture f(2000, 1000, QImage(), {1000, 800});
    f.view.setBarHeight(100);
    const QSize client = f.view.viewport()->size();
    f.view.horizontalScrollBar()->setValue(700 - client.width() / 2);
    f.view.verticalScrollBar()->setValue(400 - client.height() / 2);
    const QPoint centre = f.centreMapPoint();
    QStringList texts;
    QObject::connect(&f.view, &CQ40517View::zoomTextChanged, [&](const QString& text) { texts << text; });

    f.document.setFitToWindow(true);
    // While fitted, the requested 10 is ignored and the zoom is the smaller ratio: 1000 / 2000 =
    // 0.5 across against (800 - 100) / 1000 = 0.7 down, where the bar's 100 pixels are taken off.
    f.view.setZoom(10.0f, false, false);
    EXPECT_FLOAT_EQ(f.state.map.zoom, 0.5f); // rw 0.5, rh 0.7
    EXPECT_EQ(f.view.viewport()->size(), QSize(1000, 800));
    // The map point centred before fitting is kept as the anchor, because the fitted view has no
    // scroll position to recover it from.
    EXPECT_EQ(f.view.zoomAnchor(), centre);
    EXPECT_EQ(texts.last(), QStringLiteral("50%"));

    // Resizing the window refits at once.
    f.view.resize(1000, 500);
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(f.state.map.zoom, 0.4f); // (500 - 100) / 1000

    f.view.resize(1000, 800);
    QApplication::processEvents();
    f.document.setFitToWindow(false);
    // Leaving the fitted state returns to the anchor stored before it, rather than to whatever the
    // fitted view had in its middle.
    f.view.setZoom(1.0f, true, false);
    EXPECT_FLOAT_EQ(f.state.map.zoom, 1.0f);
    EXPECT_EQ(f.centreMapPoint().x(), centre.x());
    // Vertically the point is centred above the bar.
    EXPECT_EQ(f.view.verticalScrollBar()->value(), 50 + centre.y() - f.view.viewport()->height() / 2);
    EXPECT_EQ(texts.last(), QStringLiteral("100%"));
}

// The bar's zoom controls act through the view: nothing without a background map; a slider position
// ends fit-to-window; fit-to-window comes back to the zoom before it. None of it modifies the replay.
TEST(ReplayView, ZoomControlsNeedAMapAndFitComesBackToTheZoomBefore) {
    ViewFixture f(2000, 1000, QImage(), {1000, 800});
    QList<int> positions;
    QObject::connect(&f.view, &CQ40517View::zoomSliderPositionChanged, [&](int p) { positions << p; });
    f.state.map.hasBackground = 0;
    EXPECT_FALSE(f.view.zoomToSliderPosition(3));
    EXPECT_FALSE(f.view.stepZoom(1));
    EXPECT_FALSE(f.view.setFitToWindow(true));
    EXPECT_FALSE(f.view.resetZoom());
    EXPECT_FLOAT_EQ(f.state.map.zoom, 1.0f);
    EXPECT_EQ(f.state.map.fitToWindow, 0);
    EXPECT_TRUE(positions.isEmpty());

    f.state.map.hasBackground = 1;
    // Position 5 plus one step is 6, the last position and a zoom of 6.0. The refused second step
    // also sends no signal, which is why the list holds just 5 and 6.
    ASSERT_TRUE(f.view.zoomToSliderPosition(5));
    ASSERT_TRUE(f.view.stepZoom(1));
    EXPECT_FALSE(f.view.stepZoom(1)) << "past the last position";
    EXPECT_FLOAT_EQ(f.state.map.zoom, 6.0f);
    EXPECT_EQ(positions, QList<int>({5, 6}));

    ASSERT_TRUE(f.view.setFitToWindow(true));
    EXPECT_EQ(f.state.map.fitToWindow, 1);
    EXPECT_FLOAT_EQ(f.state.map.zoom, 0.5f);
    EXPECT_FLOAT_EQ(f.view.zoomBeforeFit(), 6.0f);
    ASSERT_TRUE(f.view.setFitToWindow(false));
    EXPECT_FLOAT_EQ(f.state.map.zoom, 6.0f);

    // Fitted again so that the reset starts from that state: it ends fit-to-window and goes to
    // 100%, slider position 1, not back to the 6.0 remembered before fitting.
    ASSERT_TRUE(f.view.setFitToWindow(true));
    ASSERT_TRUE(f.view.resetZoom());
    EXPECT_EQ(f.state.map.fitToWindow, 0);
    EXPECT_FLOAT_EQ(f.state.map.zoom, 1.0f);
    EXPECT_EQ(positions.last(), 1);
    EXPECT_FALSE(f.document.isModified());
}

TEST(ReplayView, SameZoomWithoutForceDoesNothingAtAll) {
    ViewFixture f(2000, 1500);
    // Drains paints left over from the set-up before the spy is installed; otherwise they would be
    // counted against setZoom.
    QApplication::processEvents();
    PaintSpy spy(f.view.viewport());
    const QPoint scroll = f.view.scrollPosition();
    f.view.setZoom(1.0f, false, false);
    QApplication::processEvents();
    EXPECT_TRUE(spy.regions.isEmpty());
    EXPECT_EQ(f.view.scrollPosition(), scroll);
}

TEST(ReplayView, TrackingRecentresOnlyWhenTheMainIconLeavesTheComfortZone) {
    ViewFixture f(3000, 3000, QImage(), {800, 600});
    f.state.settings.trackMainLayer = 1;
    const int other = f.addLayer(solid(10, 10, qRgb(0, 0, 0)));
    const int main = f.addLayer(solid(10, 10, qRgb(0, 0, 0)));
    f.state.map.mainLayer = static_cast<int16_t>(main);
    f.view.horizontalScrollBar()->setValue(1000);
    f.view.verticalScrollBar()->setValue(1000);
    const QSize client = f.view.viewport()->size();
    // The main icon sits at mid-height in both frames, so its distance from the left edge is what
    // decides whether the view recentres.
    const int y = 1000 + client.height() / 2;
    // With the view scrolled to 1000, x = 1110 and x = 1090 lie 110 and 90 pixels from the left
    // edge, one on each side of the zone's limit. The other layer's icon at (500, 500) is out of
    // sight in both frames and must not cause scrolling.
    f.frames({{FrameEntry::make(500, 500, 0, other, -1), FrameEntry::make(1110, y, 0, main, -1)},
              {FrameEntry::make(500, 500, 0, other, -1), FrameEntry::make(1090, y, 0, main, -1)}});
    EXPECT_EQ(f.view.scrollPosition(), QPoint(1000, 1000)); // 110 from the left edge: stays
    EXPECT_EQ(f.view.scene().entry(1).layer, main);         // drawn last

    f.document.setShownFrame(1); // 90 from the left edge: recentred
    EXPECT_EQ(f.view.scrollPosition(), QPoint(1090 - client.width() / 2, y - client.height() / 2));
}

TEST(ReplayView, UpdateFrameRepaintsExactlyOldAndNewIconAreas) {
    ViewFixture f(1000, 800, QImage(), {600, 400});
    const int layer = f.addLayer(solid(20, 10, qRgb(0, 0, 0)));
    f.view.horizontalScrollBar()->setValue(50);
    f.view.verticalScrollBar()->setValue(30);
    f.frames({{FrameEntry::make(200, 150, 0, layer, -1)}, {FrameEntry::make(260, 170, 0, layer, -1)}});
    QApplication::processEvents();
    PaintSpy spy(f.view.viewport());
    f.document.setShownFrame(1); // the view decodes and repaints at once
    // The paint has to arrive inside setShownFrame, since no events are processed in between.
    // Asserted because the next line reads the first region.
    ASSERT_EQ(spy.regions.size(), 1);
    // Old box (190, 145)-(210, 155) and new box (250, 165)-(270, 175), less the scroll position.
    EXPECT_EQ(spy.regions[0], QRegion(QRect(QPoint(190 - 50, 145 - 30), QPoint(270 - 50 - 1, 175 - 30 - 1))));

    spy.regions.clear();
    EXPECT_FALSE(f.view.updateFrame(false)); // unchanged frame: nothing at all
    QApplication::processEvents();
    EXPECT_TRUE(spy.regions.isEmpty());
}

struct WheelCase {
    // Becomes the suffix of the generated test's name, so it must be unique among the cases and
    // hold only letters and digits.
    const char* name;
    Qt::KeyboardModifiers modifiers;
    Qt::MouseButtons buttons;
    int delta;           // +120 up, -120 down
    QPoint ownScroll;    // the view's own move
    bool standardScroll; // the scrolling view's wheel step follows
};

class ReplayViewWheel : public ::testing::TestWithParam<WheelCase> {};

// Delivers one wheel notch straight to the viewport and returns once it is handled. Modifiers and
// buttons travel in the event, so no key or button has to be held; the pixel delta stays null,
// leaving the angle delta as the only movement.
void sendWheel(CQ40517View& view, int delta, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    const QPointF at(100, 100);
    QWheelEvent event(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), buttons, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &event);
}

TEST_P(ReplayViewWheel, ScrollsAsTheKeysSay) {
    const WheelCase& c = GetParam();
    ViewFixture f(3000, 3000);
    // Starting at 500 leaves room both ways, so no expected move is cut off at an end of the
    // scroll range.
    f.view.horizontalScrollBar()->setValue(500);
    f.view.verticalScrollBar()->setValue(500);
    // The standard step depends on the platform's lines per notch, so it is computed rather than
    // fixed. With 3 lines of 20, for example, NoneUp would end at y = 500 - 10 - 60 = 430.
    const int step = QApplication::wheelScrollLines() * f.view.verticalScrollBar()->singleStep();
    sendWheel(f.view, c.delta, c.modifiers, c.buttons);
    const int standard = c.standardScroll ? (c.delta > 0 ? -step : step) : 0;
    EXPECT_EQ(f.view.scrollPosition(), QPoint(500, 500) + c.ownScroll + QPoint(0, standard));
    EXPECT_FLOAT_EQ(f.state.map.zoom, 1.0f);
}

// With Shift the view's own move replaces the standard step; without it the two add up. Ctrl+Shift
// moves by a single pixel and in the opposite direction to Shift alone: up gives +1 against -10.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayViewWheel,
    ::testing::Values(
        WheelCase{"NoneUp", Qt::NoModifier, Qt::NoButton, 120, {0, -10}, true},
        WheelCase{"NoneDown", Qt::NoModifier, Qt::NoButton, -120, {0, 10}, true},
        WheelCase{"ShiftUp", Qt::ShiftModifier, Qt::NoButton, 120, {-10, 0}, false},
        WheelCase{"ShiftDown", Qt::ShiftModifier, Qt::NoButton, -120, {10, 0}, false},
        WheelCase{"RightButtonUp", Qt::NoModifier, Qt::RightButton, 120, {10, 0}, true},
        WheelCase{"RightButtonDown", Qt::NoModifier, Qt::RightButton, -120, {-10, 0}, true},
        WheelCase{"CtrlShiftUp", Qt::ControlModifier | Qt::ShiftModifier, Qt::NoButton, 120, {1, 0}, false},
        WheelCase{
            "CtrlShiftDown", Qt::ControlModifier | Qt::ShiftModifier, Qt::NoButton, -120, {-1, 0}, false}),
    [](const ::testing::TestParamInfo<WheelCase>& info) { return std::string(info.param.name); });

TEST(ReplayView, TheRightButtonHeldWithTheWheelScrollsSidewaysAndItsReleaseOpensNoPopup) {
    // Declared before the fixture so that it outlives the view whose popups it stands in for.
    test::ScriptedMenus menus;
    ViewFixture f(3000, 3000);
    f.view.horizontalScrollBar()->setValue(500);
    const QPoint at(100, 100);
    QTest::mousePress(f.view.viewport(), Qt::RightButton, Qt::NoModifier, at);
    EXPECT_EQ(menus.opened, 0) << "nothing opens on the press";
    sendWheel(f.view, 120, Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(f.view.scrollPosition().x(), 510);
    // The wheel turned between press and release marks this as a scroll, so the release must not
    // count as a click. The plain click that follows shows that the mark does not linger.
    QTest::mouseRelease(f.view.viewport(), Qt::RightButton, Qt::NoModifier, at);
    EXPECT_EQ(menus.opened, 0) << "a right button that scrolled opens no popup";
    // A plain right click opens the View popup on its release; so does the keyboard's menu key.
    QTest::mouseClick(f.view.viewport(), Qt::RightButton, Qt::NoModifier, at);
    EXPECT_EQ(menus.opened, 1);
    EXPECT_EQ(menus.lastName, QStringLiteral("menu328"));
    QTest::keyClick(&f.view, Qt::Key_Menu);
    EXPECT_EQ(menus.opened, 2);
    EXPECT_EQ(menus.lastName, QStringLiteral("menu328"));
}

TEST(ReplayView, WheelWithoutVerticalScrollBarOnlyZooms) {
    ViewFixture f(3000, 100, QImage(), {600, 400});
    // Precondition: the 100 pixel high map fits in the view, so there is no vertical range.
    // Sideways there is plenty, and starting at 500 would expose a horizontal move with Shift or
    // Ctrl+Shift.
    ASSERT_EQ(f.view.verticalScrollBar()->maximum(), 0);
    f.view.horizontalScrollBar()->setValue(500);
    for (auto mods : {Qt::KeyboardModifiers(Qt::ShiftModifier),
                      Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier),
                      Qt::KeyboardModifiers(Qt::NoModifier)})
        sendWheel(f.view, 120, mods, Qt::NoButton);
    EXPECT_EQ(f.view.scrollPosition(), QPoint(500, 0));
}

TEST(ReplayView, CtrlWheelStepsTheZoomLevelWithinItsEnds) {
    ViewFixture f(2000, 1500);
    int position = 1;
    // Tells the view where the slider stands; Ctrl+wheel steps from that position, and the signal
    // connected next keeps the local copy in line.
    f.view.setZoomSliderPosition(position);
    QObject::connect(&f.view, &CQ40517View::zoomSliderPositionChanged, [&](int p) { position = p; });
    QStringList texts;
    QObject::connect(&f.view, &CQ40517View::zoomTextChanged, [&](const QString& text) { texts << text; });
    sendWheel(f.view, 120, Qt::ControlModifier, Qt::NoButton);
    EXPECT_EQ(position, 2);
    EXPECT_FLOAT_EQ(f.state.map.zoom, 2.0f);
    EXPECT_EQ(texts.last(), QStringLiteral("200%"));
    sendWheel(f.view, -120, Qt::ControlModifier, Qt::NoButton);
    // The second notch down goes from position 1 to 0, so the zoom runs 2.0, 1.0, 0.5.
    sendWheel(f.view, -120, Qt::ControlModifier, Qt::NoButton);
    EXPECT_EQ(position, 0);
    EXPECT_FLOAT_EQ(f.state.map.zoom, 0.5f);
    sendWheel(f.view, -120, Qt::ControlModifier, Qt::NoButton); // at position 0: nothing
    EXPECT_EQ(position, 0);
    EXPECT_FLOAT_EQ(f.state.map.zoom, 0.5f);

    position = 6;
    // Slider position and zoom are set separately to put the view at the upper end.
    f.view.setZoomSliderPosition(6);
    f.view.setZoom(6.0f, false, false);
    sendWheel(f.view, 120, Qt::ControlModifier, Qt::NoButton); // at position 6: nothing
    EXPECT_EQ(position, 6);
    EXPECT_FLOAT_EQ(f.state.map.zoom, 6.0f);

    f.document.setFitToWindow(true); // fitted: Ctrl+wheel leaves the zoom alone
    sendWheel(f.view, -120, Qt::ControlModifier, Qt::NoButton);
    EXPECT_EQ(position, 6);
}

TEST(ReplayView, BarLiesOverTheBottomOfTheClientArea) {
    ViewFixture f(300, 200, QImage(), {500, 400});
    QWidget bar;
    int laidOut = -1;
    QObject::connect(&f.view, &CQ40517View::barLayoutRequested, [&](int width) { laidOut = width; });
    // Set before the bar is attached, so its first layout already has the right height: top at 400
    // - 90 = 310, across the full 500 pixels.
    f.view.setBarHeight(90);
    f.view.setBar(&bar);
    EXPECT_EQ(bar.parentWidget(), f.view.viewport());
    EXPECT_EQ(bar.geometry(), QRect(0, 400 - 90, 500, 90));
    EXPECT_EQ(laidOut, 500);
    // Resizing must move the bar along with the bottom edge: its top becomes 480 - 90 = 390 and
    // its width 640.
    f.view.resize(640, 480);
    QApplication::processEvents();
    EXPECT_EQ(bar.geometry(), QRect(0, 480 - 90, 640, 90));
    // Takes the bar back from the viewport, which deletes its children when destroyed; this one
    // lives on the stack and must not be deleted that way.
    bar.setParent(nullptr);
}

} // namespace
} // namespace wl::ui
