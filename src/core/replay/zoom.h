#pragma once
// Zoom and scrolling arithmetic of the replay view, kept free of widgets so that every number can be
// checked without a window. Coordinates: map pixels x zoom = document pixels; document pixels minus
// the scroll position = window pixels.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace wl {

// Map size scaled by zoom, truncated: trunc(mapWidth x zoom) by trunc(zoom x mapHeight).
QSize zoomedMapSize(int mapWidth, int mapHeight, float zoom);

// Scrollable size: the zoomed map plus barHeight below it, so the map's bottom can be scrolled above
// the bar; 100 x 100 while nothing is loaded.
QSize documentSize(bool loaded, int mapWidth, int mapHeight, float zoom, int barHeight);

// Zoom that fits the map into the client area above the bar: the smaller of width / mapWidth and
// (height - barHeight) / mapHeight, each quotient in single precision. A map of width or height 0
// cannot be fitted: the zoom stays at 1. A window too small to show anything is held at the
// smallest usable zoom, kMinimumZoom, so that nothing divides by zero afterwards.
constexpr float kMinimumZoom = 0.01f;
float fitZoom(int clientWidth, int clientHeight, int barHeight, int mapWidth, int mapHeight);

// The zoom slider of the playback bar: position 0 is 50 %, positions 1 .. 6 are 100 % .. 600 %.
constexpr int kZoomSliderMax = 6;
float sliderZoom(int position);
// The slider position that shows a zoom: 0 for 50 %, otherwise its whole part (within 0 .. 6).
int sliderPositionOfZoom(float zoom);
// The position step places away from position (the zoom buttons, Ctrl+wheel); nothing past either end.
std::optional<int> steppedSliderPosition(int position, int step);

// Map point under the centre of the client rectangle at the given scroll position and zoom.
QPoint mapPointAtCentre(const QRect& client, QPoint scroll, float zoom);

struct ZoomInput {
    float newZoom = 1.0f;
    bool keepAnchor = false;
    bool fitToWindow = false;
    float oldZoom = 1.0f;
    QRect client;  // client rectangle, window pixels
    QSize fitArea; // room for a fitted map: the client area without scroll bars
    QPoint scroll; // scroll position before the change
    QPoint anchor; // remembered anchor
    int barHeight = 0;
    int mapWidth = 0;
    int mapHeight = 0;
};

struct ZoomPlan {
    float zoom = 1.0f;
    QSize documentSize;
    QPoint target; // document point to centre with ScrollToPoint(force)
    QPoint anchor; // anchor after the change
};

// What SetZoom does to the numbers: the new zoom (fitted when fitToWindow), the scrollable size and
// the document point to bring to the centre. newZoom 10 is the signal that fit-to-window was switched
// on: the map point now at the centre becomes the anchor. keepAnchor returns to the anchor, scaled to
// the new zoom (the scaled point is remembered as the new anchor).
ZoomPlan planZoom(const ZoomInput& in);

// Whether document point p lies in the comfort zone: the visible document rectangle shrunk by 100
// pixels left and right and by 150 at the top and bottom.
bool inComfortZone(const QRect& client, QPoint scroll, QPoint p);

struct ScrollInput {
    bool force = false;
    QPoint point; // document pixels
    QRect client;
    QPoint scroll;
    QSize documentSize;
    bool hasHorizontalBar = false;
    bool hasVerticalBar = false;
    int barHeight = 0;
};

// New scroll position for ScrollToPoint, before clamping to the scroll range; nothing when the view
// does not scroll (the document fits, or the point is still in the comfort zone without force).
std::optional<QPoint> scrollTarget(const ScrollInput& in);

} // namespace wl
