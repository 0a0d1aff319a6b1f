/*
 * Builds the controls of the playback bar and keeps them in step with the replay document and the
 * view. A user's action asks the document or the view for a change; their signals lead back to the
 * sync and refresh methods, which write the state, read through s_, into the controls. Writing a
 * control can fire its own signal, so the handlers compare against the state in force or check
 * syncing_ before acting. The constructor creates the controls before it connects the document and
 * runs the first sync, because both use the control pointers. While playback runs, the timer hands
 * its ticks to the document, and a tick's outcome may ask for a neighbouring document.
 */
#include "ui/underbar/under_bar.h"

#include "list/value_formats.h"
#include "replay/playback.h"
#include "replay/time_strip.h"
#include "replay/zoom.h"
#include "text/result.h"
#include "text/string_table.h"
#include "ui/base/bar_images.h"
#include "ui/base/dialog_units.h"
#include "ui/base/modal_dialogs.h"
#include "ui/base/radio_tool_button.h"
#include "ui/underbar/bar_ids.h"
#include "ui/underbar/info_dialog.h"
#include "ui/underbar/time_strip_widget.h"
#include "ui/view/replay_view.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>

namespace wl::ui {
namespace {

// Indexed by the speed button's number, which is also its id in speedGroup_. The length must match
// speeds_, the loops to 5 and the clamp to 0..4.
constexpr int kSpeedDivisors[] = {1, 2, 4, 8, 16};
// These limits hold for resizing with the mouse; a height set through the view directly is not
// clamped to them.
constexpr int kMinimumBarHeight = 76;
constexpr int kMaximumBarHeight = 200;
// Compared with <=, so the rows 0 to 3 of the bar take hold of the edge.
constexpr int kResizeEdge = 3;
constexpr int kPictureSize = 16;

// Where a control stands, in dialog units of the bar's font. A picture button stands two pixels above
// row 4 at the size of its picture and border.
struct ControlPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // When set, left is the one other field that geometry() reads; top, width and height are
    // ignored.
    bool picture = false;

    // A picture button has a fixed pixel size, 16 + 4 = 20 square, since its icon does not grow
    // with the font. The other controls scale with the dialog units in both directions.
    QRect geometry(const DialogUnits& du) const {
        if (picture)
            return {du.x(left), du.y(4) - 2, kPictureSize + 4, kPictureSize + 4};
        return du.rect(left, top, width, height);
    }
};

constexpr ControlPlace pictureAt(int left) {
    return {left, 0, 0, 0, true};
}

// The point size decides more than the text: the dialog units are taken from this font, so
// changing it moves and resizes the whole bar.
QFont barFont() {
    QFont font = QApplication::font();
    font.setPointSize(9);
    return font;
}

// QLabel has no double-click signal, so the label calls a function instead. It may be left unset.
class ZoomTextLabel final : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> onDoubleClick;

protected:
    // The base class is not called, so the event stays accepted and a double click with another
    // button does not travel on to the bar.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && onDoubleClick)
            onDoubleClick();
    }
};

} // namespace

// s_ is a reference into the document's state, so reads through it see the current values without
// a copy to refresh. The document and the view must therefore outlive the bar.
CUnderBar::CUnderBar(wl::ReplayDocument& replay, CQ40517View& view, QWidget* parent)
    : QWidget(parent), replay_(replay), s_(replay.state().settings), view_(view), timer_(makeTickTimer()) {
    setObjectName(QStringLiteral("CUnderBar"));
    setAccessibleName(wl::stringText(wl::strings::kBarAccessibleName));
    setAutoFillBackground(true);
    // Without tracking, moves arrive only while a button is held, and the resize cursor would not
    // appear on hovering over the edge.
    setMouseTracking(true);
    // Must come before createControls(), whose last step computes the geometry from this font.
    setFont(barFont());
    createControls();
    connect(timer_.get(), &TickTimer::ticked, this, &CUnderBar::tick);
    connectReplay();
    syncClockControls();
    syncZoomControls();
    // A first size until the view lays the bar out and layoutControls() fits the width-dependent
    // parts.
    resize(DialogUnits(font()).x(595), preferredHeight());
}

