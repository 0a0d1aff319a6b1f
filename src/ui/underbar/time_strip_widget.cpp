/*
 * Paints the time strip and turns mouse input into operations on the replay document. The activity
 * bars are drawn once into an off-screen image, and each paint copies that image and adds the
 * markers, dates, shading and build progress on top. createSurfaces() has to come first, and
 * placeMarkers() before drawActivityBars(), which takes its limits from the marker rectangles. A
 * press chooses the drag, moves change the document at once, and the release of a range marker
 * rebuilds the replay or restores the old range. Menu actions only record a command, which runs
 * after the menu has closed.
 */
#include "ui/underbar/time_strip_widget.h"

#include "list/value_formats.h"
#include "model/colour.h"
#include "replay/rebuild.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "text/result.h"
#include "text/string_table.h"
#include "ui/base/bar_images.h"
#include "ui/base/command_ids.h"
#include "ui/base/popup_menus.h"
#include "ui/base/user_choices.h"
#include "ui/underbar/bar_ids.h"

#include <QActionGroup>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <algorithm>
#include <memory>
#include <new>
#include <utility>

namespace wl::ui {
namespace {

constexpr int kStripImageHeight = 200;
constexpr int kMarkerHalfWidth = 3;
const QColor kFrameColour(112, 146, 190);
const QColor kStartColour(0, 0, 255);
const QColor kEndColour(0, 64, 0);
const QColor kCurrentColour(255, 0, 0);
const QColor kOutsideColour(176, 194, 219);
const QColor kHalfLineColour(225, 225, 121);

QFont markerFont() {
    QFont font(QStringLiteral("Meiryo UI"));
    font.setPointSize(7);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

// s_ refers to the document's own settings, so changes show here without copying, and the document
// must outlive the widget.
CTimeStrip::CTimeStrip(wl::ReplayDocument& replay, QWidget* parent)
    : QWidget(parent), replay_(replay), s_(replay.state().settings) {
    setObjectName(QStringLiteral("control%1").arg(bar::kStrip));
    // Without tracking, moves arrive only while a button is held, and the hover cursor and the
    // tooltip change between zones would stop working.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent() has to cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The strip's own menu opens on the right button's release; the press must not hand a
    // context-menu event on to the view underneath, which would open its View popup instead.
    setContextMenuPolicy(Qt::PreventContextMenu);
    const QString tip = wl::stringText(wl::strings::kStripTip);
    setAccessibleName(tip.section(QLatin1Char('\n'), 0, 0));
    setAccessibleDescription(tip);
    // Kept as stored: a style outside 1 .. 8 writes the first style and sizes the time window as 5.
    dateStyle_ = wl::settings::readInt(wl::settings::kUnderBarDateFormat);
}

// Failure can arrive as a thrown bad_alloc or as a null image, since QImage reports a refused
// allocation that way. The catch clears the strip image so that both end in the same null test.
bool CTimeStrip::createSurfaces() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // At least 1, because an image of width 0 is null and would look like refused memory.
    const int width = std::max(screen ? screen->geometry().width() : 0, 1);
    try {
        stripImage_ = QImage(width, kStripImageHeight, QImage::Format_RGB32);
        progressImage_ = paintProgressImage(wl::stringText(wl::strings::kStripProgressCaption));
    } catch (const std::bad_alloc&) {
        stripImage_ = QImage();
    }
    if (stripImage_.isNull() || progressImage_.isNull())
        return false;
    // A new QImage has undefined pixels, and the strip may be painted before any bars are drawn.
    stripImage_.fill(Qt::white);
    return true;
}

bool CTimeStrip::loaded() const {
    return s_.loaded != 0;
}

wl::StripArea CTimeStrip::area() const {
    return {0, 0, width(), height()};
}

// bottom is exclusive, but the two-point QRect includes both corners. A centre of 100 gives
// columns 97 to 102, and centreOf() returns (97 + 102 + 1) / 2 = 100, so converting back and forth
// never shifts a marker.
QRect CTimeStrip::markerRect(int centre, int top, int bottom) {
    return QRect(QPoint(centre - kMarkerHalfWidth, top), QPoint(centre + kMarkerHalfWidth - 1, bottom - 1));
}

// The current marker takes the lower half of the strip and the range markers the upper half, so it
// can be grabbed even where it stands at the same x as one of them.
QRect CTimeStrip::currentMarkerRect() const {
    const wl::StripArea a = area();
    return markerRect(currentX_, a.middle(), a.bottom);
}

// Sets only the hit rectangles. The bars in the image keep their old limits until
// drawActivityBars() runs again.
void CTimeStrip::placeMarkers() {
    const wl::StripArea a = area();
    const wl::MarkerPlaces places = wl::placeMarkers(s_, a, loaded());
    startRect_ = markerRect(places.start, a.top, a.middle());
    endRect_ = markerRect(places.end, a.top, a.middle());
}

// Changes the off-screen image only; the caller has to schedule a repaint. Without data the area
// is left white, which removes the bars of an earlier replay.
void CTimeStrip::drawActivityBars() {
    if (stripImage_.isNull())
        return;
    const wl::StripArea a = area();
    QPainter p(&stripImage_);
    p.fillRect(QRect(0, 0, a.width(), a.height() - 1), Qt::white);
    if (!loaded())
        return;
    const wl::FrameTable& table = replay_.frames().table();
    std::vector<int> counts(static_cast<std::size_t>(std::max(table.totalFrames(), 0)));
    for (int i = 0; i < table.totalFrames(); ++i)
        counts[static_cast<std::size_t>(i)] = table.entryCount(i);
    const auto bars = wl::activityBars(counts, replay_.frames().maxIconCount(), a, centreOf(startRect_),
                                       centreOf(endRect_));
    const int half = a.height() / 2;
    const QColor colour = wl::qColourOf(s_.timelineColor);
    for (const wl::ActivityBar& bar : bars) {
        // Bars are mirrored about the middle row: with half = 20 and halfHeight = 4 the column
        // covers rows 16 to 23. The half line is drawn afterwards and so crosses the bars.
        if (bar.halfHeight > 0)
            p.fillRect(QRect(bar.x, half - bar.halfHeight, 1, 2 * bar.halfHeight), colour);
    }
    p.setPen(kHalfLineColour);
    p.drawLine(0, half, a.width(), half);
}

void CTimeStrip::showBuildProgress(int done, int total) {
    progressDone_ = done;
    progressTotal_ = total;
    // repaint() paints before it returns, so progress appears even if the caller does not get back
    // to the event loop between steps; update() would wait for it.
    repaint();
}

// A negative progressDone_ means that no build is shown, while 0 is a build that has just begun.
// Calling this with nothing shown costs no repaint.
void CTimeStrip::endBuildProgress() {
    if (progressDone_ < 0)
        return;
    progressDone_ = -1;
    update();
}

// Uses the same position formula as paintEvent(), and the two must stay alike, because the
// repainted columns are chosen here but the line is placed there. If the frame changes without
// moving the marker by a pixel, nothing is painted.
void CTimeStrip::repaintCurrentMarker() {
    const wl::StripArea a = area();
    const int xs = wl::stripX(s_, a, s_.replayStart.date, a.width() - 1);
    const int xe = wl::stripX(s_, a, s_.replayEnd.date, a.width() - 1);
    const int next = wl::currentMarkerX(xs, xe, s_.shownFrame, s_.totalFrames);
    if (next == currentX_)
        return;
    // The marker's old and new columns only.
    const QRect before = currentMarkerRect().adjusted(-1, 0, 1, 0);
    // The old rectangle has to be taken before this assignment, since currentMarkerRect() reads
    // currentX_. A marker at 100 repaints columns 96 to 103.
    currentX_ = next;
    repaint(QRegion(before) | QRegion(currentMarkerRect().adjusted(-1, 0, 1, 0)));
}

// Refills the slot when it is empty or when its date or style differs. The font is not part of
// that test, so each call must pass metrics of the same font. The reference points into the slot
// and changes with its next refill.
const CTimeStrip::DateText& CTimeStrip::dateText(DateText& cached, const wl::TimeValue& value,
                                                 const QFontMetrics& metrics) {
    if (cached.text.isNull() || cached.date != value.date || cached.style != dateStyle_) {
        cached.date = value.date;
        cached.style = dateStyle_;
        cached.text = wl::FormatDate(value, dateStyle_);
        cached.size = metrics.size(Qt::TextSingleLine, cached.text);
    }
    return cached;
}

// Out-of-range styles are clamped, so 0 becomes 1. The clamped value is what gets stored,
// signalled and painted.
void CTimeStrip::setDateStyle(int style) {
    dateStyle_ = std::clamp(style, 1, wl::kDateStyleCount);
    wl::settings::writeInt(wl::settings::kUnderBarDateFormat, dateStyle_);
    emit dateStyleChanged(dateStyle_);
    repaint();
}

void CTimeStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeMarkers();
}

// Later layers cover earlier ones: image, frame, markers with dates, shading, then progress. All
// but the date texts are issued on every paint, and Qt clips them to the region being repainted.
void CTimeStrip::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRegion repainted = event->region();
    const wl::StripArea a = area();
    p.fillRect(rect(), Qt::white);
    // Copied without scaling, so image column n lands on strip column n and the bars line up with
    // the markers.
    p.drawImage(QPoint(a.left, a.top), stripImage_, QRect(0, 0, a.width() - 1, a.height()));
    p.setFont(markerFont());
    p.setPen(kFrameColour);
    // A one-pixel outline reaches one pixel beyond the given size, hence the width and height less
    // 1.
    p.drawRect(QRect(a.left, a.top, a.width() - 1, a.height() - 1));

