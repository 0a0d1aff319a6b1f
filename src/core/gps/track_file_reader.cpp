#include "gps/track_file_reader.h"

#include "gps/track_format.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <cmath>

namespace wl {
namespace {

// Bounds that keep a hostile file's memory small while real files never meet them.
constexpr qint64 kMaxTokenBytes = 1 << 20;   // one element, text or comment
constexpr int kMaxDepth = 64;                // nesting of elements
constexpr qint64 kMaxCsvLineBytes = 1 << 16; // one line of a CSV file
constexpr int kMaxNameChars = 256;           // a track's name (a layer keeps far fewer)
constexpr int kMaxTimeChars = 64;            // a time as written
constexpr int kShownValueChars = 40;         // a value quoted in a refusal
// How often a reading asks whether to go on: every so many elements or lines.
constexpr int kGoOnInterval = 256;

QString text(int id) {
    return stringText(id);
}

Result refused(const QString& why) {
    return Result::failure(msg::kWrongFileFormat, why + QLatin1Char('\n'));
}

// A value from the file as a refusal quotes it: short enough to read.
QString shown(QString value) {
    value = value.simplified();
    return value.size() > kShownValueChars ? text(strings::kGpsClippedValue).arg(value.left(kShownValueChars))
                                           : value;
}

// Coordinates and times as GPX writes them. A time without a zone is UTC. The time is kept in UTC:
// a time with an offset or a zone would take a heap block of its own per point.
QDateTime parseTime(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > kMaxTimeChars)
        return {};
    QDateTime time = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(trimmed, Qt::ISODate);
    if (!time.isValid())
        // "2024-07-20 04:15:00" as spreadsheets write it.
        time = QDateTime::fromString(trimmed, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!time.isValid())
        return {};
    if (time.timeSpec() == Qt::LocalTime)
        return QDateTime(time.date(), time.time(), Qt::UTC);
    return time.toUTC();
}

bool readCoordinate(const QString& text, double low, double high, double& value) {
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) && value >= low && value <= high;
}

bool readPosition(const QString& lat, const QString& lon, TrackPoint& point) {
    return readCoordinate(lat, -90, 90, point.lat) && readCoordinate(lon, -180, 180, point.lon);
}

// Hands the XML reader at most kMaxTokenBytes between two marks, so that no single token (a text, an
// element with its attributes, a comment) can grow without bound inside the reader; past that it
// ends the stream and says so.
class TokenBoundDevice final : public QIODevice {
public:
    explicit TokenBoundDevice(QIODevice& source) : source_(source) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    // A token has been read: the next one starts a fresh allowance.
    void mark() { sinceMark_ = 0; }
    bool exceeded() const { return exceeded_; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (sinceMark_ >= kMaxTokenBytes) {
            exceeded_ = !source_.atEnd();
            return exceeded_ ? -1 : 0;
        }
        const qint64 read = source_.read(data, std::min(maxSize, kMaxTokenBytes - sinceMark_));
        if (read > 0)
            sinceMark_ += read;
        return read;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& source_;
    qint64 sinceMark_ = 0;
    bool exceeded_ = false;
};

// The GPX reader over one stream. Every token passes through next(), which keeps the nesting depth,
// the token allowance and the question whether to go on; a refusal stops the XML reader at once.
class GpxReader {
public:
    GpxReader(QIODevice& device, const QString& fallbackName, TrackReading& reading)
        : bounded_(device), xml_(&bounded_), fallbackName_(fallbackName), reading_(reading) {}

    Result read(std::vector<GpsTrack>& found);

private:
    bool next();
    bool nextStartElement();
    void skipElement();
    QString elementText(int maxChars);
    bool readTrackOrRoute(bool route, GpsTrack& track);
    bool readPoint(GpsTrack& track);
    void refuse(const QString& why);
    Result failure() const;
    QString line() const { return QString::number(xml_.lineNumber()); }

