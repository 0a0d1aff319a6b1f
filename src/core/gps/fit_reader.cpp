#include "gps/fit_reader.h"

#include "gps/track_text.h"
#include "text/string_table.h"

#include <QIODevice>
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace wl {
namespace {

constexpr qint64 kFitEpoch = 631065600; // 1989-12-31T00:00:00Z, where FIT's seconds start
constexpr quint16 kSessionMessage = 18;
constexpr quint16 kRecordMessage = 20;
constexpr quint8 kTimestampField = 253;
constexpr quint8 kLatitudeField = 0;
constexpr quint8 kLongitudeField = 1;
constexpr quint8 kSessionStartField = 2;
constexpr quint8 kSessionSportField = 5;
constexpr quint32 kInvalidTime = 0xFFFFFFFF;
constexpr qint32 kInvalidSemicircles = 0x7FFFFFFF;
constexpr quint8 kInvalidSport = 0xFF;
constexpr int kLocalTypes = 16;
constexpr qint64 kChunkBytes = 64 * 1024;
// A replay shows at most a thousand layers: more sessions (or tracks of chained files) than that are not
// an activity.
constexpr int kMaxSessions = 1000;

// The sports a session names, as a person says them; others leave the track's name without one.
struct SportName {
    int sport;
    int text;
};
constexpr SportName kSportNames[] = {
    {1, strings::kFitSportRunning},   {2, strings::kFitSportCycling},  {3, strings::kFitSportTransition},
    {5, strings::kFitSportSwimming},  {11, strings::kFitSportWalking}, {12, strings::kFitSportCrossCountry},
    {13, strings::kFitSportAlpine},   {15, strings::kFitSportRowing},  {17, strings::kFitSportHiking},
    {19, strings::kFitSportPaddling},
};

QString sportName(int sport) {
    for (const SportName& name : kSportNames)
        if (name.sport == sport)
            return stringText(name.text);
    return {};
}

QString hex16(quint16 value) {
    return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

// The bytes of the file in order, counted and summed into the CRC as they are taken; read from the
// device a chunk at a time.
class FitStream {
public:
    explicit FitStream(QIODevice& device) : device_(device) {}

    // Takes up to size bytes into out; fewer only at the end of the file.
    qint64 take(char* out, qint64 size) {
        qint64 taken = 0;
        while (taken < size) {
            if (at_ == buffer_.size() && !fill())
                break;
            const qint64 n = std::min(size - taken, qint64(buffer_.size()) - at_);
            std::memcpy(out + taken, buffer_.constData() + at_, size_t(n));
            crc_ = fitCrc(crc_, out + taken, n);
            at_ += n;
            taken += n;
        }
        offset_ += taken;
        return taken;
    }
    bool atEnd() { return at_ == buffer_.size() && !fill(); }
    qint64 offset() const { return offset_; }
    quint16 crc() const { return crc_; }
    void restartCrc() { crc_ = 0; }
    // What the file still holds after what was taken, where the device knows its size; -1 otherwise.
    qint64 left() const {
        return device_.isSequential() ? -1 : device_.size() - device_.pos() + (buffer_.size() - at_);
    }

private:
    bool fill() {
        buffer_.resize(kChunkBytes);
        const qint64 read = device_.read(buffer_.data(), kChunkBytes);
        buffer_.resize(std::max<qint64>(read, 0));
        at_ = 0;
        return read > 0;
    }

    QIODevice& device_;
    QByteArray buffer_;
    qint64 at_ = 0;
    qint64 offset_ = 0;
    quint16 crc_ = 0;
};

struct FitField {
    quint8 number = 0;
    quint8 size = 0;
    int offset = 0; // in the message's bytes
};

// What a definition message says of the data messages of its local type.
struct FitDefinition {
    bool defined = false;
    bool bigEndian = false;
    quint16 global = 0;
    std::vector<FitField> fields;
    int bytes = 0; // of a data message, developer fields included
};

struct FitSession {
    std::optional<quint32> start;
    std::optional<quint32> end;
    int sport = -1;
};

// A track before it is named: its points and its session's sport (-1: none).
struct FitTrack {
    int sport = -1;
    std::vector<TrackPoint> points;
};

quint32 unsignedValue(const uchar* bytes, int size, bool bigEndian) {
    quint32 value = 0;
    for (int i = 0; i < size; ++i)
        value |= quint32(bytes[bigEndian ? i : size - 1 - i]) << (8 * (size - 1 - i));
    return value;
}

// The field of a data message as a 32-bit value, or none when the message lacks it or it is not 4 bytes.
std::optional<quint32> field32(const FitDefinition& definition, const QByteArray& message, quint8 number) {
    for (const FitField& field : definition.fields)
        if (field.number == number && field.size == 4)
            return unsignedValue(reinterpret_cast<const uchar*>(message.constData()) + field.offset, 4,
                                 definition.bigEndian);
    return std::nullopt;
}

std::optional<quint8> field8(const FitDefinition& definition, const QByteArray& message, quint8 number) {
    for (const FitField& field : definition.fields)
        if (field.number == number && field.size == 1)
            return quint8(message[field.offset]);
    return std::nullopt;
}

std::optional<quint32> validTime(std::optional<quint32> time) {
    return time && *time != kInvalidTime ? time : std::nullopt;
}

QDateTime fitTime(quint32 seconds) {
    return QDateTime::fromSecsSinceEpoch(kFitEpoch + seconds, Qt::UTC);
}

double degrees(qint32 semicircles) {
    return double(semicircles) * (180.0 / 2147483648.0);
}

// Reads the FIT files of one stream in turn; a refusal stops it at the byte at fault.
class FitReader {
public:
    FitReader(QIODevice& device, TrackReading& reading) : stream_(device), reading_(reading) {}
    Result read(std::vector<FitTrack>& found);

private:
    bool readFile(std::vector<FitTrack>& found);
    bool readHeader(qint64& dataSize);
    bool readMessage(qint64 left);
    bool readDefinition(quint8 header, qint64 left, qint64 at);
    bool readData(int local, std::optional<quint8> timeOffset, qint64 left, qint64 at);
    void keepSession(const FitDefinition& definition, const QByteArray& message);
    bool keepRecord(const FitDefinition& definition, const QByteArray& message, std::optional<quint32> time,
                    qint64 at);
    void splitIntoTracks(std::vector<FitTrack>& found);
    bool take(char* out, qint64 size, qint64 at, bool inMessage);
    bool refuse(const QString& why);
    bool refuseAt(qint64 at, const QString& why);
    bool refuseMessage(qint64 at, const QString& why);

    FitStream stream_;
    TrackReading& reading_;
    Result refusal_ = Result::success();
    qint64 dataEnd_ = 0;
    int messages_ = 0; // of the whole stream, the one being read
    std::array<FitDefinition, kLocalTypes> definitions_;
    std::optional<quint32> lastTime_;
    std::vector<TrackPoint> points_;
    std::vector<FitSession> sessions_;
    QByteArray message_;
};

bool FitReader::refuse(const QString& why) {
    if (refusal_.ok())
        refusal_ = why.isEmpty() ? Result::quietFailure() : refusedTrackFile(why);
    return false;
}

bool FitReader::refuseAt(qint64 at, const QString& why) {
    return refuse(stringText(strings::kFitAtByte).arg(at).arg(why));
}

bool FitReader::refuseMessage(qint64 at, const QString& why) {
    return refuse(stringText(strings::kFitAtMessage).arg(at).arg(messages_).arg(why));
}

// Takes size bytes, or refuses the file as cut short: the bytes missing are those up to the end of the
// data and its CRC (inMessage) or of the header.
bool FitReader::take(char* out, qint64 size, qint64 at, bool inMessage) {
    const qint64 taken = stream_.take(out, size);
    if (taken == size)
        return true;
    const QString why =
        stringText(strings::kFitCutShort).arg(inMessage ? dataEnd_ + 2 - stream_.offset() : size - taken);
    return inMessage ? refuseMessage(at, why) : refuseAt(at, why);
}

bool FitReader::readHeader(qint64& dataSize) {
    const qint64 at = stream_.offset();
    stream_.restartCrc();
    uchar header[14];
    if (!take(reinterpret_cast<char*>(header), 1, at, false))
        return false;
    if (header[0] != 12 && header[0] != 14)
        return refuseAt(at, stringText(strings::kFitHeaderSize).arg(header[0]));
    if (!take(reinterpret_cast<char*>(header) + 1, header[0] - 1, at, false))
        return false;
    if (std::memcmp(header + 8, ".FIT", 4) != 0)
        return refuseAt(at, stringText(strings::kFitNoSignature));
    if (header[0] == 14) {
        const quint16 written = unsignedValue(header + 12, 2, false);
        const quint16 computed = fitCrc(0, reinterpret_cast<const char*>(header), 12);
        if (written != 0 && written != computed)
            return refuseAt(at, stringText(strings::kFitHeaderCrc).arg(hex16(written), hex16(computed)));
    }
    dataSize = unsignedValue(header + 4, 4, false);
    dataEnd_ = stream_.offset() + dataSize;
    // What a file on disk does not hold is refused now, not after reading all it does.
    if (const qint64 left = stream_.left(); left >= 0 && dataSize + 2 > left)
        return refuseAt(at, stringText(strings::kFitCutShort).arg(dataSize + 2 - left));
    return true;
}

bool FitReader::readDefinition(quint8 header, qint64 left, qint64 at) {
    const auto tooLong = [&](qint64 bytes) {
        return refuseMessage(at, stringText(strings::kFitMessageTooLong).arg(bytes).arg(left));
    };
    uchar fixed[5];
    if (left < 5)
        return tooLong(5);
    if (!take(reinterpret_cast<char*>(fixed), 5, at, true))
        return false;
    if (fixed[1] > 1)
        return refuseMessage(at, stringText(strings::kFitBadArchitecture).arg(fixed[1]));
    FitDefinition definition;
    definition.defined = true;
    definition.bigEndian = fixed[1] == 1;
    definition.global = quint16(unsignedValue(fixed + 2, 2, definition.bigEndian));
    qint64 bytes = 5 + 3 * qint64(fixed[4]);
    if (bytes > left)
        return tooLong(bytes);
    uchar fields[3 * 255];
    if (!take(reinterpret_cast<char*>(fields), 3 * qint64(fixed[4]), at, true))
        return false;
    for (int i = 0; i < fixed[4]; ++i) {
        definition.fields.push_back({fields[3 * i], fields[3 * i + 1], definition.bytes});
        definition.bytes += fields[3 * i + 1];
    }
    // Developer fields: only their sizes matter here, to step over them in the data messages.
    if (header & 0x20) {
        uchar count = 0;
        if (++bytes > left)
            return tooLong(bytes);
        if (!take(reinterpret_cast<char*>(&count), 1, at, true))
            return false;
        bytes += 3 * qint64(count);
        if (bytes > left)
            return tooLong(bytes);
        if (!take(reinterpret_cast<char*>(fields), 3 * qint64(count), at, true))
            return false;
        for (int i = 0; i < count; ++i)
            definition.bytes += fields[3 * i + 1];
    }
    definitions_[header & 0x0F] = std::move(definition);
    return true;
}

void FitReader::keepSession(const FitDefinition& definition, const QByteArray& message) {
    FitSession session;
    session.start = validTime(field32(definition, message, kSessionStartField));
    session.end = validTime(field32(definition, message, kTimestampField));
    if (const auto sport = field8(definition, message, kSessionSportField); sport && *sport != kInvalidSport)
        session.sport = *sport;
    sessions_.push_back(session);
}

bool FitReader::keepRecord(const FitDefinition& definition, const QByteArray& message,
                           std::optional<quint32> time, qint64 at) {
    const auto lat = field32(definition, message, kLatitudeField);
    const auto lon = field32(definition, message, kLongitudeField);
    if (!lat || !lon || qint32(*lat) == kInvalidSemicircles || qint32(*lon) == kInvalidSemicircles)
        return true;
    TrackPoint point;
    point.lat = degrees(qint32(*lat));
    point.lon = degrees(qint32(*lon));
    if (point.lat < -90 || point.lat > 90)
        return refuseMessage(
            at, stringText(strings::kFitBadPosition)
                    .arg(QString::number(point.lat, 'f', 7), QString::number(point.lon, 'f', 7)));
    if (reading_.pointsLeft <= 0)
        return refuseMessage(at, stringText(strings::kFitTooManyPoints).arg(kMaxTrackPoints));
    if (time)
        point.time = fitTime(*time);
    --reading_.pointsLeft;
    points_.push_back(point);
    return true;
}

bool FitReader::readData(int local, std::optional<quint8> timeOffset, qint64 left, qint64 at) {
    const FitDefinition& definition = definitions_[local];
    if (!definition.defined)
        return refuseMessage(at, stringText(strings::kFitUndefinedMessage).arg(local));
    if (definition.bytes > left)
        return refuseMessage(at, stringText(strings::kFitMessageTooLong).arg(definition.bytes).arg(left));
    message_.resize(definition.bytes);
    if (!take(message_.data(), definition.bytes, at, true))
        return false;
    // A compressed header gives the seconds past the last full time, modulo 32; a timestamp field
    // starts a new full time.
    std::optional<quint32> time = validTime(field32(definition, message_, kTimestampField));
    if (!time && timeOffset && lastTime_) {
        time = (*lastTime_ & ~quint32(0x1F)) + *timeOffset;
        if (*timeOffset < (*lastTime_ & 0x1F))
            time = *time + 0x20;
    }
    if (time)
        lastTime_ = time;
    if (definition.global == kRecordMessage)
        return keepRecord(definition, message_, time, at);
    if (definition.global == kSessionMessage) {
        if (sessions_.size() >= kMaxSessions)
            return refuseMessage(at, stringText(strings::kFitTooManySessions).arg(kMaxSessions));
        keepSession(definition, message_);
    }
    return true;
}

bool FitReader::readMessage(qint64 left) {
    const qint64 at = stream_.offset();
    ++messages_;
    if (messages_ % kTrackGoOnInterval == 0 && reading_.goOn && !reading_.goOn())
        return refuse({});
    char header = 0;
    if (!take(&header, 1, at, true))
        return false;
    const quint8 bits = quint8(header);
    if (bits & 0x80)
        return readData((bits >> 5) & 0x03, quint8(bits & 0x1F), left - 1, at);
    if (bits & 0x40)
        return readDefinition(bits, left - 1, at);
    return readData(bits & 0x0F, std::nullopt, left - 1, at);
}

// Each point goes to the session whose start and end bound its time, or to the nearest one; a point
// without time to the session of the point before it.
void FitReader::splitIntoTracks(std::vector<FitTrack>& found) {
    struct Bounds {
        qint64 start, end;
        int sport;
    };
    std::vector<Bounds> bounds;
    for (const FitSession& session : sessions_) {
        if (!session.start && !session.end)
            continue;
        const qint64 start = kFitEpoch + session.start.value_or(*session.end);
        const qint64 end = kFitEpoch + session.end.value_or(*session.start);
        bounds.push_back({start, std::max(start, end), session.sport});
    }
    if (bounds.empty()) {
        if (!points_.empty())
            found.push_back({-1, std::move(points_)});
        return;
    }
    std::stable_sort(bounds.begin(), bounds.end(),
                     [](const Bounds& a, const Bounds& b) { return a.start < b.start; });
    std::vector<FitTrack> parts(bounds.size());
    std::size_t current = 0;
    for (TrackPoint& point : points_) {
        if (point.time.isValid()) {
            const qint64 t = point.time.toSecsSinceEpoch();
            // The last session starting at or before t, or the first.
            const auto after = std::upper_bound(bounds.begin(), bounds.end(), t,
                                                [](qint64 t, const Bounds& b) { return t < b.start; });
            current = after == bounds.begin() ? 0 : std::size_t(after - bounds.begin() - 1);
            if (t > bounds[current].end && current + 1 < bounds.size() &&
                bounds[current + 1].start - t < t - bounds[current].end)
                ++current;
        }
        parts[current].points.push_back(point);
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].points.empty())
            continue;
        parts[i].sport = bounds[i].sport;
        found.push_back(std::move(parts[i]));
    }
}

bool FitReader::readFile(std::vector<FitTrack>& found) {
    qint64 dataSize = 0;
    if (!readHeader(dataSize))
        return false;
    while (stream_.offset() < dataEnd_)
        if (!readMessage(dataEnd_ - stream_.offset()))
            return false;
    const qint64 at = stream_.offset();
    const quint16 computed = stream_.crc();
    uchar crc[2];
    if (!take(reinterpret_cast<char*>(crc), 2, at, true))
        return false;
    const quint16 written = quint16(unsignedValue(crc, 2, false));
    if (written != computed)
        return refuseAt(at, stringText(strings::kFitFileCrc).arg(hex16(written), hex16(computed)));
    splitIntoTracks(found);
    // Chained files of a point each would otherwise make a track of every point.
    if (found.size() > kMaxSessions)
        return refuseAt(at, stringText(strings::kFitTooManySessions).arg(kMaxSessions));
    // A chained file starts afresh: its own definitions, times and sessions.
    definitions_ = {};
    lastTime_.reset();
    points_ = {};
    sessions_.clear();
    return true;
}

Result FitReader::read(std::vector<FitTrack>& found) {
    do {
        if (!readFile(found))
            return refusal_;
    } while (!stream_.atEnd());
    return Result::success();
}

} // namespace

