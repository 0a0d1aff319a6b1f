#pragma once
// Reads the tracks of a GPS file: GPX 1.0 and 1.1 (every track, its segments joined, and every
// route), or CSV with a header naming the time, latitude and longitude columns. Times carry their
// zone (a time without one is taken as UTC, as GPX defines it).
#include "gps/gps_track.h"
#include "text/result.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace wl {

// The GPX reader. A track or route without a name is named after the file (fallbackName) and its
// number. A file that is not well-formed XML, not GPX, or whose coordinates are not numbers in range
// is refused with msg::kWrongFileFormat and a Japanese detail naming the line.
Result readGpxTracks(const QByteArray& bytes, const QString& fallbackName, std::vector<GpsTrack>& tracks);

// The CSV reader: one track named fallbackName. Separators: comma, semicolon or tab. The header
// names the columns (time/date/timestamp, lat/latitude, lon/lng/longitude; any case); other
// columns are ignored. An empty time cell gives a point without time.
Result readCsvTrack(const QByteArray& bytes, const QString& fallbackName, std::vector<GpsTrack>& tracks);

// Either, by the file's content (XML starts with '<').
Result readTrackFile(const QByteArray& bytes, const QString& fallbackName, std::vector<GpsTrack>& tracks);

} // namespace wl
