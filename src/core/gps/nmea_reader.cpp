#include "gps/nmea_reader.h"

#include "gps/track_lines.h"
#include "gps/track_text.h"
#include "text/string_table.h"

#include <QDate>

namespace wl {
namespace {

constexpr int kMsecsPerDay = 24 * 3600 * 1000;

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The fields of "$ADDR,f1,f2...*hh", the address first; false when the line is no sentence or its
// checksum (XOR of the characters between '$' and '*') does not match. A sentence without "*hh" is
// taken unchecked, as older receivers write it.
bool sentenceFields(const QByteArray& line, QList<QByteArray>& fields) {
    if (!line.startsWith('$'))
        return false;
    qsizetype end = line.size();
    if (const qsizetype star = line.lastIndexOf('*'); star >= 0) {
        if (star + 3 != line.size() || hexValue(line[star + 1]) < 0 || hexValue(line[star + 2]) < 0)
            return false;
        unsigned char sum = 0;
        for (qsizetype i = 1; i < star; ++i)
            sum ^= static_cast<unsigned char>(line[i]);
        if (sum != hexValue(line[star + 1]) * 16 + hexValue(line[star + 2]))
            return false;
        end = star;
    }
    fields = line.mid(1, end - 1).split(',');
    return true;
}

// The sentence's type for a talker's sentence ("GNRMC" → "RMC"); empty for proprietary ones ($P...).
QByteArray sentenceType(const QByteArray& address) {
    return address.size() == 5 && !address.startsWith('P') ? address.mid(2) : QByteArray();
}

// hhmmss or hhmmss.sss as milliseconds of the day; -1 when it is no time.
int msecsOfDay(const QByteArray& text) {
    const int hours = digitsAt(text, 0, 2), minutes = digitsAt(text, 2, 2), seconds = digitsAt(text, 4, 2);
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59)
        return -1;
    int msecs = 0;
    if (text.size() > 6) {
        if (text[6] != '.' || text.size() == 7)
            return -1;
        for (qsizetype i = 7; i < text.size(); ++i)
            if (text[i] < '0' || text[i] > '9')
                return -1;
        msecs = digitsAt(text.mid(7).leftJustified(3, '0', true), 0, 3);
    }
    return ((hours * 60 + minutes) * 60 + seconds) * 1000 + msecs;
}

// (d)ddmm.mmmm and its hemisphere as degrees; false when it is no angle of at most limit.
bool readNmeaAngle(const QByteArray& text, const QByteArray& hemisphere, int maxDegreeDigits, char positive,
                   char negative, double limit, double& value) {
    qsizetype dot = text.indexOf('.');
    if (dot < 0)
        dot = text.size();
    const int degreeDigits = int(dot) - 2;
    if (degreeDigits < 1 || degreeDigits > maxDegreeDigits || hemisphere.size() != 1 ||
        (hemisphere[0] != positive && hemisphere[0] != negative))
        return false;
    const int degrees = digitsAt(text, 0, degreeDigits);
    const QByteArray minutesText = text.mid(degreeDigits);
    for (qsizetype i = 0; i < minutesText.size(); ++i)
        if (i != 2 && (minutesText[i] < '0' || minutesText[i] > '9'))
            return false;
    bool ok = false;
    const double minutes = minutesText.toDouble(&ok);
    if (degrees < 0 || !ok || minutes >= 60)
        return false;
    value = degrees + minutes / 60;
    if (value > limit)
        return false;
    if (hemisphere[0] == negative)
        value = -value;
    return true;
}

bool readNmeaPosition(const QList<QByteArray>& fields, int from, TrackPoint& point) {
    return readNmeaAngle(fields[from], fields[from + 1], 2, 'N', 'S', 90, point.lat) &&
           readNmeaAngle(fields[from + 2], fields[from + 3], 3, 'E', 'W', 180, point.lon);
}

// A fix of one sentence: its position, the milliseconds of its day and, from an RMC, its date.
struct NmeaFix {
    TrackPoint point;
    int msecs = -1;
    QDate date;
};

enum class SentenceRead { Fix, Skipped, Bad };

// RMC: time, status, lat, N/S, lon, E/W, speed, course, date DDMMYY, variation, E/W[, mode].
SentenceRead readRmc(const QList<QByteArray>& fields, NmeaFix& fix) {
    if (fields.size() < 10)
        return SentenceRead::Bad;
    // V: the receiver has no fix; the mode N of NMEA 2.3 says the same.
    if (fields[2] != "A" || (fields.size() > 12 && fields[12] == "N"))
        return SentenceRead::Skipped;
    fix.msecs = msecsOfDay(fields[1]);
    fix.date = fields[9].size() == 6 ? dateOfDdmmyy(fields[9]) : QDate();
    return fix.msecs >= 0 && fix.date.isValid() && readNmeaPosition(fields, 3, fix.point) ? SentenceRead::Fix
                                                                                          : SentenceRead::Bad;
}

// GGA: time, lat, N/S, lon, E/W, quality, satellites, HDOP, altitude ...
SentenceRead readGga(const QList<QByteArray>& fields, NmeaFix& fix) {
    if (fields.size() < 7)
        return SentenceRead::Bad;
    // 0: no fix; 7: a position typed in; 8: a simulator's.
    const QByteArray& quality = fields[6];
    if (quality.isEmpty() || quality == "0" || quality == "7" || quality == "8")
        return SentenceRead::Skipped;
    if (quality.size() != 1 || quality[0] < '1' || quality[0] > '6')
        return SentenceRead::Bad;
    fix.msecs = msecsOfDay(fields[1]);
    return fix.msecs >= 0 && readNmeaPosition(fields, 2, fix.point) ? SentenceRead::Fix : SentenceRead::Bad;
}

SentenceRead readSentence(const QByteArray& line, NmeaFix& fix) {
    QList<QByteArray> fields;
    if (!sentenceFields(line, fields))
        return SentenceRead::Bad;
    const QByteArray type = sentenceType(fields[0]);
    if (type == "RMC")
        return readRmc(fields, fix);
    if (type == "GGA")
        return readGga(fields, fix);
    return SentenceRead::Skipped;
}

class NmeaReader {
public:
    NmeaReader(QIODevice& device, TrackReading& reading) : lines_(device), reading_(reading) {}