CUnderBar::~CUnderBar() {
    timer_->stop();
}

bool CUnderBar::createSurfaces() {
    return strip_->createSurfaces();
}

int CUnderBar::preferredHeight() const {
    // The 14 is the height fit_ has in placeControls(); change the two together.
    return 5 * DialogUnits(font()).y(14);
}

// The object name is the key by which control() finds the widget, so ids must be unique within the
// bar.
void CUnderBar::describe(QWidget* widget, int id, const QString& tip) {
    widget->setObjectName(QStringLiteral("control%1").arg(id));
    if (!tip.isEmpty()) {
        widget->setToolTip(tip);
        widget->setAccessibleDescription(tip);
    }
}

// A button passed in is used as it stands, so it must already have the bar as its parent. That
// parent also deletes it.
QToolButton* CUnderBar::pictureButton(int id, int tipId, QToolButton* button) {
    if (!button)
        button = new QToolButton(this);
    const QString tip = wl::stringText(tipId);
    describe(button, id, tip);
    // A picture-only control is named by the first line of its tooltip.
    button->setAccessibleName(tip.section(QLatin1Char('\n'), 0, 0));
    button->setAutoRaise(true);
    button->setIconSize(QSize(kPictureSize, kPictureSize));
    // Reached with Tab, but a click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// Controls are created roughly in the order they stand on the bar, because Qt's default Tab order
// follows creation order.
void CUnderBar::createControls() {
    separator_ = new QFrame(this);
    separator_->setObjectName(QStringLiteral("control%1").arg(bar::kSeparator));
    separator_->setFrameShape(QFrame::HLine);
    separator_->setFrameShadow(QFrame::Sunken);

    zoomDown_ = pictureButton(bar::kZoomDown, wl::strings::kBarZoomDownTip);
    zoomDown_->setIcon(barIcon(BarImage::ZoomDown));
    connect(zoomDown_, &QToolButton::clicked, this, [this] { view_.stepZoom(-1); });

    slider_ = new QSlider(Qt::Horizontal, this);
    describe(slider_, bar::kZoomSlider, wl::stringText(wl::strings::kBarZoomSliderTip));
    slider_->setAccessibleName(wl::stringText(wl::strings::kBarZoomSliderTip));
    slider_->setRange(0, wl::kZoomSliderMax);
    slider_->setPageStep(1);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setFocusPolicy(Qt::TabFocus);
    // A drag zooms once, on release; the positions passed on the way are skipped by the handler
    // below.
    connect(slider_, &QSlider::sliderReleased, this, [this] { zoomTo(slider_->value()); });
    // Keys and clicks beside the handle move it without a drag.
    connect(slider_, &QSlider::valueChanged, this, [this](int position) {
        // syncing_ marks values set by the program. Without it, showing the zoom in force would
        // request that zoom again.
        if (!syncing_ && !slider_->isSliderDown())
            zoomTo(position);
    });

    zoomUp_ = pictureButton(bar::kZoomUp, wl::strings::kBarZoomUpTip);
    zoomUp_->setIcon(barIcon(BarImage::ZoomUp));
    connect(zoomUp_, &QToolButton::clicked, this, [this] { view_.stepZoom(1); });

    auto* zoomText = new ZoomTextLabel(QStringLiteral("100%"), this);
    zoomText->onDoubleClick = [this] { view_.resetZoom(); };
    zoomText_ = zoomText;
    describe(zoomText_, bar::kZoomText, wl::stringText(wl::strings::kBarZoomTextTip));
    zoomText_->setAlignment(Qt::AlignCenter);

    fit_ = pictureButton(bar::kFitToWindow, wl::strings::kBarFitTip);
    fit_->setIcon(barIcon(BarImage::FitToWindow));
    fit_->setCheckable(true);
    fit_->setAutoRaise(false);
    // On the state change, not the click: a screen reader's Toggle changes the state without a click.
    connect(fit_, &QToolButton::toggled, this, [this](bool on) {
        // setChecked() from fitToWindowChanged or syncZoomControls() also lands here; the
        // comparison ends that round trip.
        if (on == (replay_.state().map.fitToWindow != 0))
            return; // the button follows the document
        // A refused change puts the button back. That fires toggled once more, but button and
        // document then agree and the check above returns.
        if (!view_.setFitToWindow(on))
            fit_->setChecked(replay_.state().map.fitToWindow != 0);
    });

    timeLabel_ = new QLabel(wl::stringText(wl::strings::kBarReproductionTimeLabel), this);
    times_ = new QComboBox(this);
    describe(times_, bar::kReproductionTime, wl::stringText(wl::strings::kBarReproductionTimeTip));
    times_->setAccessibleName(timeLabel_->text());
    timeLabel_->setBuddy(times_);
    // Index 0 reads 5min and index 1 reads 10min. The index is what framesOfReproductionChoice()
    // receives, so the order must not change.
    for (int i = 0; i < wl::kReproductionChoiceCount; ++i)
        times_->addItem(QStringLiteral("%1min").arg(5 * (i + 1)));
    times_->setFocusPolicy(Qt::TabFocus);
    // activated fires for a user's choice and not for setCurrentIndex(), so syncClockControls()
    // can set the box without starting a rebuild.
    connect(times_, &QComboBox::activated, this, &CUnderBar::onReproductionTimeChosen);

    information_ = pictureButton(bar::kInformation, wl::strings::kBarInformationTip);
    information_->setIcon(barIcon(BarImage::Information));
    connect(information_, &QToolButton::clicked, this, &CUnderBar::showInformation);

    centreLine_ = pictureButton(bar::kCentreLine, wl::strings::kBarCentreLineTip);
    centreLine_->setIcon(barIcon(BarImage::CentreLine));
    connect(centreLine_, &QToolButton::clicked, this, [this] { view_.flashCentreLine(); });

    playPause_ = pictureButton(bar::kPlayPause, wl::strings::kBarPlayPauseTip);
    playPause_->setAutoRaise(false);
    connect(playPause_, &QToolButton::clicked, this, [this] {
        if (loaded())
            replay_.togglePlay();
    });

    speedGroup_ = new QButtonGroup(this);
    speedGroup_->setExclusive(true);
    // The ids and tip texts of the speeds are consecutive from their first constants, in the order
    // of kSpeedDivisors.
    for (int i = 0; i < 5; ++i) {
        // Radio buttons of one choice for assistive technology, whose action chooses as a click does.
        QToolButton* speed = pictureButton(bar::kSpeedFirst + i, wl::strings::kBarSpeedTipFirst + i,
                                           new RadioToolButton(this));
        speed->setAutoRaise(false);
        speedGroup_->addButton(speed, i);
        speeds_[static_cast<std::size_t>(i)] = speed;
    }
    // On the state change, so that a screen reader's Toggle sets the speed as a click does.
    connect(speedGroup_, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        // Index 3 gives divisor 8, for example.
        const int divisor = kSpeedDivisors[std::clamp(index, 0, 4)];
        // The group reports the button that goes out as well as the one that comes on, hence the
        // test of checked. The second test stops syncClockControls() from setting the speed it is
        // just showing.
        if (checked && divisor != s_.speedDivisor)
            replay_.setSpeed(divisor);
    });

    direction_ = pictureButton(bar::kDirection, wl::strings::kBarDirectionTip);
    direction_->setAutoRaise(false);
    connect(direction_, &QToolButton::clicked, this, [this] { replay_.toggleDirection(); });

    counter_ = new QLabel(this);
    describe(counter_, bar::kFrameCounter, wl::stringText(wl::strings::kBarFrameCounterTip));
    counter_->setAlignment(Qt::AlignCenter);
    const int dateTips[] = {wl::strings::kBarFirstDateTip, wl::strings::kBarMiddleDateTip,
                            wl::strings::kBarLastDateTip};
    const Qt::Alignment dateAlign[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(this);
        describe(label, bar::kFirstDate + i, wl::stringText(dateTips[i]));
        label->setAlignment(dateAlign[i] | Qt::AlignVCenter);
        dates_[static_cast<std::size_t>(i)] = label;
    }

    strip_ = new CTimeStrip(replay_, this);
    connect(strip_, &CTimeStrip::togglePlayRequested, this, [this] {
        if (loaded())
            replay_.togglePlay();
    });
    connect(strip_, &CTimeStrip::dateStyleChanged, this, [this] {
        refreshDateLabels();
        refreshFrameReadouts();
    });
    // Last, because the table there copies the control pointers and needs each of them set.
    placeControls();
}

