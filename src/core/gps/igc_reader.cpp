#include "gps/igc_reader.h"

#include "gps/track_lines.h"
#include "gps/track_text.h"
#include "text/string_table.h"

#include <QDate>
#include <QStringDecoder>
#include <algorithm>

namespace wl {
namespace {

// The date of "HFDTE150722" or "HFDTEDATE:150722,01".
QDate dateOfRecord(const QByteArray& line) {
    QByteArray value = line.mid(5);
    if (const qsizetype colon = value.indexOf(':'); colon >= 0)
        value = value.mid(colon + 1);
    value = value.trimmed();
    const QDate date = dateOfDdmmyy(value);
    return date.isValid() && (value.size() == 6 || value[6] == ',' || value[6] == ' ') ? date : QDate();
}

QString decodedText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// The value of an H record ("HFPLTPILOTINCHARGE:Jane Doe"), empty where the recorder says it does not
// know it.
QString headerValue(const QByteArray& line) {
    const qsizetype colon = line.indexOf(':');
    if (colon < 0)
        return {};
    const QString value = decodedText(line.mid(colon + 1)).simplified().left(kMaxTrackNameChars);
    for (const char* unknown : {"NIL", "NKN", "UNKNOWN", "-"})
        if (value.compare(QLatin1String(unknown), Qt::CaseInsensitive) == 0)
            return {};
    return value;
}

// Who flew what, from the H records: the first known value of each.
struct IgcNames {
    QString pilot, gliderType, gliderId;

    void read(const QByteArray& line) {
        const QByteArray code = line.mid(2, 3);
        QString* field = code == "PLT"   ? &pilot
                         : code == "GTY" ? &gliderType
                         : code == "GID" ? &gliderId
                                         : nullptr;
        if (field && field->isEmpty())
            *field = headerValue(line);
    }

    // "pilot (glider type glider id)", what of it is known, else the file's name.
    QString trackName(const QString& fallbackName) const {
        QStringList known;
        for (const QString& part : {gliderType, gliderId})
            if (!part.isEmpty())
                known << part;
        const QString glider = known.join(QLatin1Char(' '));
        if (!pilot.isEmpty() && !glider.isEmpty())
            return stringText(strings::kGpsIgcPilotAndGlider).arg(pilot, glider).left(kMaxTrackNameChars);
        if (!pilot.isEmpty())
            return pilot;
        return glider.isEmpty() ? fallbackName : glider.left(kMaxTrackNameChars);
    }
};

// A fix of a B record.
struct IgcFix {
    int msecsOfDay = 0;
    double lat = 0, lon = 0;
    bool valid = false;       // A: a 3D fix; V: a 2D fix or none
    bool hasPosition = false; // not 0°0' N 0°0' E, which recorders write with V when they have nothing
};

// Where each B record holds an extension the I record declares: its bytes [first, last], from 1.
struct IgcExtension {
    int first = 0, last = 0; // 0: none

    // The extension's digits in line; empty when the record is too short to hold it. False when
    // they are not digits.
    bool digitsIn(const QByteArray& line, QByteArray& digits) const {
        digits.clear();
        if (first == 0 || line.size() < last)
            return true;
        digits = line.mid(first - 1, last - first + 1);
        return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    }
};

// The extensions that make a fix finer: more decimals of the minutes of latitude (LAD) and of
// longitude (LOD), and decimals of the second (TDS). The others (FXA, SIU, ENL ...) say nothing
// about where or when.
struct IgcExtensions {
    IgcExtension latitudeDigits, longitudeDigits, secondFraction;
};

// I NN, then NN times SS FF CCC: the first and last byte and the code of each extension.
bool readIgcExtensions(const QByteArray& line, IgcExtensions& extensions) {
    constexpr int kFixedBytes = 35;
    const int count = digitsAt(line, 1, 2);
    if (count < 0 || line.size() < 3 + 7 * count)
        return false;
    extensions = {};
    for (int i = 0; i < count; ++i) {
        const int at = 3 + 7 * i;
        const IgcExtension extension{digitsAt(line, at, 2), digitsAt(line, at + 2, 2)};
        if (extension.first <= kFixedBytes || extension.last < extension.first)
            return false;
        const QByteArray code = line.mid(at + 4, 3);
        if (code == "LAD")
            extensions.latitudeDigits = extension;
        else if (code == "LOD")
            extensions.longitudeDigits = extension;
        else if (code == "TDS")
            extensions.secondFraction = extension;
    }
    return true;
}

// Degrees from DD(D)MMmmm at from, with the hemisphere letter after it and the minutes' further
// decimals of an extension; false when not a position.
bool readIgcAngle(const QByteArray& line, int from, int degreeDigits, char positive, char negative,
                  const QByteArray& furtherDecimals, double limit, double& value) {
    const int degrees = digitsAt(line, from, degreeDigits);
    const int thousandthMinutes = digitsAt(line, from + degreeDigits, 5);
    const char hemisphere = line[from + degreeDigits + 5];
    if (degrees < 0 || thousandthMinutes < 0 || thousandthMinutes >= 60000 ||
        (hemisphere != positive && hemisphere != negative) || furtherDecimals.size() > 6)
        return false;
    qint64 units = thousandthMinutes;
    double unitsPerDegree = 60000;
    for (const char digit : furtherDecimals) {
        units = units * 10 + (digit - '0');
        unitsPerDegree *= 10;
    }
    value = degrees + double(units) / unitsPerDegree;
    if (value > limit)
        return false;
    if (hemisphere == negative)
        value = -value;
    return true;
}

// Five characters of an altitude in metres: digits, or a minus and digits.
bool isIgcAltitude(const QByteArray& line, int from) {
    return digitsAt(line, from, 5) >= 0 || (line[from] == '-' && digitsAt(line, from + 1, 4) >= 0);
}

// B HHMMSS DDMMmmmN DDDMMmmmE V PPPPP GGGGG, then the extensions the I record declares.
bool readIgcFix(const QByteArray& line, const IgcExtensions& extensions, IgcFix& fix) {
    constexpr int kFixedBytes = 35;
    if (line.size() < kFixedBytes)
        return false;
    QByteArray latitudeDigits, longitudeDigits, secondFraction;
    if (!extensions.latitudeDigits.digitsIn(line, latitudeDigits) ||
        !extensions.longitudeDigits.digitsIn(line, longitudeDigits) ||
        !extensions.secondFraction.digitsIn(line, secondFraction))
        return false;
    const int hours = digitsAt(line, 1, 2), minutes = digitsAt(line, 3, 2), seconds = digitsAt(line, 5, 2);
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59)
        return false;
    const int msecs =
        secondFraction.isEmpty() ? 0 : digitsAt(secondFraction.leftJustified(3, '0', true), 0, 3);
    fix.msecsOfDay = ((hours * 60 + minutes) * 60 + seconds) * 1000 + msecs;
    if (!readIgcAngle(line, 7, 2, 'N', 'S', latitudeDigits, 90, fix.lat) ||
        !readIgcAngle(line, 15, 3, 'E', 'W', longitudeDigits, 180, fix.lon))
        return false;
    if ((line[24] != 'A' && line[24] != 'V') || !isIgcAltitude(line, 25) || !isIgcAltitude(line, 30))
        return false;
    fix.valid = line[24] == 'A';
    fix.hasPosition = fix.valid || digitsAt(line, 7, 7) != 0 || digitsAt(line, 15, 8) != 0;
    return true;
}

class IgcReader {
public:
    IgcReader(QIODevice& device, TrackReading& reading) : lines_(device), reading_(reading) {}

