/*
 * Turns delimited text with a header row into one track of points. The first non-blank line
 * settles the separator and the position of each known column, and every later non-blank line is
 * then cut by that layout into one point. Lines come through a single bounded buffer, so memory
 * per line stays fixed whatever the file holds. The first bad line ends the reading with a refusal
 * naming it, and the caller's tracks and point budget change only once the whole file has been
 * accepted.
 */
#include "gps/track_file_reader.h"
#include "gps/track_text.h"
#include "text/string_table.h"

#include <QIODevice>

namespace wl {
namespace {

constexpr qint64 kMaxCsvLineBytes = 1 << 16; // one line of a CSV file

// The CSV header's columns, by name.
struct CsvColumns {
    QChar separator;
    int time = -1, lat = -1, lon = -1;
};

// Tab wins over semicolon and semicolon over comma, whatever else the header contains. Names match
// without regard to case, quotes or surrounding spaces, and the first match of a kind is kept:
// "Time;Lat;Lon;lat" gives time 0, lat 1, lon 2. A column not found stays -1.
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
        // readLine keeps one byte of the buffer for a terminating zero, so it returns at most
        // 65537 bytes: a full line of 65536 plus its newline. That many without a newline means
        // the line runs on.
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

Result readCsvTrack(QIODevice& device, const QString& fallbackName, std::vector<GpsTrack>& tracks,
                    TrackReading& reading) {
    CsvLines lines(device);
    auto tooLong = [&lines] {
        return refusedTrackFile(
            stringText(strings::kGpsCsvLineTooLong).arg(lines.lineNumber()).arg(kMaxCsvLineBytes));
    };
    QString header;
    while (lines.next(header) && header.isEmpty()) {
    }
    // Must come before the empty check: an overlong first line also leaves header empty and would
    // be reported as an empty file.
    if (lines.tooLong())
        return tooLong();
    if (header.isEmpty())
        return refusedTrackFile(stringText(strings::kGpsCsvEmpty));
    const CsvColumns columns = csvColumns(header);
    // Only the position is required; without a time column the time cell reads as empty, which is
    // accepted below.
    if (columns.lat < 0 || columns.lon < 0)
        return refusedTrackFile(stringText(strings::kGpsCsvNoColumns));

    GpsTrack track;
    track.name = fallbackName;
    // Counted on a copy, so a refusal or a cancel halfway leaves the shared budget as it was.
    qint64 pointsLeft = reading.pointsLeft;
    QString line;
    while (lines.next(line)) {
        // Asked before blank lines are skipped, so a long run of them can still be cancelled.
        if (lines.lineNumber() % kTrackGoOnInterval == 0 && reading.goOn && !reading.goOn())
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
        if (!readTrackPosition(cell(columns.lat), cell(columns.lon), point))
            return refusedTrackFile(
                stringText(strings::kGpsBadCoordinates)
                    .arg(at, shownTrackValue(cell(columns.lat)), shownTrackValue(cell(columns.lon))));
        const QString time = cell(columns.time);
        point.time = parseTrackTime(time);
        if (!time.isEmpty() && !point.time.isValid())
            return refusedTrackFile(stringText(strings::kGpsBadTime).arg(at, shownTrackValue(time)));
        if (pointsLeft <= 0)
            return refusedTrackFile(stringText(strings::kGpsTooManyPoints).arg(at).arg(kMaxTrackPoints));
        --pointsLeft;
        track.points.push_back(point);
    }
    // The loop ends the same way at the end of the file and at an overlong line; only this tells
    // them apart.
    if (lines.tooLong())
        return tooLong();
    if (track.points.empty())
        return refusedTrackFile(stringText(strings::kGpsCsvNoPoints));
    track.points.shrink_to_fit();
    reading.pointsLeft = pointsLeft;
    tracks.push_back(std::move(track));
    return Result::success();
}

} // namespace wl