// Gives each control its starting place. Later layouts change the separator, the dates and the
// strip to suit the width, but they read the rows and the strip's left margin back from the
// geometry set here.
void CUnderBar::placeControls() {
    const DialogUnits du(font());
    const struct {
        QWidget* control;
        ControlPlace place;
    } places[] = {
        {zoomDown_, pictureAt(2)},      {slider_, {12, 2, 78, 11}},     {zoomUp_, pictureAt(91)},
        {zoomText_, {104, 3, 20, 10}},  {fit_, {125, 1, 14, 14}},       {timeLabel_, {150, 3, 30, 10}},
        {times_, {180, 1, 40, 14}},     {information_, pictureAt(222)}, {centreLine_, pictureAt(237)},
        {playPause_, {253, 1, 14, 14}}, {speeds_[0], {272, 1, 14, 14}}, {speeds_[1], {287, 1, 14, 14}},
        {speeds_[2], {302, 1, 14, 14}}, {speeds_[3], {317, 1, 14, 14}}, {speeds_[4], {332, 1, 14, 14}},
        {direction_, {350, 1, 14, 14}}, {counter_, {367, 3, 70, 10}},   {dates_[0], {5, 17, 70, 9}},
        {dates_[1], {248, 17, 70, 9}},  {dates_[2], {508, 17, 70, 9}},  {strip_, {6, 27, 579, 34}},
    };
    for (const auto& [control, place] : places)
        control->setGeometry(place.geometry(du));
    // The separator runs along the top edge, two pixels high.
    separator_->setGeometry(0, 0, du.x(593), 2);
}

