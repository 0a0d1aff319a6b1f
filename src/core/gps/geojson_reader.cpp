/*
 * Loads a GeoJSON file into memory, parses it and turns each feature that holds lines into one
 * track. readGeoJsonTracks runs the steps and hands the root object to a GeoJsonReader, which
 * passes every feature through the same chain: gather the coordinate arrays, read the positions,
 * then match the times to them by index. That order is needed, because the times are checked
 * against the points already stored. The first failure at any step ends the reading of the file.
 * The caller's TrackReading is shared throughout: it supplies the question whether to go on and
 * the number of points that may still be read.
 */
#include "gps/geojson_reader.h"

#include "gps/track_batch.h"
#include "gps/track_text.h"
#include "text/string_table.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace wl {
namespace {

// The file whole, no more than kMaxGeoJsonBytes; asking whether to go on between pieces.
Result readWhole(QIODevice& device, TrackReading& reading, QByteArray& bytes) {
    constexpr qint64 kPiece = qint64(1) << 20;
    while (true) {
        if (reading.goOn && !reading.goOn())
            return Result::quietFailure();
        // Asks for up to one byte beyond the limit, so a file of exactly 64 MiB can be told from a
        // longer one: with the limit already held, the request is for 1 byte, and only a longer
        // file delivers it.
        const QByteArray piece = device.read(std::min(kPiece, kMaxGeoJsonBytes + 1 - bytes.size()));
        if (piece.isEmpty())
            return Result::success();
        bytes += piece;
        if (bytes.size() > kMaxGeoJsonBytes)
            return refusedTrackFile(stringText(strings::kGeoJsonTooLarge).arg(kMaxGeoJsonBytes >> 20));
    }
}

Result unreadableJson(const QByteArray& bytes, const QJsonParseError& error) {
    const qsizetype offset = std::clamp<qsizetype>(error.offset, 0, bytes.size());
    const qsizetype lineStart = bytes.lastIndexOf('\n', offset - 1) + 1;
    const qsizetype line = bytes.left(offset).count('\n') + 1;
    // Decoded before counting, so a letter of several UTF-8 bytes does not count as several
    // columns.
    const qsizetype column = QString::fromUtf8(bytes.mid(lineStart, offset - lineStart)).size() + 1;
    return refusedTrackFile(stringText(strings::kGeoJsonUnreadable)
                                .arg(QString::number(line), QString::number(column), error.errorString()));
}

QString shownJson(const QJsonValue& value) {
    if (value.isString())
        return shownTrackValue(value.toString());
    // QJsonDocument holds only an array or an object at its top, so a bare value is wrapped in an
    // array and the brackets are cut off again: 12 is written as [12] and shown as 12.
    const QJsonArray wrapped{value};
    const QByteArray text = QJsonDocument(wrapped).toJson(QJsonDocument::Compact);
    return shownTrackValue(QString::fromUtf8(text.mid(1, text.size() - 2)));
}

// One reader serves one file: its counters run on from feature to feature. It keeps a reference to
// the TrackReading, which must outlive it.
class GeoJsonReader {
public:
    GeoJsonReader(const QString& fallbackName, TrackReading& reading)
        : fallbackName_(fallbackName), reading_(reading) {}

    Result read(const QJsonObject& root, std::vector<GpsTrack>& found);

private:
    Result readFeature(const QJsonObject& feature, std::vector<GpsTrack>& found);
    Result readLines(const QJsonObject& geometry, QList<QJsonArray>& lines) const;
    Result readPositions(const QList<QJsonArray>& lines, GpsTrack& track);
    Result readTimes(const QJsonObject& properties, const QList<QJsonArray>& lines, GpsTrack& track) const;
    Result refused(const QString& why) const { return refusedTrackFile(why); }

