#pragma once
// Reads the tracks of a GPS file as a stream, in whichever format its content tells (track_format.h):
// GPX 1.0 and 1.1 (every track, its segments joined, and every route) and CSV here, the others in
// readers of their own. Times carry their instant and are kept in UTC (a GPX time without a zone is
// UTC, as GPX defines it; a CSV one is in the reading's input zone).
// Memory follows the points kept, not the file: no element, text or line is held beyond a bound, and
// the points of all the files of one replay share one budget.
#include "gps/gps_track.h"
#include "text/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <functional>
#include <vector>

class QIODevice;

namespace wl {

// Points kept from all the files of one replay: two million is over three weeks of one-second fixes
// and two hundred times what a replay holds once thinned. A file beyond it is refused, not read on.
constexpr qint64 kMaxTrackPoints = 2'000'000;

// What the readings of one replay's files may still do: the points they may still keep, and whether
// to go on (asked between elements and lines; false stops the reading with a quiet failure).
struct TrackReading {
    qint64 pointsLeft = kMaxTrackPoints;
    std::function<bool()> goOn;
    // The zone of times a file writes without one where its format does not fix it (CSV). GPX and
    // the formats whose times are UTC by definition ignore it.
    QTimeZone inputZone = QTimeZone::utc();
    // What the readings left out without refusing the file (sentences with a bad checksum ...), one
    // line each naming the file: shown with the replay's warnings.
    QStringList warnings;
};

// The GPX reader. A track or route without a name is named after the file (fallbackName) and its
// number among the file's unnamed ones, from 1. A file that is not well-formed XML, not GPX, whose
// coordinates are not numbers in range or whose times cannot be read is refused with
// msg::kWrongFileFormat and a Japanese detail naming the line; tracks is left as it was.
Result readGpxTracks(QIODevice& device, const QString& fallbackName, std::vector<GpsTrack>& tracks,
                     TrackReading& reading);

// The CSV reader: one track named fallbackName. Separators: comma, semicolon or tab; cells may be
// quoted as RFC 4180 quotes them (separators, doubled quotes and line breaks inside); lines end in
// LF, CRLF or CR. The header names the columns (time/date/timestamp/datetime, lat/latitude,
// lon/lng/longitude; any case), or a date and a time of day apart (Date and Time, utc_d and utc_t, as
// gpsbabel's unicsv writes them); other columns are ignored. Times without a zone are in
// reading.inputZone (utc_d/utc_t in UTC). An empty time cell gives a point without time.
Result readCsvTrack(QIODevice& device, const QString& fallbackName, std::vector<GpsTrack>& tracks,
                    TrackReading& reading);

// Any of the formats track_format.h tells, by the file's content.
Result readTrackFile(QIODevice& device, const QString& fallbackName, std::vector<GpsTrack>& tracks,
                     TrackReading& reading);
// The same over bytes already in memory, with a budget of its own.
Result readTrackFile(const QByteArray& bytes, const QString& fallbackName, std::vector<GpsTrack>& tracks);

} // namespace wl