// The lambdas have the bar as context object, so Qt drops these connections when the bar is
// destroyed.
void CUnderBar::connectReplay() {
    using Doc = wl::ReplayDocument;
    connect(&replay_, &Doc::playbackChanged, this, [this] {
        syncTimer();
        syncClockControls();
    });
    connect(&replay_, &Doc::loaded, this, &CUnderBar::onReplayLoaded);
    connect(&replay_, &Doc::frameChanged, this, [this] {
        refreshFrameReadouts();
        strip_->repaintCurrentMarker();
        showDayOrNight();
    });
    connect(&replay_, &Doc::rangeComputed, this, &CUnderBar::refreshDateLabels);
    connect(&replay_, &Doc::rebuildProgress, strip_, &CTimeStrip::showBuildProgress);
    connect(&replay_, &Doc::listChanged, strip_, &CTimeStrip::endBuildProgress);
    connect(&replay_, &Doc::rebuilt, this, &CUnderBar::onRebuilt);
    connect(&replay_, &Doc::frameTableRefused, this, &CUnderBar::openReproductionTimes);
    connect(&replay_, &Doc::fitToWindowChanged, fit_, &QToolButton::setChecked);
    connect(&view_, &CQ40517View::zoomTextChanged, zoomText_, &QLabel::setText);
    connect(&view_, &CQ40517View::zoomSliderPositionChanged, this, [this](int position) {
        // setValue() emits valueChanged before it returns, so the flag need only be up around the
        // call. Without it, zoomToSliderPosition() would be entered again from its own signal.
        syncing_ = true;
        slider_->setValue(position);
        syncing_ = false;
    });
    connect(&view_, &CQ40517View::barLayoutRequested, this, &CUnderBar::layoutControls);
}

