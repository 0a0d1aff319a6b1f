#pragma once
// Where tiles come from: an XYZ URL template or an MBTiles file.
//
// A template is an http or https URL with {z}, {x} and {y} in it, the tile's zoom, column and row
// with rows counted from the north as most servers count them; {-y} in place of {y} counts rows from
// the south (TMS order); {s} takes one of the subdomains a, b, c (the same one for a tile every time,
// so that the cache finds it again). Anything else is the path of an .mbtiles file.
#include "text/result.h"
#include "tiles/tile_grid.h"

#include <QString>
#include <QUrl>

namespace wl {

struct TileSource {
    enum class Kind { Url, MbTiles };
    Kind kind = Kind::Url;
    QString given;      // as the user wrote it
    QString urlPattern; // Url: the template
    bool rowsFromSouth = false;
    QString path; // MbTiles: the file
    int minZoom = 0, maxZoom = kMaxTileZoom;
    // The MBTiles metadata's, or the known one of the server's host; empty when neither says.
    QString attribution;
};

// Whether given is a web address (http or https): a tile server's template rather than a file.
bool isTileServerAddress(const QString& given);

// Whether given is a template readTileSource takes: an http/https URL with each placeholder needed
// there once and no other.
bool isTileUrlTemplate(const QString& given);

// Fails with msg::kWrongFileFormat for a URL that is not http/https or lacks a placeholder or holds
// an unknown one; an MBTiles file is opened and its metadata read (mbtiles_file.h).
Result readTileSource(const QString& given, TileSource& out);

// The URL of the tile at zoom, column and row (rows from the north; column within the world).
QUrl tileUrl(const TileSource& source, int zoom, int column, int row);

// The attribution a few well-known tile hosts ask for, by host name; empty for any other host.
QString knownTileAttribution(const QString& host);

} // namespace wl
