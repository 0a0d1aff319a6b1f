// The replay view's mouse: selecting and dragging node slips, the preview marks, panning the map by
// dragging empty space, the pointer shapes and the right-click popups.
#include "ui/view/replay_view.h"

#include "model/slip_edits.h"
#include "replay/slip_layout.h"
#include "replay/slip_selection.h"
#include "ui/base/popup_menus.h"
#include "ui/view/slip_commands.h"
#include "ui/view/view_commands.h"
#include "ui/view/view_cursors.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>
#include <memory>
#include <utility>

namespace wl::ui {
namespace {

// A map drag shorter than this in both directions is a click and leaves the map where it is.
constexpr int kPanThreshold = 10;

int truncated(float v) {
    return static_cast<int>(std::trunc(v));
}

// The four one-pixel edges of an outline: what changes when it moves.
QRegion outlineEdges(const QRect& r) {
    if (r.isEmpty())
        return {};
    QRegion edges(r.left(), r.top(), r.width(), 1);
    edges += QRect(r.left(), r.bottom(), r.width(), 1);
    edges += QRect(r.left(), r.top(), 1, r.height());
    edges += QRect(r.right(), r.top(), 1, r.height());
    return edges;
}

} // namespace

int CQ40517View::currentSlip() const {
    return selection_->current();
}

void CQ40517View::resetSlipSelection() {
    selection_->reset();
}

void CQ40517View::editLabelStyle(int layer) {
    commands_->editLabelStyle(this, layer);
}

QPoint CQ40517View::documentPoint(QPoint windowPoint) const {
    return windowPoint + scrollPosition();
}

void CQ40517View::repaintDocumentRect(const wl::DocRect& rect) {
    const QRect window = rect.toQRect().translated(-scrollPosition());
    if (!window.isEmpty())
        viewport()->repaint(window);
}

void CQ40517View::repaintSlips(const std::vector<int>& slips) {
    wl::DocRect dirty;
    for (int s : slips)
        dirty = dirty.united(slips_->slipExtent(s));
    repaintDocumentRect(dirty.widened(5));
}

void CQ40517View::forgetDragOutline() {
    dragFrame_ = QRect();
    dragUnderlay_ = QImage();
}

void CQ40517View::saveDragUnderlay() {
    dragUnderlay_ = QImage(viewport()->size(), QImage::Format_RGB32);
    if (dragUnderlay_.isNull())
        return; // the outline then repaints the scene under it
    QPainter painter(&dragUnderlay_);
    drawSceneInto(painter, renderOptions());
}

void CQ40517View::moveDragOutline(QPoint windowPoint) {
    const int current = selection_->current();
    if (current < 0 || current >= state_.slipCount)
        return;
    const wl::DocRect stored = wl::storedSlipRect(state_.slips[static_cast<std::size_t>(current)]);
    const int w = stored.width();
    const int h = stored.height();
    QRect frame(windowPoint.x() - w / 2 - grabOffset_.x(), windowPoint.y() - h / 2 - grabOffset_.y(), w, h);
    // Kept over the zoomed map as it lies in the window.
    const QRect map = wl::scaleRect(state_.map.zoom, {0, 0, state_.map.mapWidth, state_.map.mapHeight})
                          .toQRect()
                          .translated(-scrollPosition());
    frame.moveLeft(std::max(std::min(frame.left(), map.left() + map.width() - w), map.left()));
    frame.moveTop(std::max(std::min(frame.top(), map.top() + map.height() - h), map.top()));
    slipMoved_ = true;
    if (frame == dragFrame_)
        return;
    // Only the pixels under the old and the new outline are painted again.
    if (dragUnderlay_.isNull())
        saveDragUnderlay();
    const QRegion changed = outlineEdges(dragFrame_) + outlineEdges(frame);
    dragFrame_ = frame;
    outlineRegion_ += changed;
    viewport()->update(changed);
}

void CQ40517View::dropSlip(QPoint point) {
    const int current = selection_->current();
    forgetDragOutline();
    if (current < 0 || current >= state_.slipCount)
        return;
    const wl::SlipRecord& record = state_.slips[static_cast<std::size_t>(current)];
    const int node = record.node;
    // A free slip stays where it is.
    if (node < 0 || node >= state_.nodeCount) {
        viewport()->update();
        return;
    }
    auto selectedArea = [this] {
        wl::DocRect area;
        for (int s : wl::selectedSlips(state_))
            area = area.united(slips_->extentWithNode(s));
        return area;
    };
    const wl::DocRect before = selectedArea();
    const wl::NodeRecord& n = state_.nodes[static_cast<std::size_t>(node)];
    const float zoom = state_.map.zoom;
    replay_.moveNodeSlip(current, (point.x() - grabOffset_.x()) - truncated(zoom * static_cast<float>(n.x)),
                         (point.y() - grabOffset_.y()) - truncated(zoom * static_cast<float>(n.y)));
    replay_.frames().scene().storeSlipRect(current, slips_->slipViewRect(current));
    const wl::DocRect moved = before.united(selectedArea());
    replay_.frames().setLastDirty(moved);
    // The outline's pixels go too.
    viewport()->update();
    repaintDocumentRect(moved.widened(5));
}

void CQ40517View::endMapDrag(QPoint windowPoint) {
    mapDrag_ = false;
    viewport()->setCursor(viewCursor(ViewCursor::Arrow));
    const int dx = pressPoint_.x() - windowPoint.x();
    const int dy = pressPoint_.y() - windowPoint.y();
    if (std::abs(dx) <= kPanThreshold && std::abs(dy) <= kPanThreshold)
        return;
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setValue(hasHorizontalBar() ? std::max(0, h->value() + dx) : 0);
    v->setValue(hasVerticalBar() ? std::max(0, v->value() + dy) : 0);
    viewport()->update();
}

void CQ40517View::updatePointerShape(QPoint windowPoint) {
    const QPoint point = documentPoint(windowPoint);
    if (slipDrag_) {
        const float zoom = state_.map.zoom > 0.0f ? state_.map.zoom : 1.0f;
        const float mx = static_cast<float>(point.x()) / zoom;
        const float my = static_cast<float>(point.y()) / zoom;
        const bool insideMap = mx > 0.0f && mx < static_cast<float>(state_.map.mapWidth) && my > 0.0f &&
                               my < static_cast<float>(state_.map.mapHeight);
        viewport()->setCursor(viewCursor(insideMap ? ViewCursor::Move : ViewCursor::NoEntry));
        return;
    }
    const bool aboveBar = viewport()->rect().adjusted(0, 0, 0, -barHeight_).contains(windowPoint);
    if (!aboveBar) {
        mapDrag_ = false;
        viewport()->setCursor(viewCursor(ViewCursor::Arrow));
        return;
    }
    const wl::Scene& scene = replay_.frames().scene();
    ViewCursor shape = ViewCursor::Arrow;
    if (wl::previewMarksEnabled() && slips_->hitZoomMark(scene, point) >= 0) {
        shape = ViewCursor::PointingHandPlus;
    } else if (const int slip = slips_->hitNodeSlip(scene, point); slip >= 0) {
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
    if (event->button() != Qt::LeftButton || !state_.settings.loaded) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    event->accept();
    const QPoint window = event->position().toPoint();
    const QPoint point = documentPoint(window);
    const wl::Scene& scene = replay_.frames().scene();
    if (wl::previewMarksEnabled()) {
        if (const int marked = slips_->hitZoomMark(scene, point); marked >= 0) {
            slipCommands_->preview(marked, this);
            return;
        }
    }
    wl::DocRect hitRect;
    const int hit = slips_->hitNodeSlip(scene, point, &hitRect);
    const Qt::KeyboardModifiers mods = event->modifiers();
    const wl::SlipPressOutcome outcome =
        selection_->press(hit, wl::pressKeysOf(mods & Qt::ControlModifier, mods & Qt::ShiftModifier));
    if (!outcome.handled) {
        mapDrag_ = true;
        pressPoint_ = window;
        viewport()->setCursor(viewCursor(ViewCursor::Grabbing));
        return;
    }
    repaintSlips(outcome.repaint);
    if (outcome.startDrag) {
        grabCentre_ = QPoint((hitRect.left + hitRect.right) / 2, (hitRect.top + hitRect.bottom) / 2);
        grabOffset_ = point - grabCentre_;
        slipDrag_ = true;
        slipMoved_ = false;
        forgetDragOutline();
        viewport()->setCursor(viewCursor(ViewCursor::Move));
    }
}

void CQ40517View::mouseMoveEvent(QMouseEvent* event) {
    if (!state_.settings.loaded) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    const QPoint window = event->position().toPoint();
    if (slipDrag_)
        moveDragOutline(window);
    updatePointerShape(window);
}

void CQ40517View::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !state_.settings.loaded) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    const QPoint window = event->position().toPoint();
    if (mapDrag_) {
        endMapDrag(window);
    } else if (slipDrag_) {
        slipDrag_ = false;
        if (std::exchange(slipMoved_, false))
            dropSlip(documentPoint(window));
        else
            forgetDragOutline();
        updatePointerShape(window);
    }
}

