#pragma once
// The pictures of a replay made from tracks when the user brings none: a plain map of an area with a
// graticule and a scale bar, and a layer's icon.
#include "gps/geo_scale.h"

#include <QImage>
#include <QSize>

namespace wl {

// The plain map's background, the colour of its sea.
constexpr QRgb kPlainMapSea = qRgb(226, 236, 242);

// A light sea-chart-like background of size covering bounds: lines every "round" step of longitude
// and latitude with their degree labels, and a scale bar of a round number of metres in the lower
// left corner.
QImage paintPlainMap(const GeoBounds& bounds, QSize size);

// A 64 x 64 arrow pointing up (the replay turns it to the heading) on white, the transparent colour,
// in a colour of its own for each index.
QImage paintTrackIcon(int index);

} // namespace wl
