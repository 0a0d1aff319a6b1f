/*
 * Works out the ruler's geometry from plain rectangles and map settings, without keeping any
 * state. A point is first matched to a zone, and that zone then tells resizeRuler which edges
 * follow the pointer. Moving and stretching both work within an area such as rulerArea returns,
 * and the texts convert the client size to metres through the map's real extent and zoom.
 */
#include "replay/ruler_geometry.h"

#include "list/value_formats.h"
#include "replay/frame_clock.h"

#include <algorithm>
#include <cmath>

namespace wl {
namespace {

constexpr int kBand = 4;

// Metres per screen pixel along one axis, in single precision; 0 for a map without that extent.
float metresPerPixel(int32_t realMetres, int32_t pixels, float zoom) {
    const float screenPixels = static_cast<float>(pixels) * zoom;
    // The negated test also catches NaN, so an unusable width or zoom yields 0 and never a
    // division by zero.
    if (!(screenPixels > 0.0f) || !std::isfinite(screenPixels))
        return 0.0f;
    return static_cast<float>(realMetres) / screenPixels;
}

QString withUnit(float metres, int style) {
    // Styles below 2 or beyond the last known one fall back to metres; fractions of a metre are
    // cut off before formatting.
    const bool metresStyle = style < 2 || style > kDistanceStyleCount;
    return FormatMeters(truncToInt64(metres), metresStyle ? 1 : style) +
           QLatin1String(metresStyle ? "m" : "km");
}

} // namespace

RulerZone rulerZone(QPoint p, QSize client) {
    const int w = client.width();
    const int h = client.height();
    const bool left = p.x() >= 0 && p.x() < kBand;
    const bool top = p.y() >= 0 && p.y() < kBand;
    const bool right = p.x() >= w - kBand && p.x() <= w - 1;
    const bool bottom = p.y() >= h - kBand && p.y() <= h - 1;
    // Corners come before edges, since a corner point lies in two bands at once and would
    // otherwise count as a single edge.
    if (left && top)
        return kRulerTopLeft;
    if (right && bottom)
        return kRulerBottomRight;
    if (right && top)
        return kRulerTopRight;
    if (left && bottom)
        return kRulerBottomLeft;
    if (top)
        return kRulerTop;
    if (left)
        return kRulerLeft;
    if (bottom)
        return kRulerBottom;
    if (right)
        return kRulerRight;
    return kRulerInterior;
}

QRect rulerArea(const QRect& viewClientOnScreen, int barHeight) {
    return viewClientOnScreen.adjusted(0, 0, 0, -(barHeight + 1));
}

QRect keepRulerInside(QPoint wanted, QSize size, const QRect& area) {
    // Shrinking first keeps the right limit from falling left of the left one. In an area 800 wide
    // starting at 0, a ruler 100 wide wanted at 750 lands at 700.
    const int w = std::min(size.width(), area.width());
    const int h = std::min(size.height(), area.height());
    // Raised to the left and top limits first, then lowered to the right and bottom ones.
    const int x = std::min(std::max(wanted.x(), area.left()), area.left() + area.width() - w);
    const int y = std::min(std::max(wanted.y(), area.top()), area.top() + area.height() - h);
    return {x, y, w, h};
}

QRect resizeRuler(const QRect& current, RulerZone zone, QPoint pointer, const QRect& area) {
    // Edges as the frame's rules have them: right and bottom exclusive.
    const int px = std::clamp(pointer.x(), area.left(), area.left() + area.width());
    const int py = std::clamp(pointer.y(), area.top(), area.top() + area.height());
    int l = current.left();
    int t = current.top();
    const int r = l + current.width();
    const int b = t + current.height();
    int w = current.width();
    int h = current.height();
    const bool topEdge = zone == kRulerTop || zone == kRulerTopLeft || zone == kRulerTopRight;
    const bool bottomEdge = zone == kRulerBottom || zone == kRulerBottomRight || zone == kRulerBottomLeft;
    const bool leftEdge = zone == kRulerLeft || zone == kRulerTopLeft || zone == kRulerBottomLeft;
    const bool rightEdge = zone == kRulerRight || zone == kRulerBottomRight || zone == kRulerTopRight;
    if (topEdge) {
        // The bottom edge stays put and the top is derived from the height. With b = 150 and the
        // pointer at 140, h becomes 20 rather than 10 and t becomes 130.
        h = std::max(b - py, kRulerMinHeight);
        t = b - h;
    }
    if (bottomEdge)
        h = py - t;
    if (leftEdge) {
        w = std::max(r - px, kRulerMinWidth);
        l = r - w;
    }
    if (rightEdge)
        w = px - l;
    // For the right and bottom edges the minimum is applied here; l and t do not move, even if the
    // pointer crossed them.
    return {l, t, std::max(w, kRulerMinWidth), std::max(h, kRulerMinHeight)};
}

RulerTexts rulerTexts(const MapSettings& map, QSize client, int distanceStyle) {
    // A map 1000 pixels wide covering 2000 m at zoom 2 has 1 m per screen pixel, so a client 300
    // wide reads 300 m.
    const float dx =
        static_cast<float>(client.width()) * metresPerPixel(map.mapRealWidth, map.mapWidth, map.zoom);
    const float dy =
        static_cast<float>(client.height()) * metresPerPixel(map.mapRealHeight, map.mapHeight, map.zoom);
    const float dd = std::sqrt(dx * dx + dy * dy);
    return {withUnit(dx, distanceStyle), withUnit(dy, distanceStyle), withUnit(dd, distanceStyle)};
}

} // namespace wl
