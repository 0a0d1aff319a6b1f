/*
 * Cuts a device's bytes into lines one at a time, so that the whole file need not be in memory.
 * next() takes bytes from one chunk that refill() loads again once it is used up, and a line may
 * run over several chunks. The caller repeats next() until it returns false, then asks tooLong()
 * to tell a refused line from the end of the file.
 */
#include "gps/track_lines.h"

#include "gps/track_text.h"
#include "text/string_table.h"

#include <QIODevice>

namespace wl {
namespace {

constexpr qint64 kChunkBytes = 1 << 16;

} // namespace

TrackLines::TrackLines(QIODevice& device, qint64 maxLineBytes)
    : device_(device), maxLineBytes_(maxLineBytes), chunk_(kChunkBytes, Qt::Uninitialized) {}

bool TrackLines::refill() {
    const qint64 read = device_.read(chunk_.data(), chunk_.size());
    at_ = 0;
    filled_ = read > 0 ? read : 0;
    return filled_ > 0;
}

bool TrackLines::next(QByteArray& line) {
    line.resize(0);
    bool started = false;
    for (;;) {
        if (at_ == filled_ && !refill()) {
            if (!started)
                return false;
            break;
        }
        // The flag outlives both the call and the chunk, so a CR at the end of one chunk and a LF
        // at the start of the next still end one line. started is not set yet here, so a file
        // ending in CRLF gives no extra empty line.
        if (skipLineFeed_) {
            skipLineFeed_ = false;
            if (chunk_[at_] == '\n') {
                ++at_;
                continue;
            }
        }
        started = true;
        const char* begin = chunk_.constData() + at_;
        const char* end = chunk_.constData() + filled_;
        const char* stop = begin;
        while (stop != end && *stop != '\n' && *stop != '\r')
            ++stop;
        // Checked before the append, so line never grows past the bound, even when its end lies in
        // a later chunk.
        if (line.size() + (stop - begin) > maxLineBytes_) {
            ++lineNumber_;
            tooLong_ = true;
            return false;
        }
        line.append(begin, stop - begin);
        at_ += stop - begin;
        if (stop != end) {
            skipLineFeed_ = *stop == '\r';
            ++at_;
            break;
        }
    }
    ++lineNumber_;
    return true;
}

bool TrackLines::stopRequested(const TrackReading& reading) const {
    return lineNumber_ % kTrackGoOnInterval == 0 && reading.goOn && !reading.goOn();
}

int digitsAt(const QByteArray& text, qsizetype from, int count) {
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        // Running past the end of text counts as a missing digit, so a date cut short gives -1
        // too.
        if (i >= text.size() || text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

QDate dateOfDdmmyy(const QByteArray& ddmmyy) {
    const int day = digitsAt(ddmmyy, 0, 2), month = digitsAt(ddmmyy, 2, 2), year = digitsAt(ddmmyy, 4, 2);
    if (day < 0 || month < 0 || year < 0)
        return {};
    // 80 gives 1980 and 79 gives 2079; a day the month does not have leaves the QDate invalid.
    return QDate(year >= 80 ? 1900 + year : 2000 + year, month, day);
}

Result refusedLongTrackLine(const TrackLines& lines) {
    return refusedTrackFile(
        stringText(strings::kGpsCsvLineTooLong).arg(lines.lineNumber()).arg(lines.maxLineBytes()));
}

} // namespace wl
