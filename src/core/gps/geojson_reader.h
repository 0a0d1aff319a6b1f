#pragma once
// The GeoJSON reader: a FeatureCollection, one Feature or a bare geometry. LineString and
// MultiLineString features (its lines joined) give one track each, named by the feature's
// properties "name" or "title"; positions are [lon, lat] or [lon, lat, ele]. Times come from a
// "coordTimes" or "times" property (or "times" of "coordinateProperties") when there is one: for a
// MultiLineString an array per line or one array for all its positions, ISO 8601 texts kept as UTC
// instants (one without a zone taken as UTC; null or "" for a point without time); a feature
// without times is an untimed track. Points and polygons are skipped.
#include "gps/track_file_reader.h"

namespace wl {

// JSON has no stream reader here: the file is read whole, up to this size (over a million points).
constexpr qint64 kMaxGeoJsonBytes = qint64(64) << 20;

// A feature without a name is named after the file (fallbackName) and its number among the file's
// unnamed tracks, from 1. A file past the size, JSON that is not well-formed (refused with its line
// and column), or a feature whose coordinates or times cannot be read or do not match (refused
// naming the feature) is refused with msg::kWrongFileFormat; tracks is left as it was.
Result readGeoJsonTracks(QIODevice& device, const QString& fallbackName, std::vector<GpsTrack>& tracks,
                         TrackReading& reading);

} // namespace wl
