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
    // ("WGS 84 / Pseudo-Mercator"). Coordinates are in the order a map shows them: easting (or
    // longitude) first, northing (or latitude) second, whatever axis order the CRS declares.
    QString crs;
    QString crsName;
    // Pixel to projected coordinates, in a world file's order A, D, B, E, C, F: x = A*col + B*row + C,
    // y = D*col + E*row + F, for the centre of pixel (col, row).
    std::array<double, 6> worldFile{};
    QSize size;     // the picture's pixels
    QString source; // what gave it: the picture (GeoTIFF) or the path of the world file
};

// Fails with msg::kWrongFileFormat and a detail when the picture has no georeference, its world file
// cannot be read, or its projection cannot be told (msg::kOpenFailed when a file cannot be opened).
// The detail names the side files at fault but not the picture: callers name it, as they name track
// files. Only regular files are read, each within a size limit.
Result readMapGeoreference(const QString& picturePath, MapGeoreference& out);

// True when the picture's pixels are already linear in longitude and latitude, north up (WGS 84
// degrees, no rotation): it is a replay's map as it is, without resampling.
bool isLinearLonLat(const MapGeoreference& reference);

// The edges of such a picture (its outer pixel edges); invalid bounds when they leave the globe.
GeoBounds linearLonLatBounds(const MapGeoreference& reference);

// A picture on a replay's linear map: its edges and its pixels.
struct LinearMap {
    GeoBounds bounds;
    QImage image;
    // The picture needed no resampling (isLinearLonLat): image is the picture itself, and a caller
    // holding its encoded bytes keeps those unchanged.
    bool unchanged = false;
};

// The widest and tallest linear map made: what the import decodes as a background within its
// allocation limit, as RGB32.
constexpr int kLargestLinearMapSide = 8192;

// The colour of the linear map where the picture does not reach: the plain map's sea.
QRgb linearMapBackground();

// picture (in reference's projection) resampled bilinearly onto the linear map of the area it covers,
// no larger than a replay's map may be. goOn is asked between rows; false ends with a quiet failure.
Result warpToLinearMap(const QImage& picture, const MapGeoreference& reference, LinearMap& out,
                       const std::function<bool()>& goOn = {});

// The linear map's picture as the container keeps it (encoded bytes the import reads back).
Result encodeMapPicture(const QImage& image, QByteArray& bytes);

} // namespace wl