void CUnderBar::onReplayLoaded(wl::ReplayDocument::LoadKind kind) {
    syncTimer();
    syncClockControls();
    syncZoomControls();
    // A new document has its readouts emptied. For the other kinds the counter is rewritten here,
    // while the dates follow on rangeComputed.
    if (kind == wl::ReplayDocument::LoadKind::New)
        clearReadouts();
    else
        refreshFrameReadouts();
    strip_->placeMarkers();
    strip_->drawActivityBars();
    update();
    strip_->update();
}

void CUnderBar::onRebuilt(bool placeMarkers) {
    // When false, the markers stay where they are and just the bars and readouts are renewed.
    if (placeMarkers)
        strip_->placeMarkers();
    strip_->endBuildProgress();
    strip_->drawActivityBars();
    refreshFrameReadouts();
    strip_->update();
    showDayOrNight();
}

// Anything but a loaded replay with day/night colouring on counts as day, and frameIsNight() is
// not asked in that case.
void CUnderBar::showDayOrNight() {
    // Whatever moved the shown frame (a tick, a marker drag, an import or open, a new reproduction
    // time, a chained document), the picture shows the day or night of that frame at once.
    const bool night = loaded() && s_.dayNightEnabled != 0 && wl::frameIsNight(s_, s_.shownFrame);
    // Leaving here when nothing changes spares a repaint of the whole map on each frame.
    if (night == view_.isNight())
        return;
    view_.setNight(night);
    view_.viewport()->update();
}

bool CUnderBar::loaded() const {
    return s_.loaded != 0;
}

// Returns null when no child carries the name that describe() builds from the id.
QWidget* CUnderBar::control(int id) const {
    return findChild<QWidget*>(QStringLiteral("control%1").arg(id));
}

void CUnderBar::syncTimer() {
    if (!replay_.playing()) {
        timer_->stop();
        return;
    }
    // A new speed restarts the timer: the next tick comes one new interval later.
    const int interval = wl::tickInterval(s_.speedDivisor);
    // A running timer with the right interval is left alone, since starting it again would put off
    // the next tick on each playbackChanged.
    if (!timer_->isActive() || timer_->interval() != interval)
        timer_->start(interval);
}

void CUnderBar::syncClockControls() {
    const bool forward = s_.playForward != 0;
    playPause_->setIcon(barIcon(replay_.playing() ? BarImage::Pause : BarImage::Running));
    direction_->setIcon(barIcon(forward ? BarImage::DirectionForward : BarImage::DirectionBackward));
    for (int i = 0; i < 5; ++i) {
        QToolButton* speed = speeds_[static_cast<std::size_t>(i)];
        // The picture depends on the direction too, so the icons are set again even when the speed
        // is unchanged.
        speed->setIcon(speedIcon(i, forward));
        // An exclusive group ignores the unchecking of its checked button; the old one goes out
        // when the new one is checked. From divisor 2 to 8, false on button 1 does nothing, then
        // true on button 3 releases it.
        speed->setChecked(kSpeedDivisors[i] == s_.speedDivisor);
    }
    const int choice = wl::reproductionChoiceOf(s_.totalFrames);
    // A negative choice, for a frame total that matches no entry, leaves the box as it was.
    if (choice >= 0 && times_->currentIndex() != choice)
        times_->setCurrentIndex(choice);
}

void CUnderBar::syncZoomControls() {
    const wl::MapSettings& map = replay_.state().map;
    syncing_ = true;
    const int position = wl::sliderPositionOfZoom(map.zoom);
    slider_->setValue(position);
    // stepZoom() and the Ctrl+wheel zoom count from the view's own position, so it has to be set
    // along with the slider.
    view_.setZoomSliderPosition(position);
    fit_->setChecked(map.fitToWindow != 0);
    syncing_ = false;
    // The cast cuts off the fraction: a zoom of 0.999 reads 99%. showZoomText() in the view uses
    // the same formula, so both sources give the same text.
    zoomText_->setText(QStringLiteral("%1%").arg(static_cast<int>(map.zoom * 100)));
}