    Result read(const QString& fallbackName, std::vector<GpsTrack>& tracks) {
        track_.name = fallbackName;
        pointsLeft_ = reading_.pointsLeft;
        QByteArray line;
        while (lines_.next(line)) {
            if (lines_.stopRequested(reading_))
                return Result::quietFailure();
            if (Result record = readRecord(line.trimmed()); !record.ok())
                return record;
        }
        if (lines_.tooLong())
            return refusedLongTrackLine(lines_);
        if (track_.points.empty())
            return refusedTrackFile(stringText(strings::kGpsIgcNoPoints));
        track_.name = names_.trackName(fallbackName);
        track_.points.shrink_to_fit();
        if (withoutPosition_ > 0)
            reading_.warnings
                << stringText(strings::kGpsIgcNoPositions).arg(fallbackName).arg(withoutPosition_);
        reading_.pointsLeft = pointsLeft_;
        tracks.push_back(std::move(track_));
        return Result::success();
    }

private:
    // H records give the date and the names, B records the points; the other records (I, J, K, L,
    // E, F, G, C ...) hold nothing a replay shows.
    Result readRecord(const QByteArray& line) {
        if (line.startsWith('B'))
            return readFix(line);
        if (line.startsWith('H') && line.mid(2, 3) == "DTE")
            return readDate(line);
        if (line.startsWith('I') && !readIgcExtensions(line, extensions_))
            return refusedTrackFile(stringText(strings::kGpsIgcBadExtensions)
                                        .arg(lines_.lineNumber())
                                        .arg(shownTrackValue(decodedText(line))));
        if (line.startsWith('H'))
            names_.read(line);
        return Result::success();
    }

    Result readDate(const QByteArray& line) {
        date_ = dateOfRecord(line);
        if (!date_.isValid())
            return refusedTrackFile(stringText(strings::kGpsIgcBadDate)
                                        .arg(lines_.lineNumber())
                                        .arg(shownTrackValue(decodedText(line))));
        previousMsecs_ = -1;
        return Result::success();
    }

    Result readFix(const QByteArray& line) {
        const int at = lines_.lineNumber();
        IgcFix fix;
        if (!readIgcFix(line, extensions_, fix))
            return refusedTrackFile(
                stringText(strings::kGpsIgcBadRecord).arg(at).arg(shownTrackValue(decodedText(line))));
        if (!date_.isValid())
            return refusedTrackFile(stringText(strings::kGpsIgcNoDate).arg(at));
        if (previousMsecs_ >= 0 && fix.msecsOfDay < previousMsecs_)
            date_ = date_.addDays(1);
        previousMsecs_ = fix.msecsOfDay;
        // A V record (no 3D fix) still holds a 2D fix's position, good for a map; only the ones
        // with no position at all are left out.
        if (!fix.hasPosition) {
            ++withoutPosition_;
            return Result::success();
        }
        if (pointsLeft_ <= 0)
            return refusedTrackFile(stringText(strings::kGpsTooManyPoints).arg(at).arg(kMaxTrackPoints));
        --pointsLeft_;
        track_.points.push_back(
            {fix.lat, fix.lon,
             QDateTime(date_, QTime::fromMSecsSinceStartOfDay(fix.msecsOfDay), QTimeZone::utc())});
        return Result::success();
    }

    TrackLines lines_;
    TrackReading& reading_;
    GpsTrack track_;
    IgcNames names_;
    IgcExtensions extensions_;
    QDate date_;
    int previousMsecs_ = -1;
    qint64 pointsLeft_ = 0;
    int withoutPosition_ = 0;
};

} // namespace

Result readIgcTrack(QIODevice& device, const QString& fallbackName, std::vector<GpsTrack>& tracks,
                    TrackReading& reading) {
    return IgcReader(device, reading).read(fallbackName, tracks);
}

} // namespace wl