    if (loaded()) {
        const QFontMetrics metrics(p.font());
        // Start marker and its date, left-aligned beside it.
        const int xs = wl::stripX(s_, a, s_.replayStart.date, a.width() - 1);
        p.setPen(QPen(kStartColour, 2));
        p.drawLine(xs, a.top, xs, a.middle());
        const DateText& start = dateText(startText_, s_.replayStart, metrics);
        const QRect startBox(QPoint(xs + 3, a.top),
                             QPoint(xs + start.size.width() + 10, a.top + start.size.height() + 2));
        // Skips the text when the repainted region does not touch its box, as with a current
        // marker moving well away from the dates.
        if (repainted.intersects(startBox))
            p.drawText(startBox, Qt::AlignLeft | Qt::AlignTop, start.text);
        // End marker and its date, right-aligned before it.
        const int xe = wl::stripX(s_, a, s_.replayEnd.date, a.width() - 1);
        p.setPen(QPen(kEndColour, 2));
        p.drawLine(xe, a.top, xe, a.middle());
        const DateText& end = dateText(endText_, s_.replayEnd, metrics);
        const QRect endBox(QPoint(xe - end.size.width() - 13, a.top),
                           QPoint(xe - 3, a.top + end.size.height() + 2));
        if (repainted.intersects(endBox))
            p.drawText(endBox, Qt::AlignRight | Qt::AlignTop, end.text);
        // Current marker.
        currentX_ = wl::currentMarkerX(xs, xe, s_.shownFrame, s_.totalFrames);
        p.setPen(QPen(kCurrentColour, 1));
        p.drawLine(currentX_, a.middle(), currentX_, a.bottom);
        // What lies outside the replayed range is shaded: (L, T, xs, B) and (xe, T, L + W - 1, B), right and
        // bottom edges excluded, so the start line, a current marker at the start and the frame's right
        // edge stay visible. (An outlined rectangle would reach one pixel further.)
        if (xs > a.left)
            p.fillRect(QRect(QPoint(a.left, a.top), QPoint(xs - 1, a.bottom - 1)), kOutsideColour);
        if (a.left + a.width() - 1 > xe)
            p.fillRect(QRect(QPoint(xe, a.top), QPoint(a.left + a.width() - 2, a.bottom - 1)),
                       kOutsideColour);
    }

