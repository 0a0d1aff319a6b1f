#include "gps/kml_reader.h"

#include "gps/bounded_xml.h"
#include "gps/track_batch.h"
#include "gps/track_text.h"
#include "text/string_table.h"

namespace wl {
namespace {

// What a Placemark gives: its name, its points, and the times of its time primitive.
struct Placemark {
    GpsTrack track;
    QDateTime begin; // TimeSpan's begin or TimeStamp's when
    QDateTime end;   // TimeSpan's end
};

class KmlReader {
public:
    KmlReader(QIODevice& device, const QString& fallbackName, TrackReading& reading)
        : xml_(device, reading), fallbackName_(fallbackName) {}

    Result read(std::vector<GpsTrack>& found);

private:
    void readContainer(std::vector<GpsTrack>& found);
    bool readPlacemark(Placemark& placemark);
    bool readGeometry(GpsTrack& track);
    bool readLineString(GpsTrack& track);
    bool readTuples(QStringView text, qint64 line, GpsTrack& track);
    bool readGxTrack(GpsTrack& track);
    bool readGxCoord(TrackPoint& point);
    bool readTime(QDateTime& time);
    bool readTimePrimitive(QDateTime& begin, QDateTime* end);

    BoundedXmlReader xml_;
    QString fallbackName_;
    int unnamed_ = 0;
};

// The time of the element just started; an empty one is no time.
bool KmlReader::readTime(QDateTime& time) {
    const QString at = xml_.line();
    const QString written = xml_.elementText(kMaxTrackTimeChars + 1);
    time = parseTrackTime(written);
    if (!time.isValid() && !written.trimmed().isEmpty()) {
        xml_.refuse(stringText(strings::kGpsBadTime).arg(at, shownTrackValue(written)));
        return false;
    }
    return true;
}

// <TimeSpan> (begin, end) or, without end, <TimeStamp> (when).
bool KmlReader::readTimePrimitive(QDateTime& begin, QDateTime* end) {
    while (xml_.nextStartElement()) {
        bool read = true;
        if (end && xml_.isNamed("begin"))
            read = readTime(begin);
        else if (end && xml_.isNamed("end"))
            read = readTime(*end);
        else if (!end && xml_.isNamed("when"))
            read = readTime(begin);
        else
            xml_.skipElement();
        if (!read)
            return false;
    }
    return xml_.ok();
}

// "lon,lat[,alt]" tuples separated by white space, the line of each told from the text's first.
bool KmlReader::readTuples(QStringView text, qint64 line, GpsTrack& track) {
    qsizetype at = 0;
    const qsizetype size = text.size();
    while (at < size) {
        if (text[at].isSpace()) {
            line += text[at] == QLatin1Char('\n');
            ++at;
            continue;
        }
        qsizetype endOfTuple = at;
        while (endOfTuple < size && !text[endOfTuple].isSpace())
            ++endOfTuple;
        const QStringView tuple = text.sliced(at, endOfTuple - at);
        at = endOfTuple;
        const QList<QStringView> parts = tuple.split(QLatin1Char(','));
        TrackPoint point;
        if ((parts.size() != 2 && parts.size() != 3) ||
            !readTrackPosition(parts[1].toString(), parts[0].toString(), point)) {
            xml_.refuse(stringText(strings::kGpsKmlBadTuple)
                            .arg(QString::number(line), shownTrackValue(tuple.toString())));
            return false;
        }
        if (!xml_.takePoint(QString::number(line)))
            return false;
        track.points.push_back(point);
    }
    return true;
}

bool KmlReader::readLineString(GpsTrack& track) {
    while (xml_.nextStartElement()) {
        if (!xml_.isNamed("coordinates")) {
            xml_.skipElement();
            continue;
        }
        const bool read = xml_.readLongText(kMaxKmlCoordinatesBytes, [&](QStringView text, qint64 line) {
            return readTuples(text, line, track);
        });
        if (!read)
            return false;
    }
    return xml_.ok();
}

// <gx:coord>: "lon lat alt", the altitude optional.
bool KmlReader::readGxCoord(TrackPoint& point) {
    const QString at = xml_.line();
    const QString written = xml_.elementText(kMaxTrackNameChars + 1);
    const QStringList parts = written.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if ((parts.size() != 2 && parts.size() != 3) || !readTrackPosition(parts[1], parts[0], point)) {
        xml_.refuse(stringText(strings::kGpsKmlBadTrackCoord).arg(at, shownTrackValue(written)));
        return false;
    }
    return true;
}

// <gx:Track>: the n-th <when> is the time of the n-th <gx:coord>, whether they come in two runs
// (as the format writes them) or interleaved. A point takes the budget when the first of its two
// elements arrives, so a run of either alone cannot grow past it.
bool KmlReader::readGxTrack(GpsTrack& track) {
    const QString at = xml_.line();
    const std::size_t first = track.points.size();
    std::size_t whens = 0, coords = 0;
    auto pointAt = [&](std::size_t index) -> TrackPoint* {
        if (first + index < track.points.size())
            return &track.points[first + index];
        if (!xml_.takePoint(xml_.line()))
            return nullptr;
        return &track.points.emplace_back();
    };
    while (xml_.nextStartElement()) {
        const bool when = xml_.isNamed("when");
        if (!when && !xml_.isNamed("coord")) {
            xml_.skipElement();
            continue;
        }
        TrackPoint* point = pointAt(when ? whens++ : coords++);
        if (!point)
            return false;
        QDateTime time;
        if (when ? !readTime(time) : !readGxCoord(*point))
            return false;
        if (when)
            point->time = time;
    }
    if (!xml_.ok())
        return false;
    // A track without any time is a line to replay by distance; otherwise every coord has its when.
    if (whens != 0 && whens != coords) {
        xml_.refuse(stringText(strings::kGpsKmlWhenCoordCounts).arg(at).arg(whens).arg(coords));
        return false;
    }
    return true;
}

// A geometry just started: lines give points, collections join what they hold, the rest is skipped.
bool KmlReader::readGeometry(GpsTrack& track) {
    if (xml_.isNamed("LineString"))
        return readLineString(track);
    if (xml_.isNamed("Track"))
        return readGxTrack(track);
    if (xml_.isNamed("MultiTrack") || xml_.isNamed("MultiGeometry")) {
        while (xml_.nextStartElement())
            if (!readGeometry(track))
                return false;
        return xml_.ok();
    }
    xml_.skipElement();
    return xml_.ok();
}

bool KmlReader::readPlacemark(Placemark& placemark) {
    while (xml_.nextStartElement()) {
        bool read = true;
        if (xml_.isNamed("name"))
            placemark.track.name = xml_.elementText(kMaxTrackNameChars).simplified();
        else if (xml_.isNamed("TimeSpan"))
            read = readTimePrimitive(placemark.begin, &placemark.end);
        else if (xml_.isNamed("TimeStamp"))
            read = readTimePrimitive(placemark.begin, nullptr);
        else
            read = readGeometry(placemark.track);
        if (!read)
            return false;
    }
    return xml_.ok();
}

// Lines without times of their own take the Placemark's: its begin on the first point, its end on
// the last.
void timeByPrimitive(Placemark& placemark) {
    std::vector<TrackPoint>& points = placemark.track.points;
    if (points.empty())
        return;
    for (const TrackPoint& point : points)
        if (point.time.isValid())
            return;
    if (placemark.end.isValid() && points.size() > 1)
        points.back().time = placemark.end;
    if (placemark.begin.isValid())
        points.front().time = placemark.begin;
}

// <kml>, <Document> or <Folder>: Placemarks, and containers nested in it.
void KmlReader::readContainer(std::vector<GpsTrack>& found) {
    while (xml_.nextStartElement()) {
        if (xml_.isNamed("Document") || xml_.isNamed("Folder")) {
            readContainer(found);
        } else if (xml_.isNamed("Placemark")) {
            Placemark placemark;
            if (!readPlacemark(placemark))
                return;
            timeByPrimitive(placemark);
            // Points and shapes are no tracks and take no number.
            if (!placemark.track.points.empty())
                keepTrack(std::move(placemark.track), fallbackName_, unnamed_, found);
        } else {
            xml_.skipElement();
        }
    }
}

Result KmlReader::read(std::vector<GpsTrack>& found) {
    if (!xml_.nextStartElement() || !xml_.isNamed("kml")) {
        const Result failed = xml_.failure();
        return failed.ok() ? refusedTrackFile(stringText(strings::kGpsNotKml)) : failed;
    }
    readContainer(found);
    return xml_.failure();
}

} // namespace

Result readKmlTracks(QIODevice& device, const QString& fallbackName, std::vector<GpsTrack>& tracks,
                     TrackReading& reading) {
    return readTracksWhole(tracks, reading, [&](std::vector<GpsTrack>& found) {
        return KmlReader(device, fallbackName, reading).read(found);
    });
}

} // namespace wl
