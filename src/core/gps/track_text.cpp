/*
 * Turns the text of track files into times and positions, and words the refusal when a file is
 * malformed. The readers of times and numbers report failure through an invalid time or false and
 * leave it to the caller to build the refusal.
 */
#include "gps/track_text.h"

#include "text/message_ids.h"
#include "text/string_table.h"

#include <cmath>

namespace wl {
namespace {

constexpr int kShownValueChars = 40;

} // namespace

Result refusedTrackFile(const QString& why) {
    return Result::failure(msg::kWrongFileFormat, why + QLatin1Char('\n'));
}

QString shownTrackValue(QString value) {
    value = value.simplified();
    // Whitespace is collapsed first, so a line break inside the value cannot split a one-line
    // detail; 41 characters or more are cut to 40.
    return value.size() > kShownValueChars
               ? stringText(strings::kGpsClippedValue).arg(value.left(kShownValueChars))
               : value;
}

QDateTime parseTrackTime(const QString& text, const QTimeZone& zoneOfNaive) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > kMaxTrackTimeChars)
        return {};
    QDateTime time = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(trimmed, Qt::ISODate);
    if (!time.isValid())
        // "2024-07-20 04:15:00" as spreadsheets write it.
        time = QDateTime::fromString(trimmed, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!time.isValid())
        return {};
    // Text without an offset parses as local time, so its date and clock time are read again in
    // zoneOfNaive: 04:15 at UTC+09:00 becomes 19:15 UTC the day before.
    if (time.timeSpec() == Qt::LocalTime)
        return QDateTime(time.date(), time.time(), zoneOfNaive).toUTC();
    return time.toUTC();
}

bool readTrackCoordinate(const QString& text, double low, double high, double& value) {
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) && value >= low && value <= high;
}

bool readTrackPosition(const QString& lat, const QString& lon, TrackPoint& point) {
    return readTrackCoordinate(lat, -90, 90, point.lat) && readTrackCoordinate(lon, -180, 180, point.lon);
}

} // namespace wl
