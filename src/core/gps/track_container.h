#pragma once
// A time-series container made from GPS track files, as the command line and the program's dialog
// make it: the files read, the replay made (track_replay.h), its route data packed into a cabinet.
#include "gps/geo_scale.h"
#include "text/result.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <functional>
#include <optional>

namespace wl {

struct TrackContainerRequest {
    QStringList trackFiles; // any format track_format.h tells by content
    // Empty: each file's format is told by its content. Otherwise a format gpsbabel reads, by its
    // name there ("garmin_fit", "gtrnctr" ...): every file is converted through it.
    QString format;
    QString mapFile; // empty: a plain map is drawn (or tiles are fetched)
    // The map's edges; with a map picture and none given, the picture's own georeference is used.
    std::optional<GeoBounds> bounds;
    // A tile source: an XYZ/TMS URL template with {z}, {x}, {y} (and optionally {s}), or the path of
    // an .mbtiles file. Excludes mapFile.
    QString tiles;
    std::optional<int> tileZoom; // none: chosen so that a tile pixel is about a map pixel
    QString attribution;         // empty: the MBTiles metadata's, or the server's known one
    double stayMetres = 10.0;
    // The wall clock the replay shows, and the zone of input times written without one.
    QTimeZone timeZone = QTimeZone::systemTimeZone();
    // Each track shifted in time so that all start together at the earliest start.
    bool alignStarts = false;
    QString output; // the .txa to write
};

struct TrackContainerMade {
    int layers = 0;
    int nodes = 0;
    QSize mapSize;
    QStringList warnings;
};

// Told as the input files are read (may be called from the thread doing the work): done of total
// bytes. Returning false cancels.
using TrackContainerProgress = std::function<bool(qint64 done, qint64 total)>;

// A file that cannot be read or is refused names itself in the detail; only regular files are read
// (input_file.h), tracks as a stream within one budget of points (track_file_reader.h). The container
// replaces what was at output only once it is complete (createCabinet's rule); nothing is written on
// failure. A cancelled one returns a quiet failure, having written nothing.
Result makeTrackContainer(const TrackContainerRequest& request, TrackContainerMade& made,
                          const TrackContainerProgress& progress = {});

} // namespace wl
