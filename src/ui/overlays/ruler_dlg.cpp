/*
 * Draws a frameless tool window that measures the part of the replay view beneath it, and turns
 * mouse and key input into its place and size. A press fixes the zone and the press point, later
 * moves go through keepInside or resizeRuler, and the release ends the drag. The measured texts
 * are worked out at each paint from the replay's map state, the window's size and the stored
 * distance style. The accessible name is a separate copy of them that describe renews. The window
 * is top-level although the view is its parent, so its geometry is in screen coordinates.
 */
#include "ui/overlays/ruler_dlg.h"

#include "document/replay_document.h"
#include "imaging/picture_draw.h"
#include "imaging/readable_colour.h"
#include "list/value_formats.h"
#include "settings/settings_store.h"
#include "text/message_ids.h"
#include "text/string_table.h"
#include "ui/base/bar_images.h"
#include "ui/base/command_ids.h"
#include "ui/base/popup_menus.h"
#include "ui/overlays/arrow_keys.h"
#include "ui/view/replay_view.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace wl::ui {
namespace {

// Opposite corners share a cursor because they stretch along the same diagonal. The interior gets
// the plain arrow, as a drag there moves the window instead of stretching it.
Qt::CursorShape cursorOf(wl::RulerZone zone) {
    switch (zone) {
    case wl::kRulerTopLeft:
    case wl::kRulerBottomRight:
        return Qt::SizeFDiagCursor;
    case wl::kRulerTopRight:
    case wl::kRulerBottomLeft:
        return Qt::SizeBDiagCursor;
    case wl::kRulerTop:
    case wl::kRulerBottom:
        return Qt::SizeVerCursor;
    case wl::kRulerLeft:
    case wl::kRulerRight:
        return Qt::SizeHorCursor;
    case wl::kRulerInterior:
        break;
    }
    return Qt::ArrowCursor;
}

} // namespace

CRulerDlg::CRulerDlg(wl::ReplayDocument& replay, CQ40517View& view)
    : QWidget(&view, Qt::Tool | Qt::FramelessWindowHint), replay_(replay), view_(view) {
    setObjectName(QStringLiteral("rulerWindow"));
    setFocusPolicy(Qt::ClickFocus);
    // Without tracking Qt sends move events only while a button is held, and the resize cursors
    // would not show before the press.
    setMouseTracking(true);
    // With this policy the right button reaches the mouse handlers, and mouseReleaseEvent opens
    // the menu itself.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setAccessibleDescription(wl::stringText(wl::strings::kRulerDescription));
    namespace s = wl::settings;
    // Stored values are only clamped here: a place of -30 becomes 0, and a size below the minimum
    // is raised to it. Fitting into the room is left to keepInside.
    setGeometry(std::max(0, s::readInt(s::kRulerX)), std::max(0, s::readInt(s::kRulerY)),
                std::max(wl::kRulerMinWidth, s::readInt(s::kRulerWidth)),
                std::max(wl::kRulerMinHeight, s::readInt(s::kRulerHeight)));
    // Qt holds back the resize event of a hidden widget until it is shown, so the name is set here
    // for the time before.
    describe();
}

CRulerDlg::~CRulerDlg() {
    namespace s = wl::settings;
    s::writeInt(s::kRulerX, x());
    s::writeInt(s::kRulerY, y());
    s::writeInt(s::kRulerWidth, width());
    s::writeInt(s::kRulerHeight, height());
}

int CRulerDlg::distanceStyle() {
    return wl::settings::readInt(wl::settings::kRulerDistanceFormat);
}

bool CRulerDlg::loaded() const {
    return replay_.state().settings.loaded != 0;
}

QRect CRulerDlg::area() const {
    return view_.replayAreaOnScreen();
}

// Without an argument the window is fitted where it stands; drags and arrow keys pass the top-left
// corner they would like. The room is asked for at each call because the view can move or change
// its size.
void CRulerDlg::keepInside(std::optional<QPoint> wanted) {
    // Before the view has its real size there is no room to fit into: the stored size would be lost.
    const QRect room = area();
    if (!view_.isVisible() || room.isEmpty())
        return;
    setGeometry(wl::keepRulerInside(wanted.value_or(pos()), size(), room));
    update();
}

void CRulerDlg::toggle() {
    if (isVisible()) {
        hide();
        return;
    }
    show();
    // The stored place may never have been fitted, as the constructor does not look at the room
    // and keepInside does nothing while the view is hidden.
    keepInside();
    raise();
}

void CRulerDlg::showAtHome() {
    show();
    // Its bottom on the bar's top edge.
    const QRect room = area();
    // For a room with top 100 and height 500 the y is 100 + 500 + 1 - 40 = 561, so the ruler's
    // last row is 600, just below the room's last row 599.
    setGeometry(room.left(), room.top() + room.height() + 1 - 40, 160, 40);
    update();
    raise();
}

void CRulerDlg::refresh() {
    // The size does not change here, so no resize event would renew the accessible name.
    describe();
    update();
}

// Nothing is cached: paintEvent and describe both call this, so the drawn values and the ones read
// out agree. Both ask loaded() first.
wl::RulerTexts CRulerDlg::texts() const {
    return wl::rulerTexts(replay_.state().map, size(), distanceStyle());
}

void CRulerDlg::describe() {
    if (!loaded()) {
        setAccessibleName(wl::stringText(wl::strings::kRulerNameUnloaded));
        return;
    }
    const wl::RulerTexts t = texts();
    setAccessibleName(wl::stringText(wl::strings::kRulerName).arg(t.across, t.down, t.diagonal));
}

void CRulerDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setFont(wl::makeFont(QString(), 7, false, logicalDpiY()));
    // Black text, unless a dark palette's window would swallow it.
    const QColor text = wl::readableTextOn(palette().window().color(), Qt::black);
    painter.setPen(text);
    // Five digits give the text boxes an extent that does not depend on the current values.
    const QSize extent = painter.fontMetrics().size(Qt::TextSingleLine, QStringLiteral("88888"));
    if (!loaded()) {
        painter.drawText(rect(), Qt::AlignCenter, wl::stringText(wl::msg::kTimeSeriesFileNotSet));
        return;
    }
    const int w = width();
    const int h = height();
    painter.setPen(QColor(112, 146, 190));
    // The crossing lines come first so that the frame and the texts lie over them.
    painter.drawLine(0, 0, w - 1, h - 1);
    painter.drawLine(w - 1, 0, 0, h - 1);
    painter.setPen(text);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one column and one row more than the size passed, hence the - 1:
    // a 160 x 40 window is framed up to column 159 and row 39.
    painter.drawRect(0, 0, w - 1, h - 1);
    const wl::RulerTexts t = texts();
    painter.drawText(QRect(0, 0, w, extent.height() + 20), Qt::AlignHCenter | Qt::AlignTop, t.across);
    // Text is clipped to its rectangle, so the 17 spare pixels leave room for a text wider than
    // five digits. The box starts at 3 to stay clear of the frame.
    painter.drawText(QRect(3, 0, extent.width() + 17, h), Qt::AlignLeft | Qt::AlignVCenter, t.down);
    // The diagonal stands in a white box over the lines, as an opaque text background is by default.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    // The box is white under every palette, so the pen goes back to black instead of the palette's
    // readable colour.
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignCenter, t.diagonal);
}

void CRulerDlg::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The three distances depend on the size, so the name is renewed here whichever path changed
    // it.
    describe();
}

void CRulerDlg::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // The zone is kept for the whole drag; asked again under a moving edge, it could change to
    // another edge halfway.
    zone_ = wl::rulerZone(event->position().toPoint(), size());
    drag_ = zone_ == wl::kRulerInterior ? Drag::Moving : Drag::Resizing;
    pressPoint_ = event->position().toPoint();
}

void CRulerDlg::mouseMoveEvent(QMouseEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    switch (drag_) {
    case Drag::Moving:
        // The press point is relative to the window, so the difference is the corner that keeps
        // the same pixel under the pointer: pressed at (10, 5) with the pointer now at (300, 200),
        // it asks for (290, 195).
        keepInside(global - pressPoint_);
        break;
    case Drag::Resizing:
        // Each step starts from the present geometry, so the result of the last move carries over
        // and no geometry from the press has to be kept.
        setGeometry(wl::resizeRuler(geometry(), zone_, global, area()));
        update();
        break;
    case Drag::None:
        setCursor(cursorOf(wl::rulerZone(event->position().toPoint(), size())));
        break;
    }
}

void CRulerDlg::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        drag_ = Drag::None;
    else if (event->button() == Qt::RightButton)
        openMenu(event->globalPosition().toPoint());
}

void CRulerDlg::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // The base handler is not called: it would pass the event on to mousePressEvent and begin
        // a new drag.
        drag_ = Drag::None;
        hide();
    }
}

void CRulerDlg::keyPressEvent(QKeyEvent* event) {
    const QPoint step = arrowKeyStep(*event);
    if (step.isNull()) {
        QWidget::keyPressEvent(event);
        return;
    }
    keepInside(pos() + step);
}

void CRulerDlg::openMenu(QPoint globalPos) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("menu329"));
    QAction* hideItem =
        menu.addAction(barIcon(BarImage::HideWindow), wl::stringText(wl::strings::kRulerHide));
    hideItem->setData(cmd::kRulerHide);
    menu.addSeparator();
    QMenu* styles = menu.addMenu(wl::stringText(wl::strings::kListDistanceStyleMenu));
    // A stored style outside 2 .. kDistanceStyleCount, such as 0, ticks the first item. The
    // setting itself is left as it is.
    const int current =
        distanceStyle() >= 2 && distanceStyle() <= wl::kDistanceStyleCount ? distanceStyle() : 1;
    for (int style = 1; style <= wl::kDistanceStyleCount; ++style) {
        QAction* item = styles->addAction(wl::stringText(wl::strings::kDistanceStyleFirst + style - 1));
        item->setData(cmd::kDistanceStyleFirst + style - 1);
        item->setCheckable(true);
        item->setChecked(style == current);
    }
    // The choice is handled through the action's data, while the menu that owns the action is
    // still alive on the stack.
    QAction* chosen = popupMenus().exec(menu, globalPos);
    if (!chosen)
        return;
    const int command = chosen->data().toInt();
    if (command == cmd::kRulerHide) {
        hide();
    } else if (command >= cmd::kDistanceStyleFirst &&
               command < cmd::kDistanceStyleFirst + wl::kDistanceStyleCount) {
        // Command ids and styles run in parallel: kDistanceStyleFirst + 2 stores style 3. The
        // setting must be written before refresh, which reads it back through distanceStyle.
        wl::settings::writeInt(wl::settings::kRulerDistanceFormat, command - cmd::kDistanceStyleFirst + 1);
        refresh();
    }
}

} // namespace wl::ui