void CQ40517View::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !state_.settings.loaded) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    // A label opens the label style dialog with its layer as the sample; a double click elsewhere is
    // a press like any other.
    const QPoint point = documentPoint(event->position().toPoint());
    const int labelled = wl::SlipLayout::hitLabel(replay_.frames().scene(), point);
    if (labelled >= 0 && slips_->hitNodeSlip(replay_.frames().scene(), point) < 0) {
        mapDrag_ = false;
        viewport()->setCursor(viewCursor(ViewCursor::Arrow));
        editLabelStyle(labelled);
        return;
    }
    mousePressEvent(event);
}

void CQ40517View::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    const wl::Scene& scene = replay_.frames().scene();
    const int hit = state_.settings.loaded ? slips_->hitNodeSlip(scene, documentPoint(event->pos())) : -1;
    if (hit < 0) {
        showViewMenu(event->globalPos());
        return;
    }
    const wl::SlipPressOutcome outcome = selection_->rightClick(hit);
    repaintSlips(outcome.repaint);
    showSlipMenu(event->globalPos());
}

void CQ40517View::showSlipMenu(const QPoint& globalPos) {
    int chosen = 0;
    std::unique_ptr<QMenu> menu(slipCommands_->createMenu(this, &chosen));
    // The command runs once the menu is gone.
    popupMenus().exec(*menu, globalPos);
    menu.reset();
    if (chosen != 0)
        slipCommands_->run(chosen, this);
}

} // namespace wl::ui