quint16 fitCrc(quint16 crc, const char* bytes, qint64 size) {
    static constexpr quint16 kTable[16] = {0x0000, 0xCC01, 0xD801, 0x1400, 0xF001, 0x3C00, 0x2800, 0xE401,
                                           0xA001, 0x6C00, 0x7800, 0xB401, 0x5000, 0x9C01, 0x8801, 0x4400};
    for (qint64 i = 0; i < size; ++i) {
        const quint8 byte = quint8(bytes[i]);
        quint16 tmp = kTable[crc & 0xF];
        crc = (crc >> 4) & 0x0FFF;
        crc = crc ^ tmp ^ kTable[byte & 0xF];
        tmp = kTable[crc & 0xF];
        crc = (crc >> 4) & 0x0FFF;
        crc = crc ^ tmp ^ kTable[(byte >> 4) & 0xF];
    }
    return crc;
}

Result readFitTracks(QIODevice& device, const QString& fallbackName, std::vector<GpsTrack>& tracks,
                     TrackReading& reading) {
    std::vector<FitTrack> found;
    const qint64 pointsLeft = reading.pointsLeft;
    if (Result read = FitReader(device, reading).read(found); !read.ok()) {
        reading.pointsLeft = pointsLeft;
        return read;
    }
    for (std::size_t i = 0; i < found.size(); ++i) {
        GpsTrack track;
        const QString sport = sportName(found[i].sport);
        if (found.size() == 1)
            track.name = fallbackName;
        else if (sport.isEmpty())
            track.name = QStringLiteral("%1 %2").arg(fallbackName).arg(i + 1);
        else
            track.name = QStringLiteral("%1 %2 %3").arg(fallbackName).arg(i + 1).arg(sport);
        track.points = std::move(found[i].points);
        track.points.shrink_to_fit();
        tracks.push_back(std::move(track));
    }
    return Result::success();
}

} // namespace wl
