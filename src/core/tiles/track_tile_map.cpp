/*
 * Turns a container request that names a tile source into a finished map by way of readTileSource
 * and makeTileMap, and hands its picture and edges to the replay's options.
 */
#include "tiles/track_tile_map.h"

#include "gps/track_replay_steps.h"
#include "tiles/tile_map.h"

namespace wl {

Result addTileMap(const TrackContainerRequest& request, const std::vector<GpsTrack>& tracks,
                  TrackReplayOptions& options, const TrackContainerProgress& progress) {
    if (request.tiles.isEmpty())
        return Result::success();
    TileMapRequest tiles;
    tiles.extent = request.bounds ? *request.bounds : trackExtent(tracks);
    // No points: the replay refuses them with its own message.
    if (!tiles.extent.isValid())
        return Result::success();
    if (Result source = readTileSource(request.tiles, tiles.source); !source)
        return source;
    tiles.zoom = request.tileZoom;
    tiles.attribution = request.attribution;
    TileFetchOptions fetching;
    fetching.progress = progress;
    TileMap map;
    if (Result made = makeTileMap(tiles, fetching, map); !made)
        return made;
    // Set together and only after success: the edges are those of the finished picture, not the
    // extent asked for, so points land where the picture shows them.
    options.bounds = map.bounds;
    options.mapPicture = map.picture;
    return Result::success();
}

} // namespace wl