void CUnderBar::tick() {
    const wl::TickOutcome outcome = replay_.tick();
    switch (outcome) {
    case wl::TickOutcome::Frame:
        break; // the frame change itself shows day or night
    case wl::TickOutcome::ChainNext:
        emit chainRequested(wl::ChainDirection::Forwards);
        break;
    case wl::TickOutcome::ChainPrevious:
        emit chainRequested(wl::ChainDirection::Backwards);
        break;
    // Listed by name without a default, so that a compiler can warn when a new outcome is not
    // handled.
    case wl::TickOutcome::Ignored:
    case wl::TickOutcome::Stopped:
    case wl::TickOutcome::Reversed:
        break;
    }
}

void CUnderBar::refreshFrameReadouts() {
    // shownFrame counts from zero: frame 0 of 360 reads "1 / 360".
    counter_->setText(QStringLiteral("%1 / %2").arg(s_.shownFrame + 1).arg(s_.totalFrames));
    counter_->setAccessibleName(counter_->text());
}

void CUnderBar::refreshDateLabels() {
    if (!loaded())
        return;
    const wl::StripDates dates = wl::stripDates(s_);
    const double values[] = {dates.first, dates.middle, dates.last};
    for (int i = 0; i < 3; ++i) {
        QLabel* label = dates_[static_cast<std::size_t>(i)];
        label->setText(wl::FormatDate(values[i], strip_->dateStyle()));
        // Must be set before placeDateLabels(), which takes the text back from the accessible
        // name.
        label->setAccessibleName(label->text());
    }
    placeDateLabels(width());
}

void CUnderBar::clearReadouts() {
    for (QLabel* label : {dates_[0], dates_[1], dates_[2], counter_}) {
        label->clear();
        // Cleared along with the text, or the next layout would bring the old date back from it.
        label->setAccessibleName(QString());
    }
}

void CUnderBar::placeDateLabels(int width) {
    // The middle date stays centred and the last one flush right whatever their lengths. Each label's
    // accessible name holds its whole date; the text may have been cut short for a narrower bar.
    for (QLabel* label : dates_) {
        // Starts from the whole date each time, so that a date cut short earlier is complete again
        // once the bar is wider.
        label->setText(label->accessibleName());
        label->adjustSize();
    }
    dates_[1]->move((width - dates_[1]->width()) / 2, dates_[1]->y());
    dates_[2]->move(width - dates_[2]->width() - 5, dates_[2]->y());
    // On a narrow bar the middle date gives way first; then the first and last dates are cut short
    // with an ellipsis, so that no two dates ever run into each other.
    constexpr int kGap = 8;
    const QRect first = dates_[0]->geometry();
    const QRect middle = dates_[1]->geometry();
    // With dates 120 wide and the first at x 10, a bar of 400 puts the middle at 140 and the last
    // at 275, and all fit. At 380 the middle would start at 130, inside the gap after 129, and is
    // hidden.
    dates_[1]->setVisible(first.right() + kGap < middle.left() && middle.right() + kGap < dates_[2]->x());
    if (first.right() + kGap < dates_[2]->x())
        return;
    // Half of what lies between the margins, less the gap, for each date: with the first at x 10,
    // a bar of 240 leaves (240 - 5 - 10 - 8) / 2 = 108.
    const int room = std::max(0, (width - 5 - first.left() - kGap) / 2);
    for (QLabel* label : {dates_[0], dates_[2]}) {
        label->setText(label->fontMetrics().elidedText(label->accessibleName(), Qt::ElideRight, room));
        label->adjustSize();
    }
    // The last date has become narrower, so it is moved again to keep its right edge in place.
    dates_[2]->move(width - dates_[2]->width() - 5, dates_[2]->y());
}

// Runs from the view's placeBar(), which sets the bar's geometry before it signals; height() is
// therefore already the new one.
void CUnderBar::layoutControls(int width) {
    const int w = std::max(width, 1);
    placeDateLabels(w);
    separator_->resize(w, separator_->height());
    const QPoint stripAt = strip_->pos();
    // The left margin is repeated on the right: a strip at x 10 in a bar of 800 is 780 wide. The
    // lower bound of 1 keeps the size positive on a tiny bar.
    strip_->setGeometry(stripAt.x(), stripAt.y(), std::max(1, w - 2 * stripAt.x()),
                        std::max(1, height() - stripAt.y() - 5));
    // After the resize, since markers and bars are laid out for the strip's size.
    strip_->placeMarkers();
    strip_->drawActivityBars();
    update();
}

