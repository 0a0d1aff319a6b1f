/*
 * Follows a slip drag from press to drop. start() records where the slip was grabbed, move()
 * places a clamped outline and requests a paint of its edges, and release() either drops the slip
 * or forgets the outline. During painting, restoreUnderOutline() goes first and paintOutline()
 * draws on top. The outline lives in window coordinates, the grab and the drop in document
 * coordinates, with the scroll position as the difference. The slip's index is not stored: move()
 * and drop() each ask the view for its current slip.
 */
#include "ui/view/slip_drag.h"

#include "document/replay_document.h"
#include "model/slip_edits.h"
#include "replay/replay_renderer.h"
#include "replay/slip_layout.h"
#include "ui/view/replay_view.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

namespace wl::ui {
namespace {

// The outline that follows a dragged slip (0xB46464 as stored: red 100, green 100, blue 180).
const QColor kOutlineColour(100, 100, 180);

// Cuts towards zero: 12.9 gives 12 and -3.7 gives -3.
int truncated(float v) {
    return static_cast<int>(std::trunc(v));
}

// The four one-pixel edges of an outline: what changes when it moves.
QRegion outlineEdges(const QRect& r) {
    // Before the first move frame_ is empty and must add nothing to the region.
    if (r.isEmpty())
        return {};
    // QRect's right() and bottom() name the last pixel inside: for a 30 x 40 frame at (10, 20)
    // they are 39 and 59, so the strips stay within the frame.
    QRegion edges(r.left(), r.top(), r.width(), 1);
    edges += QRect(r.left(), r.bottom(), r.width(), 1);
    edges += QRect(r.left(), r.top(), 1, r.height());
    edges += QRect(r.right(), r.top(), 1, r.height());
    return edges;
}

} // namespace

SlipDrag::SlipDrag(wl::ReplayDocument& replay, wl::ReplayRenderer& renderer, CQ40517View& view)
    : replay_(replay), renderer_(renderer), view_(view) {}

void SlipDrag::start(const wl::DocRect& hitRect, QPoint documentPoint) {
    grabCentre_ = QPoint((hitRect.left + hitRect.right) / 2, (hitRect.top + hitRect.bottom) / 2);
    // Kept so that the slip does not jump to the pointer: a slip from 100 to 140 has its centre at
    // 120, and a press at 130 gives an offset of 10.
    grabOffset_ = documentPoint - grabCentre_;
    active_ = true;
    moved_ = false;
    forgetOutline();
}

void SlipDrag::cancel() {
    active_ = false;
    moved_ = false;
    forgetOutline();
}

// Without the saved image the next restoreUnderOutline() returns false, which makes its caller
// paint the scene. outlineRegion_ is left for that call to clear.
void SlipDrag::forgetOutline() {
    frame_ = QRect();
    underlay_ = QImage();
}

void SlipDrag::saveUnderlay() {
    underlay_ = QImage(view_.viewport()->size(), QImage::Format_RGB32);
    if (underlay_.isNull())
        return; // the outline then repaints the scene under it
    QPainter painter(&underlay_);
    // Drawn from the scene rather than copied from the window, so no outline gets into the saved
    // pixels.
    view_.drawScene(painter);
}

void SlipDrag::move(QPoint windowPoint) {
    const wl::ReplayState& state = replay_.state();
    const int current = view_.currentSlip();
    if (current < 0 || current >= state.slipCount)
        return;
    const wl::DocRect stored = wl::storedSlipRect(state.slips[static_cast<std::size_t>(current)]);
    const int w = stored.width();
    const int h = stored.height();
    // Undoes the grab offset: with a width of 40, an offset of 10 and the pointer at 130, the left
    // edge is 130 - 20 - 10 = 100.
    QRect frame(windowPoint.x() - w / 2 - grabOffset_.x(), windowPoint.y() - h / 2 - grabOffset_.y(), w, h);
    // Kept over the zoomed map as it lies in the window.
    const QRect map = wl::scaleRect(state.map.zoom, {0, 0, state.map.mapWidth, state.map.mapHeight})
                          .toQRect()
                          .translated(-view_.scrollPosition());
    // The outer max decides when the slip is wider than the map: with the map at 0, 800 wide, and
    // a slip of 900, the right limit is -100 and the result is 0. A slip of 40 stops at 760.
    frame.moveLeft(std::max(std::min(frame.left(), map.left() + map.width() - w), map.left()));
    frame.moveTop(std::max(std::min(frame.top(), map.top() + map.height() - h), map.top()));
    // Set before the comparison, so a move that leaves the clamped outline in place still counts
    // as a drag in release().
    moved_ = true;
    if (frame == frame_)
        return;
    // Only the pixels under the old and the new outline are painted again.
    if (underlay_.isNull())
        saveUnderlay();
    // Must run while frame_ still holds the old outline, or its pixels would stay on the window.
    const QRegion changed = outlineEdges(frame_) + outlineEdges(frame);
    frame_ = frame;
    // Several moves can pass before one paint, so the edges add up until restoreUnderOutline()
    // takes them.
    outlineRegion_ += changed;
    view_.viewport()->update(changed);
}

void SlipDrag::release(QPoint windowPoint) {
    active_ = false;
    // Reads the flag and clears it in one step, so the next press starts without a move.
    if (std::exchange(moved_, false))
        drop(windowPoint + view_.scrollPosition());
    else
        forgetOutline();
}

void SlipDrag::drop(QPoint point) {
    const wl::ReplayState& state = replay_.state();
    const int current = view_.currentSlip();
    // Goes before the checks so that the early returns leave no outline behind either.
    forgetOutline();
    if (current < 0 || current >= state.slipCount)
        return;
    const int node = state.slips[static_cast<std::size_t>(current)].node;
    // A free slip stays where it is.
    if (node < 0 || node >= state.nodeCount) {
        view_.viewport()->update();
        return;
    }
    const wl::SlipLayout& slips = renderer_.slips();
    auto selectedArea = [&] {
        wl::DocRect area;
        for (int s : wl::selectedSlips(state))
            area = area.united(slips.extentWithNode(s));
        return area;
    };
    // The old area has to be measured before the move; the lambda is called again afterwards for
    // the new one.
    const wl::DocRect before = selectedArea();
    const wl::NodeRecord& n = state.nodes[static_cast<std::size_t>(node)];
    const float zoom = state.map.zoom;
    // The document gets the slip centre's distance from its node. Dropped at x 330 with an offset
    // of 10, zoom 1.5 and a node at 201, that is 320 - 301 = 19, as 301.5 is truncated.
    replay_.moveNodeSlip(current, (point.x() - grabOffset_.x()) - truncated(zoom * static_cast<float>(n.x)),
                         (point.y() - grabOffset_.y()) - truncated(zoom * static_cast<float>(n.y)));
    renderer_.refreshSlipRect(current);
    const wl::DocRect moved = before.united(selectedArea());
    renderer_.frameScene().setLastDirty(moved);
    // The outline's pixels go too.
    view_.viewport()->update();
    view_.repaintDocumentRect(moved.widened(5));
}

ViewCursor SlipDrag::pointerShape(QPoint point) const {
    const wl::MapSettings& map = replay_.state().map;
    // A zoom of zero or less is read as 1, which keeps the divisions below valid.
    const float zoom = map.zoom > 0.0f ? map.zoom : 1.0f;
    const float mx = static_cast<float>(point.x()) / zoom;
    const float my = static_cast<float>(point.y()) / zoom;
    // The borders count as outside: at zoom 2 with a map 400 wide, both x 0 and x 800 give the
    // no-entry shape.
    const bool insideMap = mx > 0.0f && mx < static_cast<float>(map.mapWidth) && my > 0.0f &&
                           my < static_cast<float>(map.mapHeight);
    return insideMap ? ViewCursor::Move : ViewCursor::NoEntry;
}

bool SlipDrag::restoreUnderOutline(QPainter& painter, const QRegion& region) {
    // True when nothing remains of region once the collected edges are taken away. A single pixel
    // elsewhere means the scene itself has to be painted.
    const bool outlineOnly = !underlay_.isNull() && (region - outlineRegion_).isEmpty();
    outlineRegion_ = QRegion();
    if (!outlineOnly) {
        // A wider paint may show a changed scene, so the old picture is not reused; the next
        // move() that shifts the outline saves a new one.
        underlay_ = QImage();
        return false;
    }
    // The saved image starts at the viewport's corner, so the same rectangle serves as source and
    // target.
    for (const QRect& r : region)
        painter.drawImage(r.topLeft(), underlay_, r);
    return true;
}

void SlipDrag::paintOutline(QPainter& painter) const {
    if (frame_.isEmpty())
        return;
    painter.setPen(QPen(kOutlineColour, 1));
    painter.setBrush(Qt::NoBrush);
    // With a one-pixel pen drawRect() covers one column and row more than the rectangle's size.
    // Taking 1 off keeps a 40-wide frame on the 40 columns that outlineEdges() marks.
    painter.drawRect(frame_.adjusted(0, 0, -1, -1));
}

} // namespace wl::ui
