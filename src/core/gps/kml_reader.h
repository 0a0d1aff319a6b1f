#pragma once
// The KML reader: one track per Placemark that holds a line, in Documents and Folders nested to any
// depth. A gx:Track gives timed points (its when and gx:coord paired in order; one without any when
// gives untimed points, an empty when an untimed point); a gx:MultiTrack and a MultiGeometry join
// what they hold; a LineString gives points whose times come from the Placemark's TimeSpan (begin
// on the first point, end on the last, the points between untimed: the replay times those by
// distance) or TimeStamp (on the first point), or none. Points, polygons and everything else are
// skipped. Times are UTC instants (one written without a zone is taken as UTC, as GPX's are).
// Elements are matched by their local names, so KML 2.0 to 2.2 and files that bind the extension to
// another prefix read alike; the extension's names (Track, MultiTrack, coord) are none of KML's
// own.
#include "gps/track_file_reader.h"

namespace wl {

// Bytes one <coordinates> text may take: about a million points of "lon,lat,alt".
constexpr qint64 kMaxKmlCoordinatesBytes = qint64(32) << 20;

// A Placemark without a <name> is named after the file (fallbackName) and its number among the
// file's unnamed tracks, from 1. Refusals as readGpxTracks', naming the line of a bad coordinate.
Result readKmlTracks(QIODevice& device, const QString& fallbackName, std::vector<GpsTrack>& tracks,
                     TrackReading& reading);

} // namespace wl