    TokenBoundDevice bounded_;
    QXmlStreamReader xml_;
    QString fallbackName_;
    TrackReading& reading_;
    Result refusal_ = Result::success();
    int depth_ = 0;
    int ticks_ = 0;
};

void GpxReader::refuse(const QString& why) {
    if (refusal_.ok())
        refusal_ = why.isEmpty() ? Result::quietFailure() : refused(why);
    xml_.raiseError(why);
}

bool GpxReader::next() {
    if (!refusal_.ok())
        return false;
    bounded_.mark();
    xml_.readNext();
    if (xml_.hasError())
        return false;
    if (xml_.isStartElement() && ++depth_ > kMaxDepth) {
        refuse(text(strings::kGpsTooDeep).arg(line()).arg(kMaxDepth));
        return false;
    }
    if (xml_.isEndElement())
        --depth_;
    if (++ticks_ % kGoOnInterval == 0 && reading_.goOn && !reading_.goOn()) {
        refuse({});
        return false;
    }
    return !xml_.atEnd();
}

// As QXmlStreamReader::readNextStartElement: true at a child's start, false at the end of the
// element being read (or at an error).
bool GpxReader::nextStartElement() {
    while (next()) {
        if (xml_.isStartElement())
            return true;
        if (xml_.isEndElement())
            return false;
    }
    return false;
}

void GpxReader::skipElement() {
    while (nextStartElement())
        skipElement();
}

// The text of the element just started, its children skipped; beyond maxChars the rest is dropped.
QString GpxReader::elementText(int maxChars) {
    QString text;
    while (next()) {
        if (xml_.isCharacters() && text.size() < maxChars)
            text += xml_.text().left(maxChars - text.size());
        else if (xml_.isStartElement())
            skipElement();
        else if (xml_.isEndElement())
            break;
    }
    return text;
}

// One <trkpt>/<rtept>: its position, then the <time> among its children.
bool GpxReader::readPoint(GpsTrack& track) {
    const QString at = line();
    const QXmlStreamAttributes attributes = xml_.attributes();
    const QString lat = attributes.value(QLatin1String("lat")).toString();
    const QString lon = attributes.value(QLatin1String("lon")).toString();
    TrackPoint point;
    if (!readPosition(lat, lon, point)) {
        refuse(text(strings::kGpsBadCoordinates).arg(at, shown(lat), shown(lon)));
        return false;
    }
    if (reading_.pointsLeft <= 0) {
        refuse(text(strings::kGpsTooManyPoints).arg(at).arg(kMaxTrackPoints));
        return false;
    }
    while (nextStartElement()) {
        if (xml_.name() != QLatin1String("time")) {
            skipElement();
            continue;
        }
        const QString at = line();
        const QString written = elementText(kMaxTimeChars + 1);
        point.time = parseTime(written);
        if (!point.time.isValid() && !written.trimmed().isEmpty()) {
            refuse(text(strings::kGpsBadTime).arg(at, shown(written)));
            return false;
        }
    }
    --reading_.pointsLeft;
    track.points.push_back(point);
    return refusal_.ok();
}

bool GpxReader::readTrackOrRoute(bool route, GpsTrack& track) {
    while (nextStartElement()) {
        const auto name = xml_.name();
        if (name == QLatin1String("name")) {
            track.name = elementText(kMaxNameChars).simplified();
        } else if (route && name == QLatin1String("rtept")) {
            if (!readPoint(track))
                return false;
        } else if (!route && name == QLatin1String("trkseg")) {
            while (nextStartElement()) {
                if (xml_.name() != QLatin1String("trkpt"))
                    skipElement();
                else if (!readPoint(track))
                    return false;
            }
        } else {
            skipElement();
        }
    }
    return refusal_.ok() && !xml_.hasError();
}

// Why the reading stopped: a refusal of this reader, a token past its allowance, or the XML reader's
// own error.
Result GpxReader::failure() const {
    if (!refusal_.ok())
        return refusal_;
    if (bounded_.exceeded())
        return refused(text(strings::kGpsTokenTooLong).arg(line()).arg(kMaxTokenBytes));
    if (xml_.hasError())
        return refused(text(strings::kGpsXmlUnreadable).arg(line(), xml_.errorString()));
    return Result::success();
}

Result GpxReader::read(std::vector<GpsTrack>& found) {
    // External entities are never fetched and Qt bounds the expansion of internal ones.
    if (!nextStartElement() || xml_.name() != QLatin1String("gpx")) {
        const Result failed = failure();
        return failed.ok() ? refused(text(strings::kGpsNotGpx)) : failed;
    }
    int unnamed = 0;
    while (nextStartElement()) {
        const bool track = xml_.name() == QLatin1String("trk");
        const bool route = xml_.name() == QLatin1String("rte");
        if (!track && !route) {
            skipElement();
            continue;
        }
        GpsTrack current;
        if (!readTrackOrRoute(route, current))
            break;
        if (current.name.isEmpty())
            current.name = QStringLiteral("%1 %2").arg(fallbackName_, QString::number(++unnamed));
        if (!current.points.empty()) {
            current.points.shrink_to_fit();
            found.push_back(std::move(current));
        }
    }
    return failure();
}

// The CSV header's columns, by name.
struct CsvColumns {
    QChar separator;
    int time = -1, lat = -1, lon = -1;
};

CsvColumns csvColumns(QString header) {
    if (header.startsWith(QChar(0xFEFF))) // a byte-order mark, as spreadsheets write UTF-8
        header.remove(0, 1);
    CsvColumns columns;
    columns.separator = header.contains(QLatin1Char('\t'))  ? QLatin1Char('\t')
                        : header.contains(QLatin1Char(';')) ? QLatin1Char(';')
                                                            : QLatin1Char(',');
    const QStringList names = header.split(columns.separator);
    for (int i = 0; i < names.size(); ++i) {
        const QString name = names[i].trimmed().remove(QLatin1Char('"')).toLower();
        if (columns.time < 0 && (name == QLatin1String("time") || name == QLatin1String("date") ||
                                 name == QLatin1String("timestamp") || name == QLatin1String("datetime")))
            columns.time = i;
        else if (columns.lat < 0 && (name == QLatin1String("lat") || name == QLatin1String("latitude")))
            columns.lat = i;
        else if (columns.lon < 0 && (name == QLatin1String("lon") || name == QLatin1String("lng") ||
                                     name == QLatin1String("longitude")))
            columns.lon = i;
    }
    return columns;
}

// The CSV file line by line, each at most kMaxCsvLineBytes; lineNumber counts every line read. One
// buffer serves every line.
class CsvLines {
public:
    explicit CsvLines(QIODevice& device)
        : device_(device), buffer_(kMaxCsvLineBytes + 2, Qt::Uninitialized) {}

