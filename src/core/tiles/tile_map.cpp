/*
 * Builds one map picture from tiles: it lists the tiles an extent needs, gathers them into a
 * mosaic, warps that, draws the attribution into it and encodes the result. Extent, attribution,
 * zoom and tile count are checked before the first tile is asked for. A server and an MBTiles file
 * have a function each, and both feed the same TileMosaic. The first failure ends the run and is
 * returned as it came.
 */
#include "tiles/tile_map.h"

#include "gps/map_georeference.h"
#include "text/message_ids.h"
#include "text/string_table.h"
#include "tiles/map_attribution.h"
#include "tiles/mbtiles_file.h"
#include "tiles/tile_mosaic.h"
#include "tiles/web_mercator.h"

#include <cmath>
#include <vector>

namespace wl {
namespace {

// Keeps the unwrapped column because the mosaic needs it to draw the tile in its place;
// wrappedColumn is applied only where a tile is asked for.
struct TilePlace {
    int column; // unwrapped: past the east edge across the antimeridian
    int row;
};

// Row by row from the north-west, as the picture is read.
std::vector<TilePlace> tilesOf(const TileView& view) {
    std::vector<TilePlace> places;
    places.reserve(static_cast<std::size_t>(view.tileCount()));
    for (int row = view.firstRow(); row <= view.lastRow(); ++row)
        for (int column = view.firstColumn(); column <= view.lastColumn(); ++column)
            places.push_back({column, row});
    return places;
}

Result refuse(int messageId, const QString& detail) {
    return Result::failure(messageId, detail + QLatin1Char('\n'));
}

// Mercator's y grows without limit towards the poles, so latitudes past the square world's edge
// are turned away before tileViewOf works with them.
Result checkExtent(const GeoBounds& extent) {
    for (const double lat : {extent.latTop, extent.latBottom})
        if (std::abs(lat) > kMercatorMaxLatitude)
            return refuse(msg::kWrongFileFormat,
                          stringText(strings::kTileBeyondMercator).arg(lat, 0, 'f', 4));
    return Result::success();
}

// Asks for wrapped columns but places unwrapped ones: at zoom 3 column 8 is fetched as column 0
// and still drawn east of column 7. urls and places share their indexes, which is how a received
// tile finds its place.
Result fetchFromServer(const TileSource& source, const std::vector<TilePlace>& places, int zoom,
                       TileMosaic& mosaic, const TileFetchOptions& options) {
    std::vector<QUrl> urls;
    urls.reserve(places.size());
    for (const TilePlace& place : places)
        urls.push_back(tileUrl(source, zoom, wrappedColumn(place.column, zoom), place.row));
    // A copy, since received is replaced by the mosaic's own; one set by the caller is not called.
    // The lambda holds references to this function's locals, which live until fetchTiles returns.
    TileFetchOptions fetching = options;
    fetching.received = [&](std::size_t index, const QByteArray& bytes) {
        return mosaic.place(places[index].column, places[index].row, bytes, urls[index].toDisplayString());
    };
    return fetchTiles(urls, fetching);
}

// The file's counterpart of fetchFromServer, one tile after another in the order of places.
Result readFromFile(const TileSource& source, const std::vector<TilePlace>& places, int zoom,
                    TileMosaic& mosaic, const TileFetchOptions& options) {
    MbTilesFile file;
    if (Result opened = file.open(source.path); !opened)
        return opened;
    const qint64 total = qint64(places.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        // Asked before each tile with the number already placed: 40 tiles report 0 to 39 here, and
        // makeTileMap reports 40 of 40 during the warp.
        if (options.progress && !options.progress(qint64(i), total))
            return Result::quietFailure();
        const int column = wrappedColumn(places[i].column, zoom);
        QByteArray bytes;
        if (Result read = file.readTile(zoom, column, places[i].row, bytes); !read)
            return read;
        const QString name = stringText(strings::kTileMissing).arg(zoom).arg(column).arg(places[i].row);
        // A successful read with no bytes counts as a missing tile and ends the map rather than
        // leaving a white gap in it.
        if (bytes.isEmpty())
            return refuse(msg::kWrongFileFormat, source.path + QLatin1Char('\n') + name);
        if (Result placed =
                mosaic.place(places[i].column, places[i].row, bytes, source.path + QLatin1Char(' ') + name);
            !placed)
            return placed;
    }
    return Result::success();
}

} // namespace

Result checkTileZoom(const TileSource& source, int zoom) {
    if (zoom >= source.minZoom && zoom <= source.maxZoom)
        return Result::success();
    return refuse(msg::kWrongFileFormat,
                  stringText(strings::kTileZoomOutOfRange).arg(zoom).arg(source.minZoom).arg(source.maxZoom));
}

// A zoom asked for outright is returned unclamped, so makeTileMap still has to pass the result
// through checkTileZoom; a chosen one is already within the source's range.
int tileMapZoom(const TileMapRequest& request) {
    return request.zoom ? *request.zoom
                        : chooseTileZoom(request.extent, 256, kTileMapTargetPixels, request.source.minZoom,
                                         request.source.maxZoom);
}

Result makeTileMap(const TileMapRequest& request, const TileFetchOptions& options, TileMap& out) {
    if (Result extent = checkExtent(request.extent); !extent)
        return extent;
    // The request's own text wins over the source's. With neither there is no map, because the
    // attribution is drawn into the picture.
    const QString attribution =
        request.attribution.isEmpty() ? request.source.attribution : request.attribution;
    if (attribution.isEmpty())
        return refuse(msg::kWrongFileFormat,
                      stringText(strings::kTileAttributionUnknown).arg(request.source.given));
    const int zoom = tileMapZoom(request);
    if (Result inRange = checkTileZoom(request.source, zoom); !inRange)
        return inRange;
    // Which tiles do not depend on their pixels: a 512-pixel tile covers what a 256-pixel one does.
    const std::vector<TilePlace> places = tilesOf(tileViewOf(request.extent, zoom, 256));
    if (qint64(places.size()) > kTileBudget)
        return refuse(
            msg::kSizeTooLarge,
            stringText(strings::kTileBudgetExceeded).arg(qint64(places.size())).arg(zoom).arg(kTileBudget));
    TileMosaic mosaic(request.extent, zoom, request.source.given);
    // Both ways fill the mosaic through place, which fixes the view's tile size at the first tile.
    // mosaic.view() and mosaic.image() are therefore read only after this has succeeded.
    const Result gathered = request.source.kind == TileSource::Kind::MbTiles
                                ? readFromFile(request.source, places, zoom, mosaic, options)
                                : fetchFromServer(request.source, places, zoom, mosaic, options);
    if (!gathered)
        return gathered;
    const qint64 total = qint64(places.size());
    MapGeoreference reference = mercatorReference(mosaic.view());
    reference.source = request.source.given;
    LinearMap linear;
    if (Result warped = warpToLinearMap(mosaic.image(), reference, linear,
                                        [&] { return !options.progress || options.progress(total, total); });
        !warped)
        return warped;
    // Drawn after the warp, so that the text is not distorted, and before encoding, so that it is
    // part of the picture.
    drawMapAttribution(linear.image, attribution);
    TileMap map;
    if (Result encoded = encodeMapPicture(linear.image, map.picture); !encoded)
        return encoded;
    map.bounds = linear.bounds;
    map.size = linear.image.size();
    map.zoom = zoom;
    map.tiles = total;
    map.attribution = attribution;
    // Assigned only at the end: a failure or a cancel leaves the caller's out as it was.
    out = std::move(map);
    return Result::success();
}

} // namespace wl