    // The picture is revealed from the left over 615 pixels: 50 of 200 gives 153.75, cut to 153.
    // Testing the total first avoids a division by zero, and the clamp holds the width at 615 if
    // done exceeds total.
    if (progressDone_ >= 0 && progressTotal_ > 0 && !progressImage_.isNull()) {
        const int shown =
            static_cast<int>(615.0f * static_cast<float>(progressDone_) / static_cast<float>(progressTotal_));
        const QPoint at((a.left + a.right) / 2 - 307, a.middle() - 12);
        p.drawImage(at, progressImage_, QRect(0, 0, std::clamp(shown, 0, 615), progressImage_.height()));
    }
}

// Where the start and end rectangles overlap, the start marker wins because it is tested first.
// Without data there are no marker zones, only the strip.
CTimeStrip::Zone CTimeStrip::zoneAt(QPoint p) const {
    if (!rect().contains(p))
        return Zone::Outside;
    if (loaded()) {
        if (startRect_.contains(p))
            return Zone::StartMarker;
        if (currentMarkerRect().contains(p))
            return Zone::CurrentMarker;
        if (endRect_.contains(p))
            return Zone::EndMarker;
    }
    return Zone::Strip;
}

// Outside yields an empty string, which event() takes as the order to hide the tooltip.
QString CTimeStrip::zoneToolTip(Zone zone) const {
    switch (zone) {
    case Zone::StartMarker:
        return wl::stringText(wl::strings::kStripStartMarkerTip);
    case Zone::CurrentMarker:
        return wl::stringText(wl::strings::kStripCurrentMarkerTip);
    case Zone::EndMarker:
        return wl::stringText(wl::strings::kStripEndMarkerTip);
    case Zone::Strip:
        return wl::stringText(wl::strings::kStripTip);
    case Zone::Outside:
        break;
    }
    return QString();
}