    // False at the end or when a line is too long (tooLong() then says so).
    bool next(QString& line) {
        const qint64 read = device_.readLine(buffer_.data(), buffer_.size());
        if (read <= 0)
            return false;
        ++lineNumber_;
        if (buffer_[read - 1] != '\n' && read > kMaxCsvLineBytes) {
            tooLong_ = true;
            return false;
        }
        line = QString::fromUtf8(buffer_.constData(), read).trimmed();
        return true;
    }
    int lineNumber() const { return lineNumber_; }
    bool tooLong() const { return tooLong_; }

private:
    QIODevice& device_;
    QByteArray buffer_;
    int lineNumber_ = 0;
    bool tooLong_ = false;
};

} // namespace

Result readGpxTracks(QIODevice& device, const QString& fallbackName, std::vector<GpsTrack>& tracks,
                     TrackReading& reading) {
    std::vector<GpsTrack> found;
    const qint64 pointsLeft = reading.pointsLeft;
    const Result read = GpxReader(device, fallbackName, reading).read(found);
    if (!read.ok()) {
        reading.pointsLeft = pointsLeft;
        return read;
    }
    tracks.insert(tracks.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    return read;
}

Result readCsvTrack(QIODevice& device, const QString& fallbackName, std::vector<GpsTrack>& tracks,
                    TrackReading& reading) {
    CsvLines lines(device);
    auto tooLong = [&lines] {
        return refused(text(strings::kGpsCsvLineTooLong).arg(lines.lineNumber()).arg(kMaxCsvLineBytes));
    };
    QString header;
    while (lines.next(header) && header.isEmpty()) {
    }
    if (lines.tooLong())
        return tooLong();
    if (header.isEmpty())
        return refused(text(strings::kGpsCsvEmpty));
    const CsvColumns columns = csvColumns(header);
    if (columns.lat < 0 || columns.lon < 0)
        return refused(text(strings::kGpsCsvNoColumns));

    GpsTrack track;
    track.name = fallbackName;
    qint64 pointsLeft = reading.pointsLeft;
    QString line;
    while (lines.next(line)) {
        if (lines.lineNumber() % kGoOnInterval == 0 && reading.goOn && !reading.goOn())
            return Result::quietFailure();
        if (line.isEmpty())
            continue;
        const QStringList cells = line.split(columns.separator);
        auto cell = [&cells](int column) {
            return column >= 0 && column < cells.size() ? cells[column].trimmed().remove(QLatin1Char('"'))
                                                        : QString();
        };
        const QString at = QString::number(lines.lineNumber());
        TrackPoint point;
        if (!readPosition(cell(columns.lat), cell(columns.lon), point))
            return refused(text(strings::kGpsBadCoordinates)
                               .arg(at, shown(cell(columns.lat)), shown(cell(columns.lon))));
        const QString time = cell(columns.time);
        point.time = parseTime(time);
        if (!time.isEmpty() && !point.time.isValid())
            return refused(text(strings::kGpsBadTime).arg(at, shown(time)));
        if (pointsLeft <= 0)
            return refused(text(strings::kGpsTooManyPoints).arg(at).arg(kMaxTrackPoints));
        --pointsLeft;
        track.points.push_back(point);
    }
    if (lines.tooLong())
        return tooLong();
    if (track.points.empty())
        return refused(text(strings::kGpsCsvNoPoints));
    track.points.shrink_to_fit();
    reading.pointsLeft = pointsLeft;
    tracks.push_back(std::move(track));
    return Result::success();
}

Result readTrackFile(QIODevice& device, const QString& fallbackName, std::vector<GpsTrack>& tracks,
                     TrackReading& reading) {
    switch (trackFormatOf(device)) {
    case TrackFormat::Gpx:
        return readGpxTracks(device, fallbackName, tracks, reading);
    case TrackFormat::Csv:
        return readCsvTrack(device, fallbackName, tracks, reading);
    default:
        // Formats with no reader of their own are refused as the CSV reader would refuse them.
        return readCsvTrack(device, fallbackName, tracks, reading);
    }
}

Result readTrackFile(const QByteArray& bytes, const QString& fallbackName, std::vector<GpsTrack>& tracks) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TrackReading reading;
    return readTrackFile(buffer, fallbackName, tracks, reading);
}

} // namespace wl
