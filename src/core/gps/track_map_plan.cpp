/*
 * Settles the map a replay is drawn on and places track points on it. planMap() runs first: it
 * takes the given bounds or those trackExtent() finds around the points, then either the user's
 * picture or a plain map painted to fit. projectTrack() then turns points into nodes against that
 * finished plan, since both the pixel and the metre positions depend on its bounds and size.
 */
#include "gps/track_pictures.h"
#include "gps/track_replay_steps.h"
#include "imaging/picture_decoder.h"
#include "imaging/png_writer.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QBuffer>
#include <algorithm>
#include <cmath>
#include <utility>

namespace wl {
namespace {

// The narrowest run of longitudes holding every one of lons (sorted, not empty), west to east; east
// lies past 180 when the run crosses the antimeridian. It is what remains of the circle once its
// widest gap between neighbouring points is taken away.
std::pair<double, double> narrowestLongitudes(const std::vector<double>& lons) {
    // For -179, 170 and 178 the gap across ±180 is 3 and the widest is the 349 between -179 and
    // 170, so the run is 170 to 181.
    double widestGap = lons.front() + 360 - lons.back(); // the gap across ±180
    std::size_t after = 0;
    for (std::size_t i = 1; i < lons.size(); ++i)
        if (lons[i] - lons[i - 1] > widestGap) {
            widestGap = lons[i] - lons[i - 1];
            after = i;
        }
    // Zero means no inner gap was wider than the one across ±180, so the sorted ends already are
    // the run.
    if (after == 0)
        return {lons.front(), lons.back()};
    return {lons[after], lons[after - 1] + 360};
}

Result refuse(int detailId) {
    return Result::failure(msg::kWrongFileFormat, stringText(detailId) + QLatin1Char('\n'));
}

} // namespace

GeoBounds trackExtent(const std::vector<GpsTrack>& tracks) {
    std::vector<double> lons;
    double latBottom = 90, latTop = -90;
    for (const GpsTrack& track : tracks)
        for (const TrackPoint& p : track.points) {
            lons.push_back(p.lon);
            latBottom = std::min(latBottom, p.lat);
            latTop = std::max(latTop, p.lat);
        }
    if (lons.empty())
        return GeoBounds{};
    std::sort(lons.begin(), lons.end());
    const auto [west, east] = narrowestLongitudes(lons);
    // A twentieth of the span on each side, but at least 0.005 degrees, so that a single point or
    // a straight north-south track still gets an area with some width.
    const double lonMargin = std::max((east - west) / 20, 0.005);
    const double latMargin = std::max((latTop - latBottom) / 20, 0.005);
    GeoBounds b{west - lonMargin, std::min(90.0, latTop + latMargin), east + lonMargin,
                std::max(-90.0, latBottom - latMargin)};
    // The margins can push a nearly full circle past 360 degrees, where one longitude would have
    // two places on the map.
    if (b.lonRight - b.lonLeft > 360) {
        b.lonLeft = -180;
        b.lonRight = 180;
    } else if (b.lonLeft < -180) {
        // Both edges move together, which keeps the width: -180.003 to -179.985 becomes 179.997 to
        // 180.015, so only the right edge may lie past 180.
        b.lonLeft += 360;
        b.lonRight += 360;
    }
    return b;
}

QSize plainMapSize(const GeoBounds& bounds, int width) {
    width = std::max(200, width);
    const double height = width * bounds.heightMetres() / bounds.widthMetres();
    // The height follows the area's proportions in metres. The clamp keeps a very flat or very
    // tall area paintable; the two axes then differ in scale, which projectPoint() allows for by
    // scaling each on its own.
    return QSize(width, std::clamp(static_cast<int>(std::lround(height)), 100, 8 * width));
}

Result planMap(const std::vector<GpsTrack>& tracks, const TrackReplayOptions& options, MapPlan& plan) {
    plan.bounds = options.bounds ? *options.bounds : trackExtent(tracks);
    if (!plan.bounds.isValid())
        return refuse(strings::kDetailMapBoundsInvalid);
    if (!options.mapPicture.isEmpty()) {
        // Sized from its header only, as every picture from outside is before it is decoded.
        plan.size = readPictureHeader(options.mapPicture).size;
        if (!plan.size.isValid() || plan.size.isEmpty())
            return refuse(strings::kDetailMapPictureUnreadable);
        // The picture's bytes are kept as they came; only its size is needed to place the nodes.
        plan.picture = options.mapPicture;
        return Result::success();
    }
    plan.size = plainMapSize(plan.bounds, options.plainMapWidth);
    plan.picture.clear();
    QBuffer buffer(&plan.picture);
    buffer.open(QIODevice::WriteOnly);
    if (!writeFastPng(paintPlainMap(plan.bounds, plan.size), buffer) || plan.picture.isEmpty())
        return Result::failure(msg::kMemoryFailed, {}, MessageIcon::Error);
    return Result::success();
}

PlannedNode projectPoint(const TrackPoint& point, const MapPlan& plan) {
    const GeoBounds& b = plan.bounds;
    const double middle = b.middleLatitude();
    const double lon = b.continuousLongitude(point.lon);
    PlannedNode node;
    // Metres from the top left corner, with one scale for the whole map taken at its middle
    // latitude. They stay unrounded, because merging and thinning measure distances with them and
    // not with pixels.
    node.xm = (lon - b.lonLeft) * metresPerDegreeLongitude(middle);
    node.ym = (b.latTop - point.lat) * metresPerDegreeLatitude(middle);
    const double fx = (lon - b.lonLeft) / (b.lonRight - b.lonLeft);
    const double fy = (b.latTop - point.lat) / (b.latTop - b.latBottom);
    const int width = plan.size.width(), height = plan.size.height();
    // A point on the right edge has fx = 1, which on a map 800 wide rounds to 800; the clamp
    // brings it to 799, the last column.
    node.x = std::clamp(static_cast<int>(std::lround(fx * width)), 0, width - 1);
    node.y = std::clamp(static_cast<int>(std::lround(fy * height)), 0, height - 1);
    node.arrival = node.departure = point.time;
    return node;
}

// outside is added to, not reset, so one counter can serve several tracks. A dropped point leaves
// no gap: its neighbours follow each other in the result.
std::vector<PlannedNode> projectTrack(const GpsTrack& track, const MapPlan& plan, int& outside) {
    std::vector<PlannedNode> nodes;
    nodes.reserve(track.points.size());
    for (const TrackPoint& p : track.points) {
        if (plan.bounds.contains(p.lat, p.lon))
            nodes.push_back(projectPoint(p, plan));
        else
            ++outside;
    }
    return nodes;
}

} // namespace wl