    QString fallbackName_;
    TrackReading& reading_;
    int unnamed_ = 0;
    int number_ = 0;  // of the feature being read, from 1
    QString feature_; // how a refusal names it
    // Positions read so far in all features, so a file of many short lines still gets to ask goOn.
    int ticks_ = 0;
};

// The lines of a LineString or MultiLineString; none for any other geometry.
Result GeoJsonReader::readLines(const QJsonObject& geometry, QList<QJsonArray>& lines) const {
    const QString type = geometry.value(QLatin1String("type")).toString();
    const QJsonValue coordinates = geometry.value(QLatin1String("coordinates"));
    const bool single = type == QLatin1String("LineString");
    // Success with lines left empty is how readFeature learns that there is nothing to read. A
    // feature without a geometry ends here too, its type being an empty text.
    if (!single && type != QLatin1String("MultiLineString"))
        return Result::success();
    if (!coordinates.isArray())
        return refused(stringText(strings::kGeoJsonBadGeometry).arg(feature_, type));
    if (single) {
        lines.append(coordinates.toArray());
        return Result::success();
    }
    for (const QJsonValue& line : coordinates.toArray()) {
        if (!line.isArray())
            return refused(stringText(strings::kGeoJsonBadGeometry).arg(feature_, type));
        lines.append(line.toArray());
    }
    return Result::success();
}

Result GeoJsonReader::readPositions(const QList<QJsonArray>& lines, GpsTrack& track) {
    int index = 0;
    for (const QJsonArray& line : lines) {
        for (const QJsonValue& position : line) {
            // Counts from 1 across the joined lines: after a first line of 3 positions, the second
            // line starts at 4.
            ++index;
            if (++ticks_ % kTrackGoOnInterval == 0 && reading_.goOn && !reading_.goOn())
                return Result::quietFailure();
            const QJsonArray numbers = position.toArray();
            TrackPoint point;
            // The two numbers change places here: GeoJSON writes longitude first, the call takes
            // numbers[1] first. Seventeen significant digits carry a double through text without
            // loss. A position that is not an array becomes an empty one, and the size test stops
            // it before it is indexed. Numbers after the second are ignored.
            const bool read = numbers.size() >= 2 && numbers[0].isDouble() && numbers[1].isDouble() &&
                              readTrackPosition(QString::number(numbers[1].toDouble(), 'g', 17),
                                                QString::number(numbers[0].toDouble(), 'g', 17), point);
            if (!read)
                return refused(stringText(strings::kGeoJsonBadPosition)
                                   .arg(feature_, QString::number(index), shownJson(position)));
            // Tested before the point is stored: with 1 left, this point is kept and the next one
            // is refused. The count is not reset between features.
            if (reading_.pointsLeft <= 0)
                return refused(stringText(strings::kGeoJsonTooManyPoints)
                                   .arg(feature_, QString::number(kMaxTrackPoints)));
            --reading_.pointsLeft;
            track.points.push_back(point);
        }
    }
    return Result::success();
}

// The times of the positions: one array for them all, or (a MultiLineString) one per line.
Result GeoJsonReader::readTimes(const QJsonObject& properties, const QList<QJsonArray>& lines,
                                GpsTrack& track) const {
    // Where converters put them: "coordTimes" (and "times") beside the name, or the times among the
    // properties of the coordinates.
    const QJsonObject ofCoordinates = properties.value(QLatin1String("coordinateProperties")).toObject();
    // The order is the precedence: the first property that is present and not null is used, and
    // the later ones are not tried even if its times turn out not to match.
    const std::pair<QString, QJsonValue> places[] = {
        {QStringLiteral("coordTimes"), properties.value(QLatin1String("coordTimes"))},
        {QStringLiteral("times"), properties.value(QLatin1String("times"))},
        {QStringLiteral("coordinateProperties.times"), ofCoordinates.value(QLatin1String("times"))},
    };
    const auto found = std::find_if(std::begin(places), std::end(places), [](const auto& place) {
        return !place.second.isUndefined() && !place.second.isNull();
    });
    if (found == std::end(places))
        return Result::success();
    const QString& property = found->first;
    const QJsonValue& value = found->second;
    const QJsonArray written = value.toArray();
    QJsonArray times;
    // Taken as one array per line only when there are several lines, as many entries as lines, and
    // every entry is itself an array. Anything else is treated as one flat list.
    const bool perLine =
        lines.size() > 1 && written.size() == lines.size() &&
        std::all_of(written.begin(), written.end(), [](const QJsonValue& v) { return v.isArray(); });
    if (perLine) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QJsonArray line = written[i].toArray();
            // The total alone would not show a shift between lines: lines of 3 and 2 positions
            // with 2 and 3 times both add up to 5.
            if (line.size() != lines[i].size())
                return refused(stringText(strings::kGeoJsonTimeCounts)
                                   .arg(feature_, QStringLiteral("%1[%2]").arg(property).arg(i),
                                        QString::number(line.size()), QString::number(lines[i].size())));
            for (const QJsonValue& time : line)
                times.append(time);
        }
    } else {
        times = written;
    }
    // The array test is needed besides the count: a value that is not an array reads as 0 times,
    // which would match a feature with no points.
    if (!value.isArray() || times.size() != qsizetype(track.points.size()))
        return refused(stringText(strings::kGeoJsonTimeCounts)
                           .arg(feature_, property, QString::number(value.isArray() ? times.size() : 0),
                                QString::number(track.points.size())));
    for (qsizetype i = 0; i < times.size(); ++i) {
        const QJsonValue time = times[i];
        // The point keeps its default, invalid time, which means it has none.
        if (time.isNull() || (time.isString() && time.toString().trimmed().isEmpty()))
            continue;
        // A value that is not a text, such as a number, gets an invalid time on purpose, so that
        // the next test refuses it.
        track.points[std::size_t(i)].time = time.isString() ? parseTrackTime(time.toString()) : QDateTime();
        if (!track.points[std::size_t(i)].time.isValid())
            return refused(
                stringText(strings::kGeoJsonBadTime).arg(feature_, QString::number(i + 1), shownJson(time)));
    }
    return Result::success();
}

