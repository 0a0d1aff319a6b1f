/*
 * Turns dates, distances and durations into display text by style number, and clips CP932 text to
 * a byte length. The TimeValue overloads settle the status first and read the number only when it
 * is valid. Dates then pass through oleDateToFields, spans through wholeSeconds, so rounding to
 * the second happens before a style drops any part. Both duration functions end in
 * formatDurationFromSeconds, which keeps their styles identical.
 */
#include "list/value_formats.h"

#include "list/ole_date.h"
#include "text/cp932.h"

#include <cstdio>
#include <cstdlib>

namespace wl {
namespace {

const QString kInvalidDateTime = QStringLiteral("Invalid DateTime");

QString printf1(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return QString::fromLatin1(buffer);
}

// Pads to at least two digits and never cuts, so a longer number would widen the text; the callers
// pass calendar fields and parts of a day, which fit.
QString twoDigits(int64_t v) {
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

QString formatDurationFromSeconds(int64_t seconds, int style) {
    switch (style) {
    case 2:
        // Integer division drops the remainder toward zero: 119 seconds give 1, -119 give -1.
        return QString::number(seconds / 60);
    case 3:
        return printf1("%.2f", static_cast<double>(seconds) / 3600.0);
    case 4:
        return printf1("%.2f", static_cast<double>(seconds) / 86400.0);
    case 5:
    case 6:
    case 7: {
        // A clock face shows magnitudes; a negative span gets its sign in front.
        const QString sign = seconds < 0 ? QStringLiteral("-") : QString();
        const int64_t magnitude = seconds < 0 ? -seconds : seconds;
        // Styles 5 and 6 drop whole days: 93784 seconds (1 day 02:03:04) read "02:03:04" and
        // "02:03", while style 7 puts the day count back and reads "1 02:03".
        const int64_t sod = magnitude % 86400;
        QString text = twoDigits(sod / 3600) + QLatin1Char(':') + twoDigits(sod / 60 % 60);
        if (style == 5)
            text += QLatin1Char(':') + twoDigits(sod % 60);
        if (style == 7)
            text = QString::number(magnitude / 86400) + QLatin1Char(' ') + text;
        // The sign comes from the seconds, not from the digits shown, so -30 seconds in style 6
        // read "-00:00".
        return sign + text;
    }
    default:
        return QString::number(seconds);
    }
}

} // namespace

// Styles without seconds cut them after the rounding: 12:34:59.6 has become 12:35:00 and shows
// "12:35", whereas 12:34:59.4 shows "12:34".
QString FormatDate(double date, int style) {
    const auto f = oleDateToFields(date);
    if (!f)
        return kInvalidDateTime;
    const QString Y = QStringLiteral("%1").arg(f->year, 4, 10, QLatin1Char('0'));
    const QString m = twoDigits(f->month), d = twoDigits(f->day), H = twoDigits(f->hour),
                  M = twoDigits(f->minute), S = twoDigits(f->second);
    const QString date3 = Y + QLatin1Char('.') + m + QLatin1Char('.') + d;
    const QString date2 = m + QLatin1Char('.') + d;
    const QString hm = H + QLatin1Char(':') + M;
    const QString hms = hm + QLatin1Char(':') + S;
    const QLatin1Char space(' ');
    switch (style) {
    case 2:
        return date3 + space + hm;
    case 3:
        return date2 + space + hms;
    case 4:
        return date2 + space + hm;
    case 5:
        return d + space + hms;
    case 6:
        return d + space + hm;
    case 7:
        return hms;
    case 8:
        return hm;
    default:
        return date3 + space + hms;
    }
}

QString FormatDate(const TimeValue& date, int style) {
    if (date.status == static_cast<int32_t>(TimeStatus::Null))
        return QString();
    if (date.status != static_cast<int32_t>(TimeStatus::Valid))
        return kInvalidDateTime;
    return FormatDate(date.date, style);
}

QString FormatMeters(int64_t value, int style) {
    switch (style) {
    case 2:
        // Truncates where the decimal styles round: 1999 gives "1" here but "2.0" in style 3.
        return QString::number(value / 1000);
    case 3:
        return printf1("%.1f", static_cast<double>(value) / 1000.0);
    case 4:
        return printf1("%.2f", static_cast<double>(value) / 1000.0);
    case 5:
        return printf1("%.3f", static_cast<double>(value) / 1000.0);
    default:
        return QString::number(value);
    }
}

QString FormatDuration(const TimeValue& span, int style) {
    if (span.status == static_cast<int32_t>(TimeStatus::Null))
        return QString();
    if (span.status != static_cast<int32_t>(TimeStatus::Valid))
        return kInvalidDateTime;
    return formatDurationFromSeconds(wholeSeconds(span.date), style);
}

QString FormatDurationSeconds(int64_t seconds, int style) {
    return formatDurationFromSeconds(seconds, style);
}

// Copies whole characters until the limit is reached. With limit 10, a text of exactly 10 bytes
// comes back unchanged, and a longer one whose characters end at byte 10 gets the ellipsis after
// it, 12 bytes in all. An empty text stays empty.
QByteArray ClipArticle(const QByteArray& text, int limit) {
    static const QByteArray kEllipsis("\x81\x63", 2);
    QByteArray result;
    const int n = static_cast<int>(text.size());
    int i = 0;
    while (i < n) {
        // A lead byte at the very end of the text has no second byte, so it is copied as a single
        // one instead of reading past the end.
        const int length = isCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < n ? 2 : 1;
        result.append(text.constData() + i, length);
        i += length;
        const int bytes = static_cast<int>(result.size());
        if (bytes < limit)
            continue;
        if (bytes == limit) {
            if (i < n)
                result.append(kEllipsis);
        } else {
            // The last character crossed the limit: it goes, the ellipsis takes its place.
            result.chop(length);
            // With 9 bytes copied and limit 10, a double-byte character makes 11; it is removed
            // again and the ellipsis brings the result to 11 bytes.
            result.append(kEllipsis);
        }
        break;
    }
    return result;
}

} // namespace wl
