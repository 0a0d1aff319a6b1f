/*
 * Turns the bytes of a GPX or CSV file into tracks, choosing the reader by how the content starts.
 * Both readers pass coordinates and times through the same helpers, so ranges and the UTC rule are
 * the same for the two formats. Each gathers its points in local storage and appends to the
 * caller's list as its last step, so a refused file adds nothing to tracks read earlier.
 */
#include "gps/track_file_reader.h"

#include "text/message_ids.h"

#include <QTimeZone>
#include <QXmlStreamReader>
#include <cmath>

namespace wl {
namespace {

// Coordinates and times as GPX writes them. A time without a zone is UTC.
QDateTime parseTime(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    // The formats are tried in turn, and the first that gives a valid time wins. Empty or
    // unreadable text yields an invalid QDateTime, which callers take as "no time".
    QDateTime time = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(trimmed, Qt::ISODate);
    if (!time.isValid()) {
        // "2024-07-20 04:15:00" as spreadsheets write it.
        time = QDateTime::fromString(trimmed, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (time.isValid())
            time.setTimeZone(QTimeZone::utc());
    }
    // Text without a zone is parsed as local time. setTimeZone keeps the clock reading and
    // replaces the zone, so "2024-07-20T04:15:00" becomes 04:15 UTC whatever the computer's zone.
    // A time with "Z" or an offset such as "+09:00" does not have the LocalTime spec and is left
    // alone.
    if (time.isValid() && time.timeSpec() == Qt::LocalTime)
        time.setTimeZone(QTimeZone::utc());
    return time;
}

bool readCoordinate(const QString& text, double low, double high, double& value) {
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) && value >= low && value <= high;
}

Result refused(const QString& why) {
    return Result::failure(msg::kWrongFileFormat, why + QLatin1Char('\n'));
}

QString atLine(const QXmlStreamReader& xml) {
    return QString::fromUtf8("%1 行目").arg(xml.lineNumber());
}

// One <trkpt>/<rtept>: its position, then the <time> among its children.
bool readPoint(QXmlStreamReader& xml, TrackPoint& point) {
    // The attributes belong to the start element the reader stands on, so they are taken before
    // the loop moves on to the children.
    const QXmlStreamAttributes attributes = xml.attributes();
    if (!readCoordinate(attributes.value(QLatin1String("lat")).toString(), -90, 90, point.lat) ||
        !readCoordinate(attributes.value(QLatin1String("lon")).toString(), -180, 180, point.lon))
        return false;
    // Each branch consumes its child up to the end tag, so the loop stops at the end of the point
    // itself and the caller's loop continues with the next sibling. A time that cannot be read
    // leaves the point untimed here, whereas the CSV reader refuses the file.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("time"))
            point.time = parseTime(xml.readElementText());
        else
            xml.skipCurrentElement();
    }
    return true;
}

} // namespace

Result readGpxTracks(const QByteArray& bytes, const QString& fallbackName, std::vector<GpsTrack>& tracks) {
    QXmlStreamReader xml(bytes);
    // External entities are never fetched and Qt bounds the expansion of internal ones.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("gpx")) {
        if (xml.hasError())
            return refused(
                QString::fromUtf8("XML として読めません（%1: %2）").arg(atLine(xml), xml.errorString()));
        return refused(QString::fromUtf8("GPX ファイルではありません（gpx 要素がありません）"));
    }
    // Tracks wait here until the whole document has been parsed, since an XML error may appear
    // only after several good tracks.
    std::vector<GpsTrack> found;
    int unnamed = 0;
    while (xml.readNextStartElement()) {
        const bool track = xml.name() == QLatin1String("trk");
        const bool route = xml.name() == QLatin1String("rte");
        if (!track && !route) {
            xml.skipCurrentElement();
            continue;
        }
        GpsTrack current;
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("name")) {
                current.name = xml.readElementText().simplified();
            } else if (route && xml.name() == QLatin1String("rtept")) {
                TrackPoint point;
                if (!readPoint(xml, point))
                    return refused(QString::fromUtf8("%1: 緯度・経度が正しくありません").arg(atLine(xml)));
                current.points.push_back(point);
            } else if (track && xml.name() == QLatin1String("trkseg")) {
                while (xml.readNextStartElement()) {
                    if (xml.name() != QLatin1String("trkpt")) {
                        xml.skipCurrentElement();
                        continue;
                    }
                    TrackPoint point;
                    if (!readPoint(xml, point))
                        return refused(
                            QString::fromUtf8("%1: 緯度・経度が正しくありません").arg(atLine(xml)));
                    current.points.push_back(point);
                }
            } else {
                xml.skipCurrentElement();
            }
        }
        // The number counts unnamed tracks and routes together: with the fallback "walk" they
        // become "walk 1", "walk 2". It is taken before the test for points, so an unnamed track
        // without points uses up a number although it is dropped.
        if (current.name.isEmpty())
            current.name = QStringLiteral("%1 %2").arg(fallbackName).arg(++unnamed);
        if (!current.points.empty())
            found.push_back(std::move(current));
    }
    // readNextStartElement returns false at the end of an element and on an error alike, so the
    // loops above also end on broken XML. This test tells the two apart.
    if (xml.hasError())
        return refused(
            QString::fromUtf8("XML として読めません（%1: %2）").arg(atLine(xml), xml.errorString()));
    tracks.insert(tracks.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    return Result::success();
}

