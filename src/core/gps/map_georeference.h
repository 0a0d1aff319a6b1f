#pragma once
// Where a map picture lies on the globe, as the picture itself says (GeoTIFF tags, or a world file
// beside it with its projection from a .prj or .aux.xml), and the picture warped onto a replay's map,
// whose pixels are linear in longitude and latitude between its edges.
#include "gps/geo_scale.h"
#include "text/result.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <array>
#include <functional>

namespace wl {

struct MapGeoreference {
    // The projection as PROJ takes it ("EPSG:3857", a WKT, a PROJ string) and as a person reads it
    // ("WGS 84 / Pseudo-Mercator").
    QString crs;
    QString crsName;
    // Pixel to projected coordinates, in a world file's order A, D, B, E, C, F: x = A*col + B*row + C,
    // y = D*col + E*row + F, for the centre of pixel (col, row).
    std::array<double, 6> worldFile{};
    QSize size;     // the picture's pixels
    QString source; // what gave it: the picture (GeoTIFF) or the path of the world file
};

// Fails with msg::kWrongFileFormat and a detail when the picture has no georeference, its world file
// cannot be read, or its projection cannot be told.
Result readMapGeoreference(const QString& picturePath, MapGeoreference& out);

// A picture on a replay's linear map: its edges and its pixels.
struct LinearMap {
    GeoBounds bounds;
    QImage image;
};

// picture (in reference's projection) resampled bilinearly onto the linear map of the area it covers,
// no larger than a replay's map may be. goOn is asked between rows; false ends with a quiet failure.
Result warpToLinearMap(const QImage& picture, const MapGeoreference& reference, LinearMap& out,
                       const std::function<bool()>& goOn = {});

// The linear map's picture as the container keeps it (encoded bytes the import reads back).
Result encodeMapPicture(const QImage& image, QByteArray& bytes);

} // namespace wl
