#pragma once
// What every track reader shares: the bounds that keep a hostile file small, how a refusal is worded,
// and positions and times as the text formats write them.
#include "gps/gps_track.h"
#include "text/result.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace wl {

constexpr int kMaxTrackNameChars = 256; // a track's name (a layer keeps far fewer)
constexpr int kMaxTrackTimeChars = 64;  // a time as written
// How often a reading asks whether to go on: every so many elements, records or lines.
constexpr int kTrackGoOnInterval = 256;

// A file refused as malformed, why (one line naming the line or record at fault) its detail.
Result refusedTrackFile(const QString& why);

// A value from the file as a refusal quotes it: short enough to read.
QString shownTrackValue(QString value);

// A time as ISO 8601 or "yyyy-MM-dd HH:mm:ss" write it, kept in UTC (a time with an offset or a zone
// would take a heap block of its own per point). A time without a zone is one in zoneOfNaive.
// Invalid when it cannot be read.
QDateTime parseTrackTime(const QString& text, const QTimeZone& zoneOfNaive = QTimeZone::utc());

// A number in low..high.
bool readTrackCoordinate(const QString& text, double low, double high, double& value);

// Latitude -90..90 and longitude -180..180 as written.
bool readTrackPosition(const QString& lat, const QString& lon, TrackPoint& point);

} // namespace wl
