#pragma once
// A time-series container made from GPS track files, as the command line and the program's dialog
// make it: the files read, the replay made (track_replay.h), its route data packed into a cabinet.
#include "gps/geo_scale.h"
#include "text/result.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace wl {

struct TrackContainerRequest {
    QStringList trackFiles; // GPX or CSV
    QString mapFile;        // empty: a plain map is drawn
    std::optional<GeoBounds> bounds;
    double stayMetres = 10.0;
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
