#pragma once
// The lines of a text track file (IGC, NMEA, CSV) as a stream: LF, CRLF and a lone CR all end a line
// (old Mac tools and some loggers write CR only), and no line is held beyond a bound.
#include "gps/track_file_reader.h"

#include <QByteArray>
#include <QDate>

class QIODevice;

namespace wl {

constexpr qint64 kMaxTrackLineBytes = 1 << 16; // one line of a text track file

class TrackLines {
public:
    explicit TrackLines(QIODevice& device, qint64 maxLineBytes = kMaxTrackLineBytes);

    // The next line without its end. False at the end of the file, or at a line over the bound
    // (tooLong() then says so; lineNumber() is that line's).
    bool next(QByteArray& line);
    int lineNumber() const { return lineNumber_; }
    bool tooLong() const { return tooLong_; }
    qint64 maxLineBytes() const { return maxLineBytes_; }

    // Whether the reading was asked to stop: asked every kTrackGoOnInterval lines.
    bool stopRequested(const TrackReading& reading) const;

private:
    bool refill();

    QIODevice& device_;
    qint64 maxLineBytes_;
    QByteArray chunk_;
    qint64 at_ = 0, filled_ = 0;
    bool skipLineFeed_ = false; // the last line ended with CR: a LF right after it belongs to it
    int lineNumber_ = 0;
    bool tooLong_ = false;
};

// The number the digits text[from, from + count) write; -1 when one of them is not a digit.
int digitsAt(const QByteArray& text, qsizetype from, int count);

// A date as DDMMYY (IGC, NMEA): 80..99 are 19xx, the rest 20xx (both formats' recorders came after
// 1980). Invalid when it is not a date.
QDate dateOfDdmmyy(const QByteArray& ddmmyy);

// The refusal of the line TrackLines stopped at for its length.
Result refusedLongTrackLine(const TrackLines& lines);

} // namespace wl
