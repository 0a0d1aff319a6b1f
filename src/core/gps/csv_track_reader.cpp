#include "gps/track_file_reader.h"
#include "gps/track_lines.h"
#include "gps/track_text.h"
#include "text/string_table.h"

#include <QIODevice>

namespace wl {
namespace {

constexpr qint64 kMaxCsvRecordBytes = kMaxTrackLineBytes; // one record, its quoted line breaks included

// The header's columns, by name (any case). The time is one column (time, date, timestamp or
// datetime), or a date and a time of day apart as gpsbabel's unicsv writes them (Date and Time, or
// utc_d and utc_t, which are UTC whatever zone the file's other times are read in).
struct CsvColumns {
    int dateTime = -1, date = -1, timeOfDay = -1, lat = -1, lon = -1;
    bool utc = false;
};

CsvColumns csvColumns(const QStringList& header) {
    CsvColumns columns;
    auto take = [](int& column, int i) {
        if (column < 0)
            column = i;
    };
    for (int i = 0; i < header.size(); ++i) {
        const QString name = header[i].toLower();
        if (name == QLatin1String("timestamp") || name == QLatin1String("datetime"))
            take(columns.dateTime, i);
        else if (name == QLatin1String("date") || name == QLatin1String("utc_d"))
            take(columns.date, i);
        else if (name == QLatin1String("time") || name == QLatin1String("utc_t"))
            take(columns.timeOfDay, i);
        else if (name == QLatin1String("lat") || name == QLatin1String("latitude"))
            take(columns.lat, i);
        else if (name == QLatin1String("lon") || name == QLatin1String("lng") ||
                 name == QLatin1String("longitude"))
            take(columns.lon, i);
    }
    auto isUtc = [&header](int column) {
        return column >= 0 && header[column].startsWith(QLatin1String("utc_"), Qt::CaseInsensitive);
    };
    columns.utc = isUtc(columns.date) || isUtc(columns.timeOfDay);
    // One of date and time alone holds the whole time.
    if (columns.dateTime < 0 && (columns.date < 0) != (columns.timeOfDay < 0)) {
        columns.dateTime = std::max(columns.date, columns.timeOfDay);
        columns.date = columns.timeOfDay = -1;
    }
    return columns;
}

// "2012/04/12" and "12:53:58.379" as unicsv writes them (or "2012-04-12", "12:53"), in zone; invalid
// when they are no date and time.
QDateTime dateAndTimeOfDay(QString date, const QString& timeOfDay, const QTimeZone& zone) {
    date.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('.'), QLatin1Char('-'));
    const QDate day = QDate::fromString(date, Qt::ISODate);
    const QTime time = QTime::fromString(timeOfDay, Qt::ISODateWithMs);
    if (!day.isValid() || !time.isValid())
        return {};
    return QDateTime(day, time, zone).toUTC();
}

// The records of a CSV file as RFC 4180 writes them: cells apart at the separator, a cell in double
// quotes may hold the separator, a doubled quote and line breaks. Cells are trimmed. Empty lines
// are passed over. One record is at most kMaxCsvRecordBytes.
class CsvRecords {
public:
    CsvRecords(QIODevice& device, const TrackReading& reading) : lines_(device), reading_(reading) {}

    // The header: the first record that is not empty, its separator the first of tab, semicolon and
    // comma it holds.
    bool nextHeader(QStringList& cells) {
        QByteArray line;
        while (nextLine(line))
            if (!line.trimmed().isEmpty()) {
                if (line.startsWith("\xEF\xBB\xBF")) // a byte-order mark, as spreadsheets write UTF-8
                    line.remove(0, 3);
                separator_ = line.contains('\t') ? '\t' : line.contains(';') ? ';' : ',';
                return readRecord(line, cells);
            }
        return false;
    }

    // False at the end of the file or at a record that cannot be read (refusal() then says why).
    bool next(QStringList& cells) {
        QByteArray line;
        while (nextLine(line))
            if (!line.trimmed().isEmpty())
                return readRecord(line, cells);
        return false;
    }

    int firstLine() const { return firstLine_; }

    // Why the last next() gave false; success at the end of the file.
    Result refusal() const {
        if (stopped_)
            return Result::quietFailure();
        if (lines_.tooLong())
            return refusedLongTrackLine(lines_);
        if (recordTooLong_)
            return refusedTrackFile(
                stringText(strings::kGpsCsvLineTooLong).arg(firstLine_).arg(kMaxCsvRecordBytes));
        if (openQuote_)
            return refusedTrackFile(stringText(strings::kGpsCsvOpenQuote).arg(firstLine_));
        return Result::success();
    }

private:
    // Every line, blank ones too, counts towards asking whether to go on.
    bool nextLine(QByteArray& line) {
        if (!lines_.next(line))
            return false;
        stopped_ = lines_.stopRequested(reading_);
        return !stopped_;
    }

