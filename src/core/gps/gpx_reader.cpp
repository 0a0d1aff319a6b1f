#include "gps/track_file_reader.h"
#include "gps/track_text.h"
#include "text/string_table.h"

#include <QXmlStreamReader>

namespace wl {
namespace {

// Bounds that keep a hostile file's memory small while real files never meet them.
constexpr qint64 kMaxTokenBytes = 1 << 20; // one element, text or comment
constexpr int kMaxDepth = 64;              // nesting of elements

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
        refusal_ = why.isEmpty() ? Result::quietFailure() : refusedTrackFile(why);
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
        refuse(stringText(strings::kGpsTooDeep).arg(line()).arg(kMaxDepth));
        return false;
    }
    if (xml_.isEndElement())
        --depth_;
    if (++ticks_ % kTrackGoOnInterval == 0 && reading_.goOn && !reading_.goOn()) {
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
    if (!readTrackPosition(lat, lon, point)) {
        refuse(stringText(strings::kGpsBadCoordinates).arg(at, shownTrackValue(lat), shownTrackValue(lon)));
        return false;
    }
    if (reading_.pointsLeft <= 0) {
        refuse(stringText(strings::kGpsTooManyPoints).arg(at).arg(kMaxTrackPoints));
        return false;
    }
    while (nextStartElement()) {
        if (xml_.name() != QLatin1String("time")) {
            skipElement();
            continue;
        }
        const QString at = line();
        const QString written = elementText(kMaxTrackTimeChars + 1);
        point.time = parseTrackTime(written);
        if (!point.time.isValid() && !written.trimmed().isEmpty()) {
            refuse(stringText(strings::kGpsBadTime).arg(at, shownTrackValue(written)));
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
            track.name = elementText(kMaxTrackNameChars).simplified();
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
        return refusedTrackFile(stringText(strings::kGpsTokenTooLong).arg(line()).arg(kMaxTokenBytes));
    if (xml_.hasError())
        return refusedTrackFile(stringText(strings::kGpsXmlUnreadable).arg(line(), xml_.errorString()));
    return Result::success();
}

Result GpxReader::read(std::vector<GpsTrack>& found) {
    // External entities are never fetched and Qt bounds the expansion of internal ones.
    if (!nextStartElement() || xml_.name() != QLatin1String("gpx")) {
        const Result failed = failure();
        return failed.ok() ? refusedTrackFile(stringText(strings::kGpsNotGpx)) : failed;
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

} // namespace wl
