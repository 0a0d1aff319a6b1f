#pragma once
// A time-series container made from GPS track files, as the command line and the program's dialog
// make it: the files read, the replay made (track_replay.h), its route data packed into a cabinet.
#include "gps/geo_scale.h"
#include "text/result.h"

#include <QSize>
#include <QString>
#include <QStringList>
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

// A file that cannot be read or is refused names itself in the detail. The container replaces what
// was at output only once it is complete (createCabinet's rule); nothing is written on failure.
Result makeTrackContainer(const TrackContainerRequest& request, TrackContainerMade& made);

} // namespace wl