    bool readRecord(QByteArray line, QStringList& cells) {
        firstLine_ = lines_.lineNumber();
        cells.clear();
        QString cell;
        bool quoted = false;
        qint64 bytes = line.size();
        for (;;) {
            split(QString::fromUtf8(line), cells, cell, quoted);
            if (!quoted)
                return true;
            cell += QLatin1Char('\n');
            if (!nextLine(line)) {
                openQuote_ = !lines_.tooLong() && !stopped_;
                return false;
            }
            bytes += line.size() + 1;
            if (bytes > kMaxCsvRecordBytes) {
                recordTooLong_ = true;
                return false;
            }
        }
    }

    // The cells of one line, going on with a quoted cell the line before left open.
    void split(const QString& line, QStringList& cells, QString& cell, bool& quoted) const {
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            if (quoted) {
                if (c != QLatin1Char('"'))
                    cell += c;
                else if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"'))
                    cell += line[++i];
                else
                    quoted = false;
            } else if (c == QLatin1Char(separator_)) {
                cells << cell.trimmed();
                cell.clear();
            } else if (c == QLatin1Char('"')) {
                // Opens a quoted cell at its start; elsewhere a stray quote is left out.
                quoted = cell.trimmed().isEmpty();
                if (quoted)
                    cell.clear();
            } else {
                cell += c;
            }
        }
        if (!quoted) {
            cells << cell.trimmed();
            cell.clear();
        }
    }

    TrackLines lines_;
    const TrackReading& reading_;
    bool stopped_ = false;
    char separator_ = ',';
    int firstLine_ = 0;
    bool recordTooLong_ = false;
    bool openQuote_ = false;
};

class CsvTrackReader {
public:
    CsvTrackReader(QIODevice& device, TrackReading& reading) : records_(device, reading), reading_(reading) {}

    Result read(const QString& fallbackName, std::vector<GpsTrack>& tracks) {
        QStringList cells;
        if (!records_.nextHeader(cells)) {
            const Result refused = records_.refusal();
            return refused.ok() ? refusedTrackFile(stringText(strings::kGpsCsvEmpty)) : refused;
        }
        columns_ = csvColumns(cells);
        if (columns_.lat < 0 || columns_.lon < 0)
            return refusedTrackFile(stringText(strings::kGpsCsvNoColumns));
        zone_ = columns_.utc ? QTimeZone::utc() : reading_.inputZone;

        GpsTrack track;
        track.name = fallbackName;
        qint64 pointsLeft = reading_.pointsLeft;
        while (records_.next(cells)) {
            TrackPoint point;
            if (Result read = readPoint(cells, point); !read.ok())
                return read;
            if (pointsLeft <= 0)
                return refusedTrackFile(
                    stringText(strings::kGpsTooManyPoints).arg(records_.firstLine()).arg(kMaxTrackPoints));
            --pointsLeft;
            track.points.push_back(point);
        }
        if (Result refused = records_.refusal(); !refused.ok())
            return refused;
        if (track.points.empty())
            return refusedTrackFile(stringText(strings::kGpsCsvNoPoints));
        track.points.shrink_to_fit();
        reading_.pointsLeft = pointsLeft;
        tracks.push_back(std::move(track));
        return Result::success();
    }

private:
    Result readPoint(const QStringList& cells, TrackPoint& point) const {
        auto cell = [&cells](int column) {
            return column >= 0 && column < cells.size() ? cells[column] : QString();
        };
        const QString at = QString::number(records_.firstLine());
        if (!readTrackPosition(cell(columns_.lat), cell(columns_.lon), point))
            return refusedTrackFile(
                stringText(strings::kGpsBadCoordinates)
                    .arg(at, shownTrackValue(cell(columns_.lat)), shownTrackValue(cell(columns_.lon))));
        QString written = cell(columns_.dateTime);
        if (columns_.dateTime >= 0) {
            point.time = parseTrackTime(written, zone_);
        } else if (columns_.date >= 0) {
            const QString date = cell(columns_.date), timeOfDay = cell(columns_.timeOfDay);
            written = (date + QLatin1Char(' ') + timeOfDay).trimmed();
            point.time = dateAndTimeOfDay(date, timeOfDay, zone_);
            // A time column may hold the whole time beside a date column.
            if (!point.time.isValid() && !timeOfDay.isEmpty())
                point.time = parseTrackTime(timeOfDay, zone_);
        }
        if (!written.isEmpty() && !point.time.isValid())
            return refusedTrackFile(stringText(strings::kGpsBadTime).arg(at, shownTrackValue(written)));
        return Result::success();
    }

    CsvRecords records_;
    TrackReading& reading_;
    CsvColumns columns_;
    QTimeZone zone_;
};

} // namespace

Result readCsvTrack(QIODevice& device, const QString& fallbackName, std::vector<GpsTrack>& tracks,
                    TrackReading& reading) {
    return CsvTrackReader(device, reading).read(fallbackName, tracks);
}

} // namespace wl
