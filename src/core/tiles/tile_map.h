#pragma once
// A replay's map made from tiles: the tiles covering an extent at a zoom, fetched (tile_fetcher.h) or
// read from an MBTiles file, stitched into one Web Mercator picture, warped onto the replay's map
// (linear in longitude and latitude) and signed with the source's attribution.
#include "gps/geo_scale.h"
#include "text/result.h"
#include "tiles/tile_fetcher.h"
#include "tiles/tile_source.h"

#include <QByteArray>
#include <QSize>
#include <optional>

namespace wl {

// The most tiles one map may take: a map of about 8000 pixels square of 256-pixel tiles, as large as
// a map picture may be, while a zoom chosen for the extent needs some tens. It keeps one map's load on
// a tile server modest; more is refused before anything is fetched.
inline constexpr qint64 kTileBudget = 1000;
// The pixels a chosen zoom gives the longer side of the extent: as many as a plain map is wide, so a
// tile pixel is about a map pixel.
inline constexpr int kTileMapTargetPixels = 2000;

struct TileMapRequest {
    TileSource source; // readTileSource's
    GeoBounds extent;  // what the map must show
    std::optional<int> zoom;
    QString attribution; // empty: the source's own
};

struct TileMap {
    GeoBounds bounds;   // the edges of the map picture
    QByteArray picture; // encoded as a container keeps it
    QSize size;
    int zoom = 0;
    qint64 tiles = 0;
    QString attribution;
};

// msg::kWrongFileFormat when zoom lies outside the source's zooms.
Result checkTileZoom(const TileSource& source, int zoom);

// The zoom request asks for, or the one that makes a tile pixel about a map pixel, within the
// source's zooms.
int tileMapZoom(const TileMapRequest& request);

// Refuses, before fetching anything, an extent beyond the latitudes tile maps reach, an unknown
// attribution, a zoom out of the source's range and more tiles than kTileBudget (msg::kSizeTooLarge
// saying how many); then any tile that fails, with its URL or place. Progress (options.progress)
// counts tiles; a cancel ends with a quiet failure.
Result makeTileMap(const TileMapRequest& request, const TileFetchOptions& options, TileMap& out);

} // namespace wl
