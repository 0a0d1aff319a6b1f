#pragma once
// Lengths of a degree on the reference ellipsoid near a latitude, and the rectangle of longitudes
// and latitudes a map covers. A map spans at most a few hundred kilometres, where treating its
// degrees as linear (as the replay does) stays within a fraction of a percent.
#include <cmath>
#include <numbers>

namespace wl {

inline double metresPerDegreeLongitude(double latitudeDegrees) {
    const double lat = latitudeDegrees * std::numbers::pi / 180;
    return 111412.84 * std::cos(lat) - 93.5 * std::cos(3 * lat);
}

inline double metresPerDegreeLatitude(double latitudeDegrees) {
    const double lat = latitudeDegrees * std::numbers::pi / 180;
    return 111132.92 - 559.82 * std::cos(2 * lat) + 1.175 * std::cos(4 * lat);
}

// Longitudes run continuously from lonLeft eastwards to lonRight: a map across the antimeridian has
// lonRight past 180 (179.8 to 180.2), so that the replay's linear reading between the edges holds.
struct GeoBounds {
    double lonLeft = 0, latTop = 0, lonRight = 0, latBottom = 0;

    bool isValid() const {
        return std::isfinite(lonLeft) && std::isfinite(lonRight) && std::isfinite(latTop) &&
               std::isfinite(latBottom) && lonLeft < lonRight && latBottom < latTop && lonLeft >= -180 &&
               lonLeft <= 180 && lonRight - lonLeft <= 360 && latBottom >= -90 && latTop <= 90;
    }
    // A longitude of -180..180 on the bounds' continuous scale (west of lonLeft: once round).
    double continuousLongitude(double lon) const { return lon < lonLeft ? lon + 360 : lon; }
    bool contains(double lat, double lon) const {
        const double east = continuousLongitude(lon);
        return east >= lonLeft && east <= lonRight && lat >= latBottom && lat <= latTop;
    }
    double middleLatitude() const { return (latTop + latBottom) / 2; }
    // Metres across and down, measured at the middle latitude.
    double widthMetres() const { return (lonRight - lonLeft) * metresPerDegreeLongitude(middleLatitude()); }
    double heightMetres() const { return (latTop - latBottom) * metresPerDegreeLatitude(middleLatitude()); }
};

} // namespace wl