// Other buttons, and any press without data, go to the base class, so no drag can begin on an
// empty strip.
void CTimeStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !loaded()) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    switch (zoneAt(pos)) {
    case Zone::StartMarker:
        drag_ = Drag::Start;
        // The bound and its rectangle are kept together so that dropRangeMarker() can undo the
        // whole drag if the rebuild fails.
        boundAtPress_ = s_.replayStart;
        rectAtPress_ = startRect_;
        break;
    case Zone::CurrentMarker:
        drag_ = Drag::Current;
        break;
    case Zone::EndMarker:
        drag_ = Drag::End;
        boundAtPress_ = s_.replayEnd;
        rectAtPress_ = endRect_;
        break;
    case Zone::Strip:
        // Playback toggles on the press itself. drag_ stays None, so the matching release does
        // nothing more here.
        emit togglePlayRequested();
        break;
    case Zone::Outside:
        break;
    }
}

// Each move changes the document at once, but the costly rebuild waits for the release. The offset
// t counts from the strip's left edge, and the opposite marker's centre is passed along to work it
// out.
void CTimeStrip::dragTo(int x) {
    const wl::StripArea a = area();
    switch (drag_) {
    case Drag::Start: {
        const int t = wl::draggedStartOffset(a, x, centreOf(endRect_));
        startRect_ = markerRect(a.left + t, a.top, a.middle());
        replay_.moveRangeBound(wl::ReplayDocument::RangeBound::Start,
                               {wl::markerDate(s_, a, t), static_cast<int32_t>(wl::TimeStatus::Valid)});
        const int centre = centreOf(startRect_);
        // The repaint reaches further on the side where the date stands: right of the start
        // marker, left of the end marker. A start centre of 200 repaints columns 150 to 320.
        repaint(QRect(QPoint(centre - 50, a.top), QPoint(centre + 120, a.bottom)));
        break;
    }
    case Drag::End: {
        const int t = wl::draggedEndOffset(a, x, centreOf(startRect_));
        endRect_ = markerRect(a.left + t, a.top, a.middle());
        replay_.moveRangeBound(wl::ReplayDocument::RangeBound::End,
                               {wl::markerDate(s_, a, t), static_cast<int32_t>(wl::TimeStatus::Valid)});
        const int centre = centreOf(endRect_);
        repaint(QRect(QPoint(centre - 120, a.top), QPoint(centre + 50, a.bottom)));
        break;
    }
    case Drag::Current:
        // No rectangle is stored for this marker; the repaint derives its new place from the shown
        // frame.
        replay_.setShownFrame(
            wl::frameAtCurrentMarker(x, centreOf(startRect_), centreOf(endRect_), s_.totalFrames));
        repaint();
        break;
    case Drag::None:
        break;
    }
}