Result readCsvTrack(const QByteArray& bytes, const QString& fallbackName, std::vector<GpsTrack>& tracks) {
    QList<QByteArray> lines = bytes.split('\n');
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
        lines.removeFirst();
    if (lines.isEmpty())
        return refused(QString::fromUtf8("CSV ファイルが空です"));
    const QString header = QString::fromUtf8(lines.first()).trimmed();
    // The header alone decides the separator for the whole file: a tab wins over a semicolon, and
    // a semicolon over a comma. A header "time;lat;lon" therefore splits its rows at semicolons
    // even where they contain commas.
    const QChar separator = header.contains(QLatin1Char('\t'))  ? QLatin1Char('\t')
                            : header.contains(QLatin1Char(';')) ? QLatin1Char(';')
                                                                : QLatin1Char(',');
    const QStringList names = header.split(separator);
    int timeColumn = -1, latColumn = -1, lonColumn = -1;
    for (int i = 0; i < names.size(); ++i) {
        const QString name = names[i].trimmed().remove(QLatin1Char('"')).toLower();
        // The first matching column wins. In "time,date,lat,lon" the time column is 0; "date" then
        // matches none of the branches and is ignored.
        if (timeColumn < 0 && (name == QLatin1String("time") || name == QLatin1String("date") ||
                               name == QLatin1String("timestamp") || name == QLatin1String("datetime")))
            timeColumn = i;
        else if (latColumn < 0 && (name == QLatin1String("lat") || name == QLatin1String("latitude")))
            latColumn = i;
        else if (lonColumn < 0 && (name == QLatin1String("lon") || name == QLatin1String("lng") ||
                                   name == QLatin1String("longitude")))
            lonColumn = i;
    }
    if (latColumn < 0 || lonColumn < 0)
        return refused(QString::fromUtf8("CSV の見出しに緯度（lat）と経度（lon）の列がありません"));
    GpsTrack track;
    track.name = fallbackName;
    for (int row = 1; row < lines.size(); ++row) {
        const QString line = QString::fromUtf8(lines[row]).trimmed();
        if (line.isEmpty())
            continue;
        const QStringList cells = line.split(separator);
        // A column that is absent from the header (-1) or beyond the end of a short row reads as
        // empty text. For a coordinate that means refusal, for the time a point without time.
        auto cell = [&cells](int column) {
            return column >= 0 && column < cells.size() ? cells[column].trimmed().remove(QLatin1Char('"'))
                                                        : QString();
        };
        TrackPoint point;
        if (!readCoordinate(cell(latColumn), -90, 90, point.lat) ||
            !readCoordinate(cell(lonColumn), -180, 180, point.lon))
            return refused(QString::fromUtf8("%1 行目: 緯度・経度が正しくありません").arg(row + 1));
        const QString time = cell(timeColumn);
        point.time = parseTime(time);
        // Only text that is present but unreadable is refused; an empty cell is a valid way to say
        // there is no time.
        if (!time.isEmpty() && !point.time.isValid())
            return refused(QString::fromUtf8("%1 行目: 日時「%2」が読めません").arg(row + 1).arg(time));
        track.points.push_back(point);
    }
    // A header without data rows is refused, whereas a GPX file without points succeeds and adds
    // no track.
    if (track.points.empty())
        return refused(QString::fromUtf8("CSV に地点がありません"));
    tracks.push_back(std::move(track));
    return Result::success();
}

Result readTrackFile(const QByteArray& bytes, const QString& fallbackName, std::vector<GpsTrack>& tracks) {
    const QByteArray start = bytes.left(64).trimmed();
    // trimmed() removes whitespace but not a UTF-8 byte order mark, so a marked XML file needs the
    // second test.
    const bool xml = start.startsWith('<') || start.startsWith("\xEF\xBB\xBF<");
    return xml ? readGpxTracks(bytes, fallbackName, tracks) : readCsvTrack(bytes, fallbackName, tracks);
}

} // namespace wl
