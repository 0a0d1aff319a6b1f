#pragma once
// The georeference a GeoTIFF's tags give: ModelTiepoint with ModelPixelScale, or
// ModelTransformation, turned into world-file numbers (the centres of the pixels, whether the file
// says PixelIsArea or PixelIsPoint), and its CRS as EPSG code or, for a projection defined in the
// keys themselves, as a PROJ string. Read by libtiff within a memory limit, tags only: no pixel is
// decoded here.
#include "text/result.h"

#include <QString>
#include <array>

class QIODevice;

namespace wl {

struct GeoTiffTags {
    bool hasTransform = false;         // false: not a TIFF, or one without a georeference
    std::array<double, 6> worldFile{}; // A D B E C F, as a world file gives them
    QString crs;                       // empty: the keys name none (a .prj may)
};

// device is read from its start. Not a TIFF, or a TIFF without georeferencing tags: success with
// hasTransform false. A TIFF libtiff refuses, or tags that are not numbers of a georeference: refused
// (msg::kWrongFileFormat) with the reason.
Result readGeoTiffTags(QIODevice& device, GeoTiffTags& tags);

} // namespace wl