// Expects drag_ to be still Start or End, since it tells which bound to put back. After a failed
// rebuild the document already holds the new bound, so bound and rectangle are both restored and
// the replay is built again from the old range.
void CTimeStrip::dropRangeMarker() {
    const bool start = drag_ == Drag::Start;
    const wl::Result rebuilt = replay_.rebuild(false);
    if (rebuilt)
        return;
    wl::showResult(rebuilt, this);
    // The range the user chose cannot be replayed: back to the one at the press.
    replay_.moveRangeBound(
        start ? wl::ReplayDocument::RangeBound::Start : wl::ReplayDocument::RangeBound::End, boundAtPress_);
    (start ? startRect_ : endRect_) = rectAtPress_;
    wl::showResult(replay_.rebuild(false), this);
    update();
}

void CTimeStrip::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // A running drag skips the zone test, so the marker keeps following the pointer even after it
    // leaves the marker or the strip.
    if (drag_ != Drag::None) {
        dragTo(pos.x());
        return;
    }
    const Zone zone = zoneAt(pos);
    const bool onMarker = zone == Zone::StartMarker || zone == Zone::CurrentMarker || zone == Zone::EndMarker;
    setCursor(onMarker ? Qt::SizeHorCursor : Qt::ArrowCursor);
    if (zone != tipZone_) {
        // A new zone: the old text goes first, so that the new one shows.
        QToolTip::hideText();
        tipZone_ = zone;
    }
    QWidget::mouseMoveEvent(event);
}

void CTimeStrip::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && drag_ != Drag::None) {
        // Cleared for every kind of drag, then set again for a range marker because
        // dropRangeMarker() reads it. A current-marker drag needs no rebuild, as dragTo() has
        // already set the frame.
        const Drag ended = std::exchange(drag_, Drag::None);
        if (ended != Drag::Current) {
            drag_ = ended;
            dropRangeMarker();
            drag_ = Drag::None;
        }
        return;
    }
    // Releasing the right button outside the strip opens no menu.
    if (event->button() == Qt::RightButton && rect().contains(event->position().toPoint())) {
        showContextMenu(event->globalPosition().toPoint());
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

bool CTimeStrip::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const Zone zone = zoneAt(help->pos());
        // Recorded so that the next move within the same zone does not hide the text just shown.
        tipZone_ = zone;
        const QString text = zoneToolTip(zone);
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QWidget::event(event);
}

