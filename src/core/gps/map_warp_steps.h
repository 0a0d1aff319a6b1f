#pragma once
// The steps of warping a map picture onto a replay's linear map (map_georeference.h), apart so that
// each can be checked alone.
#include "gps/geo_scale.h"
#include "gps/map_georeference.h"
#include "text/result.h"

#include <QImage>
#include <QSize>
#include <array>

namespace wl {

class MapProjection;

// The linear map a picture gives: the longitudes and latitudes its outer edges reach, and a size
// keeping about the picture's resolution (square pixels on the ground at the middle latitude),
// within kLargestLinearMapSide.
struct LinearMapPlan {
    GeoBounds bounds;
    QSize size;
};
Result planLinearMap(const MapGeoreference& reference, const MapProjection& projection, LinearMapPlan& plan);

// The size holding sourcePixels spread over footprintArea (in square degrees) on a linear map of
// bounds, with square pixels on the ground at its middle latitude, shrunk to fit
// kLargestLinearMapSide on either side.
QSize linearMapSize(double sourcePixels, double footprintArea, const GeoBounds& bounds);

// The picture (Format_RGB32) sampled bilinearly at (col, row), pixel centres at whole numbers; the
// last half pixel at each edge repeats the edge pixel; outside, the colour outside.
QRgb sampleBilinear(const QImage& picture, double col, double row, QRgb outside);

// The source pixel (col, row) of projected coordinates (x, y): the world file's affine inverted.
struct WorldFileInverse {
    explicit WorldFileInverse(const std::array<double, 6>& w);
    void apply(double x, double y, double& col, double& row) const;
    std::array<double, 6> w;
    double determinant;
};

} // namespace wl
