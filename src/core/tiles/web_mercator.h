#pragma once
// Web Mercator, the projection of tile maps, in closed form: the world is one square of 2^z tiles at
// zoom z, x growing east from -180° and y south from about 85.05° N. Positions are in pixels of the
// whole world at a zoom (tile size times 2^z across), fractional.
#include <cmath>
#include <numbers>

namespace wl {

// The latitude where the square world ends (atan(sinh(π))).
inline constexpr double kMercatorMaxLatitude = 85.0511287798066;
// The sphere Web Mercator projects from (metres), as EPSG:3857 takes it.
inline constexpr double kMercatorRadius = 6378137.0;

inline double worldPixels(int zoom, int tileSize) {
    return std::ldexp(static_cast<double>(tileSize), zoom);
}

// Longitude (any, continuous past 180) to pixels east of the world's west edge.
inline double mercatorX(double lon, double world) {
    return (lon + 180.0) / 360.0 * world;
}

// Latitude (within ±kMercatorMaxLatitude) to pixels south of the world's north edge.
inline double mercatorY(double lat, double world) {
    const double phi = lat * std::numbers::pi / 180.0;
    return (1.0 - std::asinh(std::tan(phi)) / std::numbers::pi) / 2.0 * world;
}

inline double mercatorLongitude(double x, double world) {
    return x / world * 360.0 - 180.0;
}

inline double mercatorLatitude(double y, double world) {
    return std::atan(std::sinh(std::numbers::pi * (1.0 - 2.0 * y / world))) * 180.0 / std::numbers::pi;
}

} // namespace wl