// Builds the menu from the present state, so check marks are right only for a menu made just
// before use. The caller should delete it, or it stays until the strip is destroyed.
QMenu* CTimeStrip::createContextMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("menu327"));
    auto add = [this](QMenu* into, int command, const QString& text) {
        QAction* action = into->addAction(text);
        action->setData(command);
        // Triggering an action only notes its command; showContextMenu() passes it to runCommand()
        // later.
        connect(action, &QAction::triggered, this, [this, command] { pendingCommand_ = command; });
        return action;
    };
    QAction* colour = add(menu, cmd::kTimelineColour, wl::stringText(wl::strings::kStripTimelineColour));
    colour->setIcon(barIcon(BarImage::TimelineColour));
    menu->addSeparator();

    QMenu* endAction = menu->addMenu(wl::stringText(wl::strings::kStripEndActionMenu));
    auto* endGroup = new QActionGroup(endAction);
    // End action 1 checks the chain entry and 3 the reverse entry; any other value, known or not,
    // shows as stop.
    const int checkedEnd = s_.endAction == 1   ? cmd::kEndActionChain
                           : s_.endAction == 3 ? cmd::kEndActionReverse
                                               : cmd::kEndActionStop;
    for (int command : {cmd::kEndActionChain, cmd::kEndActionStop, cmd::kEndActionReverse}) {
        // The command number is also the id of its text in the string table, so the two must stay
        // equal.
        QAction* action = add(endAction, command, wl::stringText(command));
        action->setCheckable(true);
        action->setChecked(command == checkedEnd);
        endGroup->addAction(action);
    }

    QMenu* styles = menu->addMenu(wl::stringText(wl::strings::kListDateStyleMenu));
    auto* styleGroup = new QActionGroup(styles);
    for (int style = 1; style <= wl::kDateStyleCount; ++style) {
        const int command = cmd::kDateStyleFirst + style - 1;
        QAction* action = add(styles, command, wl::stringText(command));
        action->setCheckable(true);
        // A stored style outside the valid range leaves every entry unchecked, since the
        // constructor does not clamp it.
        action->setChecked(style == dateStyle_);
        styleGroup->addAction(action);
    }

    menu->addSeparator();
    QAction* reset = add(menu, cmd::kResetRange, wl::stringText(wl::strings::kStripResetRange));
    reset->setIcon(barIcon(BarImage::ResetRange));
    reset->setEnabled(loaded());
    return menu;
}

void CTimeStrip::showContextMenu(QPoint global) {
    std::unique_ptr<QMenu> menu(createContextMenu());
    // Zero means no choice. Clearing it first keeps an earlier command from running when this menu
    // is dismissed.
    pendingCommand_ = 0;
    // The command runs once the menu is gone.
    popupMenus().exec(*menu, global);
    const int command = std::exchange(pendingCommand_, 0);
    // The menu is destroyed before the command runs, because a command may open a dialog of its
    // own.
    menu.reset();
    if (command != 0)
        runCommand(command);
}

void CTimeStrip::chooseTimelineColour() {
    const QColor chosen = userChoices().colour(this, wl::qColourOf(s_.timelineColor));
    if (!chosen.isValid())
        return;
    // The document must take the colour first, since drawActivityBars() reads it back from the
    // settings. The colour is fixed in the image, so update() alone would show the old bars.
    replay_.setTimelineColour(wl::colourOf(chosen));
    drawActivityBars();
    update();
}

void CTimeStrip::runCommand(int command) {
    switch (command) {
    case cmd::kTimelineColour:
        chooseTimelineColour();
        return;
    case cmd::kEndActionChain:
    case cmd::kEndActionStop:
    case cmd::kEndActionReverse:
        // Relies on the three ids being consecutive: chain gives 1, stop 2 and reverse 3, matching
        // the check marks in createContextMenu().
        replay_.setEndAction(command - cmd::kEndActionChain + 1);
        return;
    case cmd::kResetRange:
        // Tested here as well as in the menu, because this method is public and can be called
        // without it.
        if (loaded())
            wl::showResult(replay_.resetRangeToData(), this);
        return;
    default:
        break;
    }
    // Turns the id back into a style: kDateStyleFirst + 2 selects style 3. Ids outside the block
    // are ignored.
    if (command >= cmd::kDateStyleFirst && command < cmd::kDateStyleFirst + wl::kDateStyleCount)
        setDateStyle(command - cmd::kDateStyleFirst + 1);
}

} // namespace wl::ui
