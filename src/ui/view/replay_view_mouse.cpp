// The replay view's mouse: selecting node slips and starting their drag, the preview marks, panning
// the map by dragging empty space, the pointer shapes and the right-click popups.
#include "ui/view/replay_view.h"

#include "replay/replay_renderer.h"
#include "replay/slip_layout.h"
#include "replay/slip_selection.h"
#include "ui/base/popup_menus.h"
#include "ui/tools/icon_dialog.h"
#include "ui/view/slip_commands.h"
#include "ui/view/slip_drag.h"
#include "ui/view/view_commands.h"
#include "ui/view/view_cursors.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <cmath>
#include <memory>

namespace wl::ui {
namespace {

// A map drag shorter than this in both directions is a click and leaves the map where it is.
constexpr int kPanThreshold = 10;

} // namespace

int CQ40517View::currentSlip() const {
    return selection_->current();
}

void CQ40517View::resetSlipSelection() {
    selection_->reset();
}

QRect CQ40517View::dragOutline() const {
    return slipDrag_->outline();
}

bool CQ40517View::slipDragging() const {
    return slipDrag_->active();
}

void CQ40517View::editLabelStyle(int layer) {
    commands_->editLabelStyle(this, layer);
}

// Mouse events arrive in viewport coordinates, while the scene's hit tests work in zoomed map
// pixels. With the view scrolled to (200, 50), a click at (30, 40) tests document point (230, 90).
// repaintDocumentRect goes the opposite way by subtracting the scroll position.
QPoint CQ40517View::documentPoint(QPoint windowPoint) const {
    return windowPoint + scrollPosition();
}

void CQ40517View::repaintDocumentRect(const wl::DocRect& rect) {
    const QRect window = rect.toQRect().translated(-scrollPosition());
    // repaint paints before it returns, unlike update, so a selection change is already on screen
    // when a popup or a drag follows it.
    if (!window.isEmpty())
        viewport()->repaint(window);
}

void CQ40517View::refreshSlipRect(int slip) {
    renderer_->refreshSlipRect(slip);
}

// Joins the extents of the slips into one rectangle and repaints it once, with a margin of 5
// around the union. Slips far apart therefore also repaint everything between them.
void CQ40517View::repaintSlips(const std::vector<int>& slips) {
    wl::DocRect dirty;
    for (int s : slips)
        dirty = dirty.united(renderer_->slips().slipExtent(s));
    repaintDocumentRect(dirty.widened(5));
}

// Panning happens here in one step: moving the mouse during a map drag changes only the pointer
// shape. The content follows the hand, so a press at x 300 released at x 250 gives dx 50 and moves
// a scroll value of 120 to 170.
void CQ40517View::endMapDrag(QPoint windowPoint) {
    mapDrag_ = false;
    viewport()->setCursor(viewCursor(ViewCursor::Arrow));
    const int dx = pressPoint_.x() - windowPoint.x();
    const int dy = pressPoint_.y() - windowPoint.y();
    // Both distances must be within the threshold to count as a click: (10, 10) leaves the map
    // alone, (11, 0) pans it.
    if (std::abs(dx) <= kPanThreshold && std::abs(dy) <= kPanThreshold)
        return;
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // A direction without a scroll bar is held at 0. Otherwise setValue limits the result to the
    // bar's range.
    h->setValue(hasHorizontalBar() ? std::max(0, h->value() + dx) : 0);
    v->setValue(hasVerticalBar() ? std::max(0, v->value() + dy) : 0);
    viewport()->update();
}

void CQ40517View::updatePointerShape(QPoint windowPoint) {
    const QPoint point = documentPoint(windowPoint);
    // While a slip is dragged, the drag alone decides the shape; the bar test and the hit tests
    // below are not reached.
    if (slipDrag_->active()) {
        viewport()->setCursor(viewCursor(slipDrag_->pointerShape(point)));
        return;
    }
    // The playback bar covers the bottom barHeight_ pixels of the viewport. With a height of 600
    // and a bar of 40, rows 0 to 559 count as the replay area.
    const bool aboveBar = viewport()->rect().adjusted(0, 0, 0, -barHeight_).contains(windowPoint);
    if (!aboveBar) {
        // A map drag that moves onto the bar or out of the viewport is dropped here, so the later
        // release finds mapDrag_ false and does not scroll.
        mapDrag_ = false;
        viewport()->setCursor(viewCursor(ViewCursor::Arrow));
        return;
    }
    const wl::Scene& scene = renderer_->scene();
    const wl::SlipLayout& slips = renderer_->slips();
    ViewCursor shape = ViewCursor::Arrow;
    // Preview marks come before node slips, as in mousePressEvent, so the pointer announces what a
    // click would do. The map drag is tested last, so a pan crossing a slip, label or icon shows
    // that item's shape for the moment.
    if (wl::previewMarksEnabled() && slips.hitZoomMark(scene, point) >= 0) {
        shape = ViewCursor::PointingHandPlus;
    } else if (const int slip = slips.hitNodeSlip(scene, point); slip >= 0) {
        shape = state_.slips[static_cast<std::size_t>(slip)].selected ? ViewCursor::Move
                                                                      : ViewCursor::PointingHand;
    } else if (wl::SlipLayout::hitLabel(scene, point) >= 0 || wl::SlipLayout::hitIcon(scene, point) >= 0) {
        shape = ViewCursor::PointingHand;
    } else if (mapDrag_) {
        shape = ViewCursor::Grabbing;
    }
    viewport()->setCursor(viewCursor(shape));
}

void CQ40517View::mousePressEvent(QMouseEvent* event) {
    // The right press only clears the wheel flag. The popup waits for the release, because the
    // wheel may still turn while the button is held.
    if (event->button() == Qt::RightButton) {
        rightWheelScrolled_ = false;
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton || !state_.settings.loaded) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    event->accept();
    const QPoint window = event->position().toPoint();
    const QPoint point = documentPoint(window);
    const wl::Scene& scene = renderer_->scene();
    const wl::SlipLayout& slips = renderer_->slips();
    if (wl::previewMarksEnabled()) {
        if (const int marked = slips.hitZoomMark(scene, point); marked >= 0) {
            slipCommands_->preview(marked, this);
            return;
        }
    }
    // hitNodeSlip reports the slip's rectangle through hitRect, which start needs below if the
    // press begins a drag.
    wl::DocRect hitRect;
    const int hit = slips.hitNodeSlip(scene, point, &hitRect);
    const Qt::KeyboardModifiers mods = event->modifiers();
    const wl::SlipPressOutcome outcome =
        selection_->press(hit, wl::pressKeysOf(mods & Qt::ControlModifier, mods & Qt::ShiftModifier));
    // A press the selection does not handle starts a map drag; pressPoint_ stays in window
    // coordinates, as endMapDrag expects.
    if (!outcome.handled) {
        mapDrag_ = true;
        pressPoint_ = window;
        viewport()->setCursor(viewCursor(ViewCursor::Grabbing));
        return;
    }
    repaintSlips(outcome.repaint);
    if (outcome.startDrag) {
        // The drag starts from a document point, whereas its move and release are given window
        // points. Keep the two apart when changing these calls.
        slipDrag_->start(hitRect, point);
        viewport()->setCursor(viewCursor(ViewCursor::Move));
    }
}

void CQ40517View::mouseMoveEvent(QMouseEvent* event) {
    if (!state_.settings.loaded) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    const QPoint window = event->position().toPoint();
    if (slipDrag_->active())
        slipDrag_->move(window);
    updatePointerShape(window);
}

void CQ40517View::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        if (!rightWheelScrolled_)
            openPopupAt(event->position().toPoint(), event->globalPosition().toPoint());
        rightWheelScrolled_ = false;
        return;
    }
    if (event->button() != Qt::LeftButton || !state_.settings.loaded) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    const QPoint window = event->position().toPoint();
    if (mapDrag_) {
        endMapDrag(window);
    } else if (slipDrag_->active()) {
        slipDrag_->release(window);
        // With the button up, the shape is chosen again for whatever now lies under the pointer.
        updatePointerShape(window);
    }
}

