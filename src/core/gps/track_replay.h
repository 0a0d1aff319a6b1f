#pragma once
// A replay made from GPS tracks: one layer per track, named after it; its points become nodes on the
// map, projected linearly between the map's edge longitudes and latitudes (as the replay reads them),
// and their times seconds after the layer's first time. Consecutive points closer than the stay
// distance become one node whose arrival and departure are the first and last of their times.
#include "gps/geo_scale.h"
#include "gps/gps_track.h"
#include "model/route_data_writer.h"
#include "text/result.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <QTimeZone>
#include <optional>
#include <vector>

namespace wl {

struct TrackReplayOptions {
    // The map's edges. Required with a map picture; without one, the tracks' extent with a margin.
    std::optional<GeoBounds> bounds;
    // The map picture's encoded bytes (kept as they are); empty: a plain map with a graticule and a
    // scale bar is drawn, plainMapWidth pixels across.
    QByteArray mapPicture;
    int plainMapWidth = 2000;
    double stayMetres = 10.0;
    // The zone whose wall-clock times the replay shows.
    QTimeZone timeZone = QTimeZone::systemTimeZone();
    // Each track shifted in time so that all start together (alignStarts, track_replay_steps.h).
    bool alignStarts = false;
};

struct TrackReplay {
    RouteDataContents contents;
    QStringList warnings; // points left out, tracks thinned
    // What the replay's times cover, to tell why a replay that cannot be opened cannot.
    int timedPoints = 0;           // points on the map with a time
    QDateTime firstTime, lastTime; // the earliest and latest of them
    bool moves = false;            // some layer has more than one node
};

// Fails with msg::kWrongFileFormat for no points, bounds that are not a rectangle on the globe, a
// map picture whose size cannot be read, or times of one track further apart than the stored seconds
// reach (68 years); with msg::kTooManyLayers when there are more tracks than a replay holds. Tracks
// with more points than a replay holds are thinned (their shape kept) with a warning. Whether the
// program can open the result is checkReplayOpens's question (replay_opening_check.h).
Result makeTrackReplay(const std::vector<GpsTrack>& tracks, const TrackReplayOptions& options,
                       TrackReplay& out);

// "LONLEFT,LATTOP,LONRIGHT,LATBOTTOM" in degrees; nullopt when it is not four numbers of a valid
// rectangle.
std::optional<GeoBounds> parseBounds(const QString& text);

} // namespace wl
