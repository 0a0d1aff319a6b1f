#pragma once
// Longitude and latitude to map pixels: linear between the edge values, as the program reads them,
// with the height chosen so that a kilometre is as long across as it is down.
#include "gps/geo_scale.h"
#include "sample_description.h"

#include <QPointF>
#include <QSize>
#include <cmath>

namespace sample {

class MapProjection {
public:
    explicit MapProjection(const MapDescription& map) : map_(map) {
        const wl::GeoBounds bounds{map.lonLeft, map.latTop, map.lonRight, map.latBottom};
        realWidth_ = bounds.widthMetres();
        realHeight_ = bounds.heightMetres();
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
