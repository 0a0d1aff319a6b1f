/*
 * Decides whether a given text is a tile server's template or an MBTiles path, and fills in the
 * URL of a single tile. readTileSource is the way in: a template is checked by building a probe
 * URL with tileUrl, a file by reading its metadata. tileUrl then serves each tile, with the row
 * order readTileSource stored in the source. Attributions for known servers come from a table
 * matched by host name.
 */
#include "tiles/tile_source.h"

#include "text/message_ids.h"
#include "text/string_table.h"
#include "tiles/mbtiles_file.h"

#include <QRegularExpression>
#include <array>

namespace wl {
namespace {

Result unreadable(const QString& given) {
    return Result::failure(msg::kWrongFileFormat,
                           stringText(strings::kTileSourceUnreadable).arg(given) + QLatin1Char('\n'));
}

// Every placeholder is one of ours, each needed one is there once, and the URL with them filled in
// is a URL of a host.
bool isUsablePattern(const QString& pattern) {
    static const QRegularExpression placeholder(QStringLiteral("\\{[^}]*\\}"));
    int z = 0, x = 0, y = 0;
    for (auto it = placeholder.globalMatch(pattern); it.hasNext();) {
        const QString name = it.next().captured();
        if (name == QLatin1String("{z}"))
            ++z;
        else if (name == QLatin1String("{x}"))
            ++x;
        else if (name == QLatin1String("{y}") || name == QLatin1String("{-y}"))
            ++y;
        else if (name != QLatin1String("{s}"))
            return false;
    }
    // {y} and {-y} share one count, so a template holding both is refused. {s} is not counted: it
    // may be absent or repeated.
    if (z != 1 || x != 1 || y != 1)
        return false;
    TileSource probe;
    probe.urlPattern = pattern;
    // Filled in first because the braces would not pass as a URL. At zoom 0 the only row is 0 from
    // either side, so the probe needs no rowsFromSouth.
    const QUrl url = tileUrl(probe, 0, 0, 0);
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

// attribution is a string table id, looked up when a host matches.
struct KnownHost {
    const char* host; // the host itself or a domain its subdomains belong to
    int attribution;
};

constexpr std::array kKnownHosts{
    KnownHost{"tile.openstreetmap.org", strings::kTileAttributionOsm},
    KnownHost{"tile.opentopomap.org", strings::kTileAttributionOpenTopo},
    KnownHost{"cyberjapandata.gsi.go.jp", strings::kTileAttributionGsi},
};

} // namespace

bool isTileServerAddress(const QString& given) {
    return given.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           given.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

bool isTileUrlTemplate(const QString& given) {
    return isTileServerAddress(given) && isUsablePattern(given);
}

// out is assigned only on success. A template keeps the default zoom range, while a file's
// metadata sets its own.
Result readTileSource(const QString& given, TileSource& out) {
    TileSource source;
    source.given = given;
    if (isTileServerAddress(given)) {
        if (!isUsablePattern(given))
            return unreadable(given);
        source.kind = TileSource::Kind::Url;
        source.urlPattern = given;
        source.rowsFromSouth = given.contains(QLatin1String("{-y}"));
        // The host is taken from a filled-in URL because {s} may stand in it:
        // {s}.tile.opentopomap.org becomes a.tile.opentopomap.org, which the table knows by its
        // domain.
        source.attribution = knownTileAttribution(tileUrl(source, 0, 0, 0).host());
        out = source;
        return Result::success();
    }
    // Another scheme ("ftp://", "file://") is no file name either.
    if (given.isEmpty() || given.contains(QLatin1String("://")))
        return unreadable(given);
    source.kind = TileSource::Kind::MbTiles;
    source.path = given;
    MbTilesMetadata metadata;
    if (Result read = readMbTilesMetadata(given, metadata); !read)
        return read;
    source.minZoom = metadata.minZoom;
    source.maxZoom = metadata.maxZoom;
    source.attribution = metadata.attribution;
    out = source;
    return Result::success();
}

QUrl tileUrl(const TileSource& source, int zoom, int column, int row) {
    static constexpr std::array<char, 3> kSubdomains{'a', 'b', 'c'};
    // Counting from the south mirrors the row: at zoom 3 there are 8 rows, so row 2 becomes 8 - 1
    // - 2 = 5.
    const int rowAsWritten = source.rowsFromSouth ? (1 << zoom) - 1 - row : row;
    QString text = source.urlPattern;
    // The subdomain follows from column and row alone: 5 and 3 give 8 % 3 = 2, so c. Both must not
    // be negative, or the index would leave the array.
    text.replace(QLatin1String("{z}"), QString::number(zoom))
        .replace(QLatin1String("{x}"), QString::number(column))
        .replace(QLatin1String("{-y}"), QString::number(rowAsWritten))
        .replace(QLatin1String("{y}"), QString::number(rowAsWritten))
        .replace(QLatin1String("{s}"), QString(QLatin1Char(kSubdomains[(column + row) % 3])));
    // StrictMode makes a malformed URL invalid instead of repairing it, which isUsablePattern
    // relies on.
    return QUrl(text, QUrl::StrictMode);
}

QString knownTileAttribution(const QString& host) {
    const QString name = host.toLower();
    for (const KnownHost& known : kKnownHosts) {
        const QLatin1String domain(known.host);
        // The dot keeps a name that merely ends in the same letters from matching:
        // a.tile.opentopomap.org does, mytile.opentopomap.org does not.
        if (name == domain || name.endsWith(QLatin1Char('.') + domain))
            return stringText(known.attribution);
    }
    return {};
}

} // namespace wl
