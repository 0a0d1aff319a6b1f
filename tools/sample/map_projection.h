#pragma once
// Longitude and latitude to map pixels: linear between the edge values, as the program reads them,
// with the height chosen so that a kilometre is as long across as it is down.
#include "sample_description.h"

#include <QPointF>
#include <QSize>
#include <cmath>
#include <numbers>

namespace sample {

class MapProjection {
public:
    explicit MapProjection(const MapDescription& map) : map_(map) {
        const double midLat = (map.latTop + map.latBottom) / 2 * std::numbers::pi / 180;
        // Metres per degree on the reference ellipsoid near the map's middle latitude.
        const double metresPerLon = 111412.84 * std::cos(midLat) - 93.5 * std::cos(3 * midLat);
        const double metresPerLat = 111132.92 - 559.82 * std::cos(2 * midLat) + 1.175 * std::cos(4 * midLat);
        realWidth_ = (map.lonRight - map.lonLeft) * metresPerLon;
        realHeight_ = (map.latTop - map.latBottom) * metresPerLat;
        size_ =
            QSize(map.widthPixels, static_cast<int>(std::lround(map.widthPixels * realHeight_ / realWidth_)));
    }

    QSize size() const { return size_; }
    double realWidthMetres() const { return realWidth_; }
    double realHeightMetres() const { return realHeight_; }
    double pixelsPerMetre() const { return size_.width() / realWidth_; }

    QPointF toPixel(const GeoPoint& p) const {
        return {(p.lon - map_.lonLeft) / (map_.lonRight - map_.lonLeft) * size_.width(),
                (map_.latTop - p.lat) / (map_.latTop - map_.latBottom) * size_.height()};
    }

private:
    MapDescription map_;
    double realWidth_ = 0;
    double realHeight_ = 0;
    QSize size_;
};

} // namespace sample