Result GeoJsonReader::readFeature(const QJsonObject& feature, std::vector<GpsTrack>& found) {
    // Counted before the feature can be skipped, so the number is its place in the file: a line
    // after one Point is feature 2.
    ++number_;
    const QJsonObject properties = feature.value(QLatin1String("properties")).toObject();
    QString name = properties.value(QLatin1String("name")).toString();
    if (name.trimmed().isEmpty())
        name = properties.value(QLatin1String("title")).toString();
    GpsTrack track;
    track.name = name.simplified().left(kMaxTrackNameChars);
    // Set before the geometry is read, since the refusals of the steps below quote it.
    feature_ = track.name.isEmpty() ? stringText(strings::kGeoJsonFeature).arg(number_)
                                    : stringText(strings::kGeoJsonNamedFeature)
                                          .arg(QString::number(number_), shownTrackValue(track.name));
    QList<QJsonArray> lines;
    if (Result read = readLines(feature.value(QLatin1String("geometry")).toObject(), lines); !read.ok())
        return read;
    if (lines.isEmpty())
        return Result::success();
    if (Result read = readPositions(lines, track); !read.ok())
        return read;
    if (Result read = readTimes(properties, lines, track); !read.ok())
        return read;
    // An empty coordinates array gets this far with a line but no points, and gives no track.
    if (!track.points.empty())
        keepTrack(std::move(track), fallbackName_, unnamed_, found);
    return Result::success();
}

Result GeoJsonReader::read(const QJsonObject& root, std::vector<GpsTrack>& found) {
    const QString type = root.value(QLatin1String("type")).toString();
    if (type == QLatin1String("FeatureCollection")) {
        // An entry that is not an object becomes an empty one, and is passed over for want of a
        // geometry.
        for (const QJsonValue& feature : root.value(QLatin1String("features")).toArray())
            if (Result read = readFeature(feature.toObject(), found); !read.ok())
                return read;
        return Result::success();
    }
    if (type == QLatin1String("Feature"))
        return readFeature(root, found);
    static const QStringList geometries{"Point",   "MultiPoint",   "LineString",        "MultiLineString",
                                        "Polygon", "MultiPolygon", "GeometryCollection"};
    // A bare geometry is wrapped as a feature without properties, so it has neither name nor
    // times. The types that give no track are listed too, so that they are skipped and not refused
    // as something other than GeoJSON.
    if (geometries.contains(type))
        return readFeature(QJsonObject{{QStringLiteral("geometry"), root}}, found);
    return refused(stringText(strings::kGeoJsonNotGeoJson));
}

} // namespace

Result readGeoJsonTracks(QIODevice& device, const QString& fallbackName, std::vector<GpsTrack>& tracks,
                         TrackReading& reading) {
    return readTracksWhole(tracks, reading, [&](std::vector<GpsTrack>& found) {
        QJsonDocument document;
        {
            // The bytes live only in this block, so they are released before the tracks are built;
            // unreadableJson still needs them to find the line and column.
            QByteArray bytes;
            if (Result read = readWhole(device, reading, bytes); !read.ok())
                return read;
            QJsonParseError error{};
            document = QJsonDocument::fromJson(bytes, &error);
            if (error.error != QJsonParseError::NoError)
                return unreadableJson(bytes, error);
        }
        // Well-formed JSON may also have an array at its top, which has no "type" to go by.
        if (!document.isObject())
            return refusedTrackFile(stringText(strings::kGeoJsonNotGeoJson));
        return GeoJsonReader(fallbackName, reading).read(document.object(), found);
    });
}

} // namespace wl
