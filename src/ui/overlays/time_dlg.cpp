/*
 * Shows the replay's time in a small frameless window that is dragged about the desktop. refresh
 * turns the replay's state into timeText_, and paintEvent draws only that stored text, so a change
 * in the replay appears once refresh runs on the visible window. The place is read from the
 * settings; if none is stored, the first showing chooses one from the area replayArea_ gives.
 * autoPlace_ remembers that choice, so followMainWindow can tell a window still standing there
 * from one moved since.
 */
#include "ui/overlays/time_dlg.h"

#include "document/replay_document.h"
#include "imaging/digit_strip.h"
#include "list/value_formats.h"
#include "replay/time_display.h"
#include "settings/settings_store.h"
#include "text/string_table.h"
#include "ui/base/bar_images.h"
#include "ui/base/command_ids.h"
#include "ui/base/floating_place.h"
#include "ui/base/popup_menus.h"
#include "ui/overlays/arrow_keys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace wl::ui {

CTimeDlg::CTimeDlg(wl::ReplayDocument& replay, int dateStyle, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), replay_(replay), dateStyle_(dateStyle) {
    setObjectName(QStringLiteral("timeWindow"));
    // Promises Qt that each paint fills the whole window, so no background is erased first; a
    // paint that left gaps would leave old pixels in them.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    // The menu opens on the right button's release, as the window's own gestures expect.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setAccessibleDescription(wl::stringText(wl::strings::kTimeWindowDescription));
    namespace s = wl::settings;
    const QSize size = wl::timeWindowSize(dateStyle_);
    const QPoint stored(std::max(0, s::readInt(s::kTimeDlgX)), std::max(0, s::readInt(s::kTimeDlgY)));
    setFixedSize(size);
    move(wl::keepTimeWindowOnDesktop(stored, size, desktop()));
    // One stored coordinate is enough to count as a stored place.
    unplaced_ = !s::isStored(s::kTimeDlgX) && !s::isStored(s::kTimeDlgY);
    describe();
}

CTimeDlg::~CTimeDlg() {
    namespace s = wl::settings;
    // A place the program chose is written too, so the next start finds it stored and does not
    // choose again.
    s::writeInt(s::kTimeDlgX, pos().x());
    s::writeInt(s::kTimeDlgY, pos().y());
}

QRect CTimeDlg::desktop() {
    // The window is kept on the primary screen. The fixed rectangle serves only when there is no
    // screen at all.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
}

void CTimeDlg::setDateStyle(int style) {
    // A style outside 1 .. 8 is kept: its text is the first style's, its window five characters wide.
    dateStyle_ = style;
    // Changing the size leaves the position alone. On a hidden window refresh does nothing, and
    // the new style's text is made at the next showing.
    setFixedSize(wl::timeWindowSize(dateStyle_));
    refresh();
}

void CTimeDlg::refresh() {
    if (!isVisible())
        return;
    timeText_ = wl::timeText(replay_.state().settings, dateStyle_);
    describe();
    // Draws at once, where update() would wait for the event loop.
    repaint();
}

void CTimeDlg::describe() {
    setAccessibleName(wl::stringText(wl::strings::kTimeWindowName).arg(timeText_).trimmed());
}

void CTimeDlg::placeFirstTime() {
    // The flag is cleared only once a usable area is known; until then each showing tries again.
    if (!unplaced_ || !replayArea_)
        return;
    const QRect area = replayArea_();
    if (area.isEmpty())
        return;
    unplaced_ = false;
    const QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    autoPlace_ =
        openingPlace(size(), desktop(), main ? main->frameGeometry() : QRect(), area, Qt::TopLeftCorner)
            .topLeft();
    move(*autoPlace_);
}

void CTimeDlg::followMainWindow() {
    // Placed by the program and not moved since: the window manager's placing of the main window, or
    // the user's moving it, takes the time window along.
    if (!autoPlace_ || pos() != *autoPlace_)
        return;
    // If the area happens to be empty now, the flag stays set and the next showing places the
    // window.
    unplaced_ = true;
    placeFirstTime();
}

void CTimeDlg::showWithTime() {
    // Placed before it is shown, so that it does not appear in one spot and jump to another.
    // refresh must come after show because it returns early on a hidden window.
    placeFirstTime();
    show();
    raise();
    refresh();
}

void CTimeDlg::toggle() {
    if (isVisible())
        hide();
    else
        showWithTime();
}

void CTimeDlg::showAtHome() {
    if (!isVisible())
        showWithTime();
    // Unless the program had chosen this very point, the position now differs from autoPlace_ and
    // the window stops following the main window.
    move(50, 50);
    raise();
}

void CTimeDlg::moveOnDesktop(QPoint wanted) {
    move(wl::keepTimeWindowOnDesktop(wanted, size(), desktop()));
}

void CTimeDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    wl::drawTimeBox(painter, rect(), QPoint(2, 2), timeText_);
}

void CTimeDlg::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        pressPoint_ = event->position().toPoint();
    }
}

void CTimeDlg::mouseMoveEvent(QMouseEvent* event) {
    // The button is checked as well as the flag: if the release never arrived here, the window
    // does not stick to the pointer.
    if (dragging_ && (event->buttons() & Qt::LeftButton))
        moveOnDesktop(event->globalPosition().toPoint() - pressPoint_);
}

void CTimeDlg::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        dragging_ = false;
    else if (event->button() == Qt::RightButton)
        openMenu(event->globalPosition().toPoint());
}

void CTimeDlg::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // The base class would hand a double-click to mousePressEvent and set the flag again, so
        // it is not called.
        dragging_ = false;
        hide();
    }
}

void CTimeDlg::keyPressEvent(QKeyEvent* event) {
    const QPoint step = arrowKeyStep(*event);
    if (step.isNull()) {
        QWidget::keyPressEvent(event);
        return;
    }
    moveOnDesktop(pos() + step);
}

void CTimeDlg::openMenu(QPoint globalPos) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("menu321"));
    QAction* hideItem =
        menu.addAction(barIcon(BarImage::HideWindow), wl::stringText(wl::strings::kTimeWindowHide));
    hideItem->setData(cmd::kTimeWindowHide);
    menu.addSeparator();
    QMenu* styles = menu.addMenu(wl::stringText(wl::strings::kListDateStyleMenu));
    for (int style = 1; style <= wl::kDateStyleCount; ++style) {
        QAction* item = styles->addAction(wl::stringText(wl::strings::kDateStyleFirst + style - 1));
        item->setData(cmd::kDateStyleFirst + style - 1);
        item->setCheckable(true);
        // A style outside 1 .. kDateStyleCount leaves all items unticked.
        item->setChecked(style == dateStyle_);
    }
    QAction* chosen = popupMenus().exec(menu, globalPos);
    if (!chosen)
        return;
    const int command = chosen->data().toInt();
    // Hiding is done here, but a style is only announced: dateStyle_ changes when setDateStyle is
    // called. The first style's command gives 1.
    if (command == cmd::kTimeWindowHide)
        hide();
    else if (command >= cmd::kDateStyleFirst && command < cmd::kDateStyleFirst + wl::kDateStyleCount)
        emit dateStyleChosen(command - cmd::kDateStyleFirst + 1);
}

} // namespace wl::ui