void CQ40517View::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !state_.settings.loaded) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    // A label opens the label style dialog with its layer as the sample, an icon the icon editor; a
    // double click elsewhere is a press like any other.
    const QPoint point = documentPoint(event->position().toPoint());
    const wl::Scene& scene = renderer_->scene();
    const int labelled = wl::SlipLayout::hitLabel(scene, point);
    // A node slip lying over the label takes precedence, and the double click then counts as a
    // press on the slip.
    if (labelled >= 0 && renderer_->slips().hitNodeSlip(scene, point) < 0) {
        mapDrag_ = false;
        viewport()->setCursor(viewCursor(ViewCursor::Arrow));
        editLabelStyle(labelled);
        return;
    }
    // An icon opens the icon editor of its layer.
    const int icon = wl::SlipLayout::hitIcon(scene, point);
    if (icon >= 0 && renderer_->slips().hitNodeSlip(scene, point) < 0) {
        mapDrag_ = false;
        viewport()->setCursor(viewCursor(ViewCursor::Arrow));
        // The layers are redrawn only when the icon editor reports success.
        if (editLayerIcon(replay_, icon, this))
            commands_->redrawLayers();
        return;
    }
    // Qt sends the second press of a double click as this event instead of a press event. Passing
    // it on keeps quick repeated clicks selecting, dragging and panning.
    mousePressEvent(event);
}

void CQ40517View::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    openPopupAt(event->pos(), event->globalPos());
}

void CQ40517View::keyPressEvent(QKeyEvent* event) {
    // The keyboard's menu key (or Shift+F10) opens the popup of the middle of the replay area.
    const bool menuKey = event->key() == Qt::Key_Menu ||
                         (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (!menuKey) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
    const QPoint middle = viewport()->rect().center();
    openPopupAt(middle, viewport()->mapToGlobal(middle));
}

// Shared by the right button, the context menu event and the keyboard. With no replay loaded the
// hit is -1, so the View popup opens.
void CQ40517View::openPopupAt(QPoint windowPoint, QPoint globalPoint) {
    const wl::Scene& scene = renderer_->scene();
    const int hit =
        state_.settings.loaded ? renderer_->slips().hitNodeSlip(scene, documentPoint(windowPoint)) : -1;
    if (hit < 0) {
        showViewMenu(globalPoint);
        return;
    }
    // The selection takes in the clicked slip and is repainted before the menu opens, since the
    // menu's commands act on the current slip.
    const wl::SlipPressOutcome outcome = selection_->rightClick(hit);
    repaintSlips(outcome.repaint);
    showSlipMenu(globalPoint);
}

void CQ40517View::showSlipMenu(const QPoint& globalPos) {
    // The menu reports the chosen command through this variable, which must outlive it; 0 means it
    // was closed without a choice.
    int chosen = 0;
    std::unique_ptr<QMenu> menu(slipCommands_->createMenu(this, &chosen));
    // The command runs once the menu is gone.
    popupMenus().exec(*menu, globalPos);
    menu.reset();
    if (chosen != 0)
        slipCommands_->run(chosen, this);
}

} // namespace wl::ui
