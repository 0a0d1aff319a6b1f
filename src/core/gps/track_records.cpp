/*
 * Turns planned nodes, names and the map plan into the records a replay stores. layerTimes() comes
 * first for a layer: it picks the base time and expresses the nodes' times as whole seconds after
 * it. Its base then goes into layerRecord() as an OLE date, and its entries go one by one into
 * nodeRecord(). Times that cannot be stored are reported in the result, and the caller decides
 * what to do about them.
 */
#include "gps/track_replay_steps.h"
#include "text/cp932.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wl {
namespace {

constexpr int kIconDrawSize = 24;
constexpr double kMillisecondsPerDay = 86400.0 * 1000.0;

} // namespace

LayerTimes layerTimes(const std::vector<PlannedNode>& nodes, const QTimeZone& zone,
                      const QDateTime& fallbackStart) {
    LayerTimes times;
    times.nodes.resize(nodes.size());
    // The base is the first timed node, not the first node, so a track whose recorder found the
    // time late still gets a base from its own data.
    const auto firstTimed =
        std::find_if(nodes.begin(), nodes.end(), [](const PlannedNode& n) { return n.arrival.isValid(); });
    times.hasTimes = firstTimed != nodes.end();
    times.base = (times.hasTimes ? firstTimed->arrival : fallbackStart).toTimeZone(zone);
    if (!times.hasTimes)
        return times;
    // Offsets count from the original time; the zone changes only how the base reads on the clock.
    const QDateTime& first = firstTimed->arrival;
    qint64 latest = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const PlannedNode& n = nodes[i];
        if (!n.arrival.isValid())
            continue;
        const qint64 arrival = first.secsTo(n.arrival);
        // In a merged stay whose clock ran backwards the departure can lie before the arrival; the
        // stay then lasts zero seconds.
        const qint64 departure = std::max(arrival, first.secsTo(n.departure));
        // Offsets are stored as 32-bit seconds, about 68 years. Only the first node beyond that is
        // noted, which is enough for the caller to refuse the track.
        if (departure > std::numeric_limits<int32_t>::max()) {
            if (!times.farFirst.isValid()) {
                times.farFirst = first;
                times.farLast = n.departure;
            }
            continue;
        }
        if (i == 0) {
            // The first node carries 0 (its row has no times), but the next may not leave before it.
            latest = std::max<qint64>(0, departure);
            continue;
        }
        // Stored times must not decrease. After a stay from 30 to 60 seconds, a node at 45 is
        // counted and keeps no time, while one at exactly 60 is accepted. latest stays at 60, so
        // later nodes are still judged against the last good time.
        if (arrival < latest) {
            ++times.backwards;
            continue;
        }
        times.nodes[i] = NodeTimes{static_cast<int32_t>(arrival), static_cast<int32_t>(departure)};
        latest = departure;
    }
    return times;
}

double oleDate(const QDateTime& wallClock) {
    // Days since 30 December 1899, with the time of day as the fraction: 1 January 1900 at 06:00
    // is 2.25.
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), QTimeZone::utc());
    // The wall-clock reading as if it were UTC: OLE dates have no zone.
    const QDateTime naive(wallClock.date(), wallClock.time(), QTimeZone::utc());
    return static_cast<double>(epoch.msecsTo(naive)) / kMillisecondsPerDay;
}

// distinguishTrackNames() compares names by these same bytes, so a change to the clipping here
// also changes which names count as equal.
QByteArray layerNameBytes(const QString& name) {
    return clipCp932(toCp932Lossy(name), kLayerNameBytes);
}

LayerRecord layerRecord(const QString& name, const QDateTime& start, QSize iconSize, int iconBytes) {
    LayerRecord layer{};
    layer.frameCount = 1;
    layer.shown = 1;
    layer.baseTime = TimeValue{oleDate(start), 0};
    storeCp932Field(layer.name, sizeof layer.name, layerNameBytes(name));
    layer.rotateWithHeading = 1;
    layer.transparentColor = 0xFFFFFF;
    // Has to be the size of the encoded icon stored for this same layer, not of its pixels.
    layer.iconDataSize = iconBytes;
    layer.imageWidth = static_cast<uint16_t>(iconSize.width());
    layer.imageHeight = static_cast<uint16_t>(iconSize.height());
    layer.drawWidth = kIconDrawSize;
    layer.drawHeight = kIconDrawSize;
    return layer;
}

NodeRecord nodeRecord(int layer, const PlannedNode& node, const NodeTimes& times) {
    NodeRecord record{};
    record.layer = static_cast<uint16_t>(layer);
    record.slip = -1;
    record.x = node.x;
    record.y = node.y;
    record.arrivalSeconds = times.arrival;
    record.departureSeconds = times.departure;
    return record;
}

MapSettings mapSettings(const MapPlan& plan) {
    MapSettings map{};
    map.zoom = 1.0f;
    map.fitToWindow = 1;
    map.hasBackground = 1;
    map.backgroundDataSize = static_cast<int32_t>(plan.picture.size());
    map.mapWidth = plan.size.width();
    map.mapHeight = plan.size.height();
    map.mapRealWidth = static_cast<int32_t>(std::lround(plan.bounds.widthMetres()));
    map.mapRealHeight = static_cast<int32_t>(std::lround(plan.bounds.heightMetres()));
    // A float near 139 degrees resolves only about 0.000015 degrees, so nodes are projected from
    // the plan's doubles and not from these values.
    map.lonLeft = static_cast<float>(plan.bounds.lonLeft);
    map.lonRight = static_cast<float>(plan.bounds.lonRight);
    map.latTop = static_cast<float>(plan.bounds.latTop);
    map.latBottom = static_cast<float>(plan.bounds.latBottom);
    return map;
}

} // namespace wl
