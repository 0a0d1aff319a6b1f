#pragma once
// Distances in metres and headings between map points, as the list and the frame table use them.
#include "model/records.h"

namespace wl {

// Metres per map pixel, held in single precision. A map side of width 0 or less gives 0 (every
// distance along that axis is then 0) instead of an infinite scale.
struct MapScale {
    float metresPerPixelX = 0.0f;
    float metresPerPixelY = 0.0f;
};
MapScale mapScale(const MapSettings& map);

// Whole metres between two map points: each coordinate is scaled and truncated before the
// difference is taken, then trunc(sqrt(dx^2 + dy^2)).
int64_t Distance(const MapScale& scale, int x0, int y0, int x1, int y1);

// Heading from (px, py) to (x, y) in tenths of a radian clockwise from screen-up, 0..62
// (up 0, right 15, down 31, left 47). Two equal points give 0.
int Direction(int px, int py, int x, int y);

// Longitude and latitude of a map point, linear between the map's edge values (single precision).
// A map side of 0 pixels gives the left or top edge value.
float longitudeAt(const MapSettings& map, int x);
float latitudeAt(const MapSettings& map, int y);

} // namespace wl
