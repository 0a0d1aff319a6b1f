#pragma once
// The tile map of a container made from tracks: with a tile source in the request, the map of the
// tracks' extent (or the bounds asked for) made from its tiles becomes the replay's map picture and
// edges.
#include "gps/gps_track.h"
#include "gps/track_container.h"
#include "gps/track_replay.h"
#include "text/result.h"

#include <vector>

namespace wl {

// Nothing to do without request.tiles. Progress counts tiles; false cancels (a quiet failure).
// Refusals name the tile at fault (its URL, or the MBTiles file and its place) or the source.
Result addTileMap(const TrackContainerRequest& request, const std::vector<GpsTrack>& tracks,
                  TrackReplayOptions& options, const TrackContainerProgress& progress);

} // namespace wl
