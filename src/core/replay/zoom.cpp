/*
 * Works out the zoom factor, the document size and the scroll position of the map view, without
 * touching any window. planZoom finds the map point at the centre under the old zoom, chooses the
 * new zoom and returns the point to aim at in new document pixels. scrollTarget turns such a point
 * into a scroll position, or into nothing when no scrolling is needed.
 */
#include "replay/zoom.h"

#include <algorithm>
#include <cmath>

namespace wl {

QSize zoomedMapSize(int mapWidth, int mapHeight, float zoom) {
    return {static_cast<int>(mapWidth * zoom), static_cast<int>(zoom * mapHeight)};
}

QSize documentSize(bool loaded, int mapWidth, int mapHeight, float zoom, int barHeight) {
    if (!loaded)
        return {100, 100};
    const QSize map = zoomedMapSize(mapWidth, mapHeight, zoom);
    return {map.width(), map.height() + barHeight};
}

float sliderZoom(int position) {
    const int p = std::clamp(position, 0, kZoomSliderMax);
    // Position 0 stands for half size; every other position is the factor itself.
    return p == 0 ? 0.5f : static_cast<float>(p);
}

int sliderPositionOfZoom(float zoom) {
    if (zoom == 0.5f || !std::isfinite(zoom))
        return 0;
    // The factor is limited before the cast, which is undefined for values outside int's range.
    // Fractions are dropped: 2.9 gives 2, and 0.75 gives 0.
    return std::clamp(static_cast<int>(std::clamp(zoom, 0.0f, 100.0f)), 0, kZoomSliderMax);
}

std::optional<int> steppedSliderPosition(int position, int step) {
    const int next = position + step;
    // A step past either end gives no position instead of the nearest one, so the caller can tell
    // that nothing changes.
    if (next < 0 || next > kZoomSliderMax)
        return std::nullopt;
    return next;
}

float fitZoom(int clientWidth, int clientHeight, int barHeight, int mapWidth, int mapHeight) {
    if (mapWidth <= 0 || mapHeight <= 0)
        return 1.0f;
    const float rw = static_cast<float>(clientWidth) / static_cast<float>(mapWidth);
    const float rh = static_cast<float>(clientHeight - barHeight) / static_cast<float>(mapHeight);
    // The smaller ratio lets the whole map fit. A client of 800 x 650 with a bar of 50 and a map
    // of 400 x 200 gives 2 and 3, so the zoom is 2. A client lower than the bar gives a negative
    // ratio, which is raised to kMinimumZoom.
    return std::max(std::min(rw, rh), kMinimumZoom);
}

QPoint mapPointAtCentre(const QRect& client, QPoint scroll, float zoom) {
    // The client rectangle is held as left, top, right, bottom with right and bottom exclusive.
    const int cx = (client.left() + client.left() + client.width()) / 2;
    const int cy = (client.top() + client.top() + client.height()) / 2;
    if (zoom <= 0.0f)
        zoom = 1.0f;
    return {static_cast<int>((scroll.x() + cx) / zoom), static_cast<int>((scroll.y() + cy) / zoom)};
}

ZoomPlan planZoom(const ZoomInput& in) {
    ZoomPlan plan;
    // The scroll position still belongs to the old zoom, so the centre must be computed with that
    // one.
    const QPoint centre = mapPointAtCentre(in.client, in.scroll, in.oldZoom);
    plan.anchor = in.anchor;
    // At exactly 10 the view's centre replaces the given anchor.
    if (in.newZoom == 10.0f)
        plan.anchor = centre;
    if (in.fitToWindow)
        plan.zoom = fitZoom(in.fitArea.width(), in.fitArea.height(), in.barHeight, in.mapWidth, in.mapHeight);
    else
        plan.zoom = in.newZoom > 0.0f ? in.newZoom : 1.0f;
    plan.documentSize = documentSize(true, in.mapWidth, in.mapHeight, plan.zoom, in.barHeight);
    // The anchor changes units here: map pixels before, document pixels after. Without keepAnchor
    // it stays in map pixels and the view's centre is the target.
    if (in.keepAnchor) {
        plan.target = {static_cast<int>(plan.anchor.x() * plan.zoom),
                       static_cast<int>(plan.zoom * plan.anchor.y())};
        plan.anchor = plan.target;
    } else {
        plan.target = {static_cast<int>(centre.x() * plan.zoom), static_cast<int>(plan.zoom * centre.y())};
    }
    return plan;
}

bool inComfortZone(const QRect& client, QPoint scroll, QPoint p) {
    // For an 800 x 600 client at scroll (0, 0) the zone covers x 100 to 699 and y 150 to 449. A
    // client at most 200 wide or 300 high has no zone, so every point counts as outside.
    const int left = client.left() + scroll.x() + 100;
    const int right = client.left() + client.width() + scroll.x() - 100;
    const int top = client.top() + scroll.y() + 150;
    const int bottom = client.top() + client.height() + scroll.y() - 150;
    return p.x() >= left && p.x() < right && p.y() >= top && p.y() < bottom;
}

std::optional<QPoint> scrollTarget(const ScrollInput& in) {
    // A document that fits entirely is not scrolled, even with force.
    if (in.client.width() >= in.documentSize.width() && in.client.height() >= in.documentSize.height())
        return std::nullopt;
    if (!in.force && inComfortZone(in.client, in.scroll, in.point))
        return std::nullopt;
    const int cx = (in.client.left() + in.client.left() + in.client.width()) / 2;
    const int cy = (in.client.top() + in.client.top() + in.client.height()) / 2;
    // Puts the point at the client's centre; an axis without a scroll bar stays at 0. The result
    // is not limited to the scroll range: point 300 with centre 400 gives -100.
    const int x = in.hasHorizontalBar ? in.point.x() - cx : 0;
    const int y = in.hasVerticalBar ? in.barHeight / 2 + in.point.y() - cy : 0;
    return QPoint(x, y);
}

} // namespace wl
