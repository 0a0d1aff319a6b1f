#include "list/route_geometry.h"

#include <cmath>

namespace wl {
namespace {

// The circle constant exactly as the headings have always been computed with it.
constexpr double kPi = 3.1415926535;

int64_t truncToInt64(float v) {
    if (!std::isfinite(v))
        return 0;
    constexpr float kLimit = 9.0e18f;
    if (v >= kLimit)
        return static_cast<int64_t>(kLimit);
    if (v <= -kLimit)
        return -static_cast<int64_t>(kLimit);
    return static_cast<int64_t>(v);
}

} // namespace

MapScale mapScale(const MapSettings& map) {
    MapScale s;
    // A map without a width has no scale: distances along that axis count 0 rather than infinity.
    if (map.mapWidth > 0)
        s.metresPerPixelX = static_cast<float>(map.mapRealWidth) / static_cast<float>(map.mapWidth);
    if (map.mapHeight > 0)
        s.metresPerPixelY = static_cast<float>(map.mapRealHeight) / static_cast<float>(map.mapHeight);
    return s;
}

int64_t Distance(const MapScale& scale, int x0, int y0, int x1, int y1) {
    const int64_t dx = truncToInt64(scale.metresPerPixelX * static_cast<float>(x1)) -
                       truncToInt64(scale.metresPerPixelX * static_cast<float>(x0));
    const int64_t dy = truncToInt64(scale.metresPerPixelY * static_cast<float>(y1)) -
                       truncToInt64(scale.metresPerPixelY * static_cast<float>(y0));
    const double d = std::sqrt(static_cast<double>(dx) * static_cast<double>(dx) +
                               static_cast<double>(dy) * static_cast<double>(dy));
    return static_cast<int64_t>(d);
}

int Direction(int px, int py, int x, int y) {
    const double dx = static_cast<double>(x) - px;
    const double dy = static_cast<double>(y) - py;
    double angle;
    if (dx == 0.0) {
        // The quotient is infinite: straight down is pi, straight up 0. Equal points count as up.
        angle = dy > 0 ? kPi : 0.0;
    } else {
        angle = std::atan(dy / dx) + kPi / 2;
        if (dx < 0)
            angle += kPi;
    }
    const float stored = static_cast<float>(angle);
    return static_cast<int>(10 * stored);
}

float longitudeAt(const MapSettings& map, int x) {
    if (map.mapWidth == 0)
        return map.lonLeft;
    const float difference = map.lonRight - map.lonLeft;
    return map.lonLeft + difference * static_cast<float>(x) / static_cast<float>(map.mapWidth);
}

float latitudeAt(const MapSettings& map, int y) {
    if (map.mapHeight == 0)
        return map.latTop;
    const float difference = map.latBottom - map.latTop;
    return map.latTop + difference * static_cast<float>(y) / static_cast<float>(map.mapHeight);
}

} // namespace wl
