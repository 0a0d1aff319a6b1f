#pragma once
// The steps makeTrackReplay takes, each on its own so that each can be checked on its own: the map's
// plan (edges, size, picture), the points projected onto it, stays merged, lines thinned to what a
// replay holds, the times of a layer, and the records.
#include "gps/geo_scale.h"
#include "gps/gps_track.h"
#include "gps/track_replay.h"
#include "model/records.h"
#include "text/result.h"

#include <QByteArray>
#include <QDateTime>
#include <QSize>
#include <QStringList>
#include <QTimeZone>
#include <cstdint>
#include <vector>

namespace wl {

// The map a replay is drawn on: its edges, its size in pixels and its encoded picture (the user's,
// or the plain map drawn for the edges).
struct MapPlan {
    GeoBounds bounds;
    QSize size;
    QByteArray picture;
};

// The tracks' extent widened by a twentieth on each side (and to at least about 500 m). Longitudes
// take the shorter way round: tracks that cross ±180 get an extent across it (lonRight past 180).
GeoBounds trackExtent(const std::vector<GpsTrack>& tracks);

// The size of a plain map of bounds, width pixels across (at least 200), its height in proportion
// to the metres the bounds cover (at least 100 pixels, at most 8 times the width).
QSize plainMapSize(const GeoBounds& bounds, int width);

// The edges (options.bounds or the tracks' extent), the size and the picture. Fails with
// msg::kWrongFileFormat for edges that are not a rectangle on the globe or a picture whose size
// cannot be read, msg::kMemoryFailed when the plain map cannot be drawn.
Result planMap(const std::vector<GpsTrack>& tracks, const TrackReplayOptions& options, MapPlan& plan);

// A node in the making: where it is (metres east and south of the map's top left corner, and
// pixels) and when.
struct PlannedNode {
    double xm = 0, ym = 0;
    int x = 0, y = 0;
    QDateTime arrival, departure; // invalid: no time
};

// One point on the map, projected linearly between the map's edges: x counts from 0 at the left
// edge to width - 1 at the right one, y likewise from the top.
PlannedNode projectPoint(const TrackPoint& point, const MapPlan& plan);

// The track's points on the map; points outside it are left out and counted in outside.
std::vector<PlannedNode> projectTrack(const GpsTrack& track, const MapPlan& plan, int& outside);

// Consecutive points closer than stayMetres to the stay's first point are one node: its arrival is
// the first time among them, its departure the last.
std::vector<PlannedNode> mergeStays(std::vector<PlannedNode> nodes, double stayMetres);

// With more nodes than maxNodes, the lines are simplified (Ramer-Douglas-Peucker, the tolerance
// doubled from 1 m until they fit) and a warning says so; msg::kTooManyNodes when even that fails.
Result thinToFit(std::vector<std::vector<PlannedNode>>& layers, std::size_t maxNodes, QStringList& warnings);

// Each layer with a time shifted so that its first time (the first of its nodes that has one, where
// the layer starts in the replay) falls on the earliest first time of all layers: the shift is the
// difference of the two rounded to whole seconds (half a second away from the earliest), so that the
// layer's own times keep their fractions. Layers without any time are left as they are.
void alignStarts(std::vector<std::vector<PlannedNode>>& layers);

// The earliest time of all layers; invalid when no node has one.
QDateTime earliestTime(const std::vector<std::vector<PlannedNode>>& layers);

// The stored times of one node: seconds after the layer's base time. Untimed nodes, and the first,
// carry 0 (the list times them by distance when the container is read).
struct NodeTimes {
    int32_t arrival = 0;
    int32_t departure = 0;
    bool operator==(const NodeTimes&) const = default;
};

struct LayerTimes {
    QDateTime base;        // the first time, as the wall clock of the replay's zone shows it
    bool hasTimes = false; // false: base is the fallback start, the layer never moves in time
    std::vector<NodeTimes> nodes;
    int backwards = 0;           // times before the one above, stored as untimed
    QDateTime farFirst, farLast; // set when a time lies past what the seconds field holds
};

// The times of a layer's nodes in zone; a layer without any time starts at fallbackStart.
LayerTimes layerTimes(const std::vector<PlannedNode>& nodes, const QTimeZone& zone,
                      const QDateTime& fallbackStart);

// The OLE date of a wall-clock reading (its zone ignored: OLE dates have none).
double oleDate(const QDateTime& wallClock);

// The layer name of a track's name: characters CP932 cannot hold become '?', cut at a character
// boundary to what the name entry holds (100 bytes).
QByteArray layerNameBytes(const QString& name);

// The layer record of a track drawn with an icon of iconWidth x iconHeight, iconBytes long.
LayerRecord layerRecord(const QString& name, const QDateTime& start, QSize iconSize, int iconBytes);

NodeRecord nodeRecord(int layer, const PlannedNode& node, const NodeTimes& times);

// The map block of plan, with a background of backgroundBytes.
MapSettings mapSettings(const MapPlan& plan);

} // namespace wl
