#pragma once
// The ruler: which zone of its frame a point is in, how moving and stretching it keeps it inside the
// replay area above the playback bar, and the real-world width, height and diagonal it covers.
#include "model/records.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace wl {

// The zones of the ruler's frame: its edges, its corners and the interior, tested in this order:
// both top-left bands, both bottom-right, top-right, bottom-left, then the top, left, bottom and
// right bands alone. A band is 4 pixels wide.
enum RulerZone : int {
    kRulerInterior = -1,
    kRulerTop = 0,
    kRulerBottom = 1,
    kRulerRight = 2,
    kRulerLeft = 3,
    kRulerTopLeft = 4,
    kRulerBottomRight = 5,
    kRulerTopRight = 6,
    kRulerBottomLeft = 7,
};
RulerZone rulerZone(QPoint point, QSize client);

// The smallest ruler.
constexpr int kRulerMinWidth = 80;
constexpr int kRulerMinHeight = 20;

// The room of the ruler: the view's client area on the screen less the bar and one pixel above it.
QRect rulerArea(const QRect& viewClientOnScreen, int barHeight);

// KeepRulerInside: the ruler of size at wanted, shrunk to the area and moved into it.
QRect keepRulerInside(QPoint wanted, QSize size, const QRect& area);

// The ruler's rectangle after the zone grabbed was dragged to pointer (screen), the pointer held
// inside area; at least kRulerMinWidth x kRulerMinHeight.
QRect resizeRuler(const QRect& current, RulerZone zone, QPoint pointer, const QRect& area);

// The texts along the top, down the left side and on the diagonal, for a ruler of client size over
// the map at its zoom, in distance style 1 (metres, "m") or 2 .. 5 (kilometres, "km").
struct RulerTexts {
    QString across;
    QString down;
    QString diagonal;
};
RulerTexts rulerTexts(const MapSettings& map, QSize client, int distanceStyle);

} // namespace wl
