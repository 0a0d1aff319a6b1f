/*
 * Places the map in a video picture in one of two ways. A requested size is kept and the map is
 * scaled and centred in it; without one, the picture takes the map's zoomed size, shrunk to the
 * longest side allowed and cut to even sides.
 */
#include "video/video_geometry.h"

#include "replay/zoom.h"

#include <algorithm>
#include <cmath>

namespace wl {
namespace {

constexpr float kLargestZoom = 6.0f;

QSize evenDown(QSize size) {
    // Clearing the lowest bit turns 801 into 800; a side of 1 becomes 0, which videoGeometry()
    // then refuses as empty.
    return QSize(size.width() & ~1, size.height() & ~1);
}

} // namespace

bool isVideoSize(QSize size) {
    const auto fits = [](int side) { return side >= 2 && side <= kLargestVideoSide && side % 2 == 0; };
    return fits(size.width()) && fits(size.height());
}

std::optional<VideoGeometry> videoGeometry(int mapWidth, int mapHeight, float zoom,
                                           std::optional<QSize> requested) {
    if (mapWidth <= 0 || mapHeight <= 0 || !std::isfinite(zoom) || zoom <= 0.0f)
        return std::nullopt;
    if (requested) {
        if (!isVideoSize(*requested))
            return std::nullopt;
        // The tighter side decides: a 1000 x 1000 map in 1920 x 1080 gives min(1.92, 1.08) = 1.08.
        const float fit = std::min(float(requested->width()) / float(mapWidth),
                                   float(requested->height()) / float(mapHeight));
        const float fitted = std::clamp(fit, kMinimumZoom, kLargestZoom);
        const QSize zoomed = zoomedMapSize(mapWidth, mapHeight, fitted);
        if (zoomed.isEmpty())
            return std::nullopt;
        // Negative where the map at the smallest zoom is still larger than the picture; it is then
        // cut at both edges.
        const QPoint topLeft((requested->width() - zoomed.width()) / 2,
                             (requested->height() - zoomed.height()) / 2);
        return VideoGeometry{*requested, fitted, QRect(topLeft, zoomed)};
    }
    QSize zoomed = zoomedMapSize(mapWidth, mapHeight, zoom);
    if (zoomed.width() > kLargestVideoSide || zoomed.height() > kLargestVideoSide) {
        // A zoomed map of 10000 x 5000 is scaled by 0.8192, to about 8192 x 4096.
        zoom *= std::min(float(kLargestVideoSide) / float(zoomed.width()),
                         float(kLargestVideoSide) / float(zoomed.height()));
        zoomed = zoomedMapSize(mapWidth, mapHeight, zoom);
    }
    const QSize size = evenDown(zoomed);
    if (size.isEmpty())
        return std::nullopt;
    return VideoGeometry{size, zoom, QRect(QPoint(0, 0), zoomed)};
}

} // namespace wl
