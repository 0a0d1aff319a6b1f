#pragma once
// Draws the background map of the sample: sea, land, islands, roads, graticule, place names, a scale
// bar and a north arrow.
#include "map_projection.h"

#include <QImage>

namespace sample {

QImage paintMap(const MapDescription& map, const MapProjection& projection);

} // namespace sample
