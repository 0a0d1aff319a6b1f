#pragma once
// What the command line and the "GPS から作成" dialog check of a request before any file is read:
// the zone's name and whether a tile source is a file; and how a map picture's own georeference
// reads to a person. (A tile template's form is tile_source.h's, a gpsbabel format name's
// gpsbabel_conversion.h's.)
#include "gps/map_georeference.h"

#include <QString>
#include <QTimeZone>
#include <optional>

namespace wl {

// The zone of an IANA name ("Asia/Tokyo", "UTC") or an offset Qt knows ("UTC+09:00"), spaces around
// it ignored; nullopt for an empty name (which Qt would take as this machine's zone) or one it does
// not know.
std::optional<QTimeZone> timeZoneNamed(const QString& name);

// Whether source names an offline tile file (an .mbtiles path) rather than a server.
bool isMbtilesPath(const QString& source);

// The corners of a georeferenced picture's outer edges in its projection's coordinates (a world
// file places the centres of the pixels): top left, then bottom right.
struct ProjectedCorners {
    double left = 0, top = 0, right = 0, bottom = 0;
};
ProjectedCorners pictureCorners(const MapGeoreference& reference);

} // namespace wl