void CUnderBar::onReproductionTimeChosen(int index) {
    const int frames = wl::framesOfReproductionChoice(index);
    // Choosing the time already in force costs no rebuild.
    if (frames == s_.totalFrames)
        return;
    if (!wl::showResult(replay_.setTotalFrames(frames), this)) {
        // The box already shows the refused choice; this sets it back to the time in force.
        syncClockControls();
        return;
    }
    refreshFrameReadouts();
    update();
    strip_->update();
}

void CUnderBar::openReproductionTimes() {
    // Lack of memory for the frames: a shorter time is the way out. The list opens once the
    // rebuild's message has been answered.
    if (popupPending_)
        return;
    // Further refusals while one opening is waiting do not queue another.
    popupPending_ = true;
    auto open = std::make_shared<std::function<void()>>();
    *open = [this, open] {
        if (QApplication::activeModalWidget()) {
            // Looks again every 100 ms while a modal window is open. The bar is the context
            // object, so a pending call is dropped if the bar goes away.
            QTimer::singleShot(100, this, *open);
            return;
        }
        popupPending_ = false;
        times_->showPopup();
    };
    // Even the first attempt waits for the event loop, so the signal that led here is finished
    // before the list opens.
    QTimer::singleShot(0, this, *open);
}

// The view refuses without a loaded replay or a background. On success its
// zoomSliderPositionChanged signal moves the slider, so nothing more is needed here.
void CUnderBar::zoomTo(int position) {
    // A refused zoom puts the slider back where the zoom in force has it.
    if (!view_.zoomToSliderPosition(position))
        syncZoomControls();
}

void CUnderBar::showInformation() {
    // The dialog gets copies of the values, so its figures stay those of the moment it was opened.
    CInfoDlg::Snapshot snapshot;
    snapshot.loaded = loaded();
    snapshot.totalFrames = s_.totalFrames;
    snapshot.shownFrame = s_.shownFrame;
    snapshot.secondsPerFrame = s_.secondsPerFrame;
    snapshot.maxIconCount = replay_.frames().maxIconCount();
    snapshot.maxIconFrame = replay_.frames().maxIconFrame();
    const QRect barOnScreen(mapToGlobal(QPoint(0, 0)), size());
    CInfoDlg dialog(snapshot, information_->mapToGlobal(QPoint(0, 0)).x(), barOnScreen, this);
    modalDialogs().exec(dialog);
}

void CUnderBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
}

void CUnderBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && event->position().y() <= kResizeEdge) {
        resizing_ = true;
        // Kept in screen coordinates, because the bar's own top edge moves during the drag and a
        // local y would shift with it.
        pressY_ = event->globalPosition().toPoint().y();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CUnderBar::mouseMoveEvent(QMouseEvent* event) {
    if (resizing_) {
        const int y = event->globalPosition().toPoint().y();
        // Positive when the pointer moves up. The bar is fixed to the bottom of the view, so up
        // makes it taller: from 700 to 690 turns a height of 76 into 86.
        const int d = pressY_ - y;
        // A move of one pixel is not lost: pressY_ stays, so the next one adds to it.
        if (std::abs(d) > 1) {
            const int next = std::clamp(view_.barHeight() + d, kMinimumBarHeight, kMaximumBarHeight);
            // Moved on even when the height is held at a limit, so the bar follows again as soon
            // as the pointer turns back.
            pressY_ = y;
            // setBarHeight() lays out the bar and redraws the strip, so an unchanged height is not
            // passed on.
            if (next != view_.barHeight())
                view_.setBarHeight(next);
        }
        return;
    }
    setCursor(event->position().y() <= kResizeEdge ? Qt::SizeVerCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

void CUnderBar::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing another button during the drag does not end it.
    if (resizing_ && event->button() == Qt::LeftButton) {
        resizing_ = false;
        setCursor(Qt::ArrowCursor);
        view_.viewport()->update();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace wl::ui