    Result read(const QString& fallbackName, std::vector<GpsTrack>& tracks) {
        track_.name = fallbackName;
        pointsLeft_ = reading_.pointsLeft;
        QByteArray line;
        while (lines_.next(line)) {
            if (lines_.stopRequested(reading_))
                return Result::quietFailure();
            line = line.trimmed();
            if (line.isEmpty())
                continue;
            NmeaFix fix;
            const SentenceRead read = readSentence(line, fix);
            if (read == SentenceRead::Bad)
                ++badLines_;
            else if (read == SentenceRead::Fix)
                if (Result kept = keep(fix); !kept.ok())
                    return kept;
        }
        if (lines_.tooLong())
            return refusedLongTrackLine(lines_);
        if (!undated_.empty())
            return refusedTrackFile(stringText(strings::kGpsNmeaNoDate));
        if (track_.points.empty())
            return refusedTrackFile(stringText(strings::kGpsNmeaNoFixes));
        if (badLines_ > 0)
            reading_.warnings << stringText(strings::kGpsNmeaSkippedLines).arg(fallbackName).arg(badLines_);
        track_.points.shrink_to_fit();
        reading_.pointsLeft = pointsLeft_;
        tracks.push_back(std::move(track_));
        return Result::success();
    }

private:
    Result keep(const NmeaFix& fix) {
        if (pointsLeft_ <= 0)
            return refusedTrackFile(
                stringText(strings::kGpsTooManyPoints).arg(lines_.lineNumber()).arg(kMaxTrackPoints));
        --pointsLeft_;
        if (fix.date.isValid())
            keepDated(fix);
        else if (date_.isValid())
            keepAfterDate(fix);
        else
            undated_.push_back(fix); // dated by the first RMC
        return Result::success();
    }

    // An RMC: its own date; the fixes before the first one take it too (the day before where their
    // time is more than half a day after the RMC's: they were before midnight). A GGA of the same
    // instant just before it was dated by guess: after a gap of days the guess is wrong, and the
    // RMC's date is the one.
    void keepDated(const NmeaFix& fix) {
        if (lastDatedByGuess_ && track_.points.back().time.time().msecsSinceStartOfDay() == fix.msecs) {
            track_.points.pop_back();
            ++pointsLeft_;
        }
        lastDatedByGuess_ = false;
        for (const NmeaFix& before : undated_)
            add(before, fix.date.addDays(before.msecs > fix.msecs + kMsecsPerDay / 2 ? -1 : 0));
        undated_ = {};
        date_ = fix.date;
        lastMsecs_ = fix.msecs;
        add(fix, date_);
    }

    // A GGA after an RMC: the RMC's date, the next day once the clock went back by more than half a
    // day (midnight passed; a sentence a moment late is not a new day).
    void keepAfterDate(const NmeaFix& fix) {
        if (fix.msecs < lastMsecs_ - kMsecsPerDay / 2)
            date_ = date_.addDays(1);
        lastMsecs_ = fix.msecs;
        lastDatedByGuess_ = add(fix, date_);
    }

    // The sentences of one instant (a GGA and an RMC) are one point. False when the point was one
    // already.
    bool add(NmeaFix fix, const QDate& date) {
        fix.point.time = QDateTime(date, QTime::fromMSecsSinceStartOfDay(fix.msecs), QTimeZone::utc());
        if (!track_.points.empty() && track_.points.back().time == fix.point.time) {
            ++pointsLeft_;
            return false;
        }
        track_.points.push_back(fix.point);
        return true;
    }

    TrackLines lines_;
    TrackReading& reading_;
    GpsTrack track_;
    std::vector<NmeaFix> undated_;
    QDate date_;
    int lastMsecs_ = 0;
    bool lastDatedByGuess_ = false; // the last point is a GGA's, dated after the RMC before it
    qint64 pointsLeft_ = 0;
    int badLines_ = 0;
};

} // namespace

Result readNmeaTrack(QIODevice& device, const QString& fallbackName, std::vector<GpsTrack>& tracks,
                     TrackReading& reading) {
    return NmeaReader(device, reading).read(fallbackName, tracks);
}

} // namespace wl
