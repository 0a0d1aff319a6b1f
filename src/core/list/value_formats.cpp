/*
 * Turns dates, distances, time spans and CP932 article bytes into display text, with no state kept
 * between calls. The overloads taking a TimeValue settle its status first and pass on only a valid
 * value, so Null becomes empty text and other statuses a fixed message. Dates are split into
 * calendar fields and written by walking a pattern string; spans are reduced to whole seconds, and
 * both duration entry points then share one switch on the style. Clipping works on raw bytes.
 */
#include "list/value_formats.h"

#include "list/ole_date.h"
#include "text/cp932.h"

#include <cstdio>
#include <cstdlib>

namespace wl {
namespace {

const QString kInvalidDateTime = QStringLiteral("Invalid DateTime");

// The format must take exactly one double. The longest quotient of an int64_t used here has about
// 21 characters, so the buffer does not cut it.
QString printf1(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return QString::fromLatin1(buffer);
}

QString twoDigits(int64_t v) {
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

QString formatDurationFromSeconds(int64_t seconds, int style) {
    switch (style) {
    case 2:
        // Integer division drops the remainder toward zero: 119 seconds give "1", -59 give "0".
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
        // Whole days are dropped here, and only style 7 puts them back: 90061 seconds give
        // "01:01:01" in style 5 and "1 01:01" in style 7.
        const int64_t sod = magnitude % 86400;
        QString text = twoDigits(sod / 3600) + QLatin1Char(':') + twoDigits(sod / 60 % 60);
        if (style == 5)
            text += QLatin1Char(':') + twoDigits(sod % 60);
        if (style == 7)
            text = QString::number(magnitude / 86400) + QLatin1Char(' ') + text;
        // The sign goes on last so that it stands before the day count too: -90061 in style 7
        // gives "-1 01:01".
        return sign + text;
    }
    default:
        return QString::number(seconds);
    }
}

} // namespace

const char* DateStylePattern(int style) {
    // Entry order is the style number minus one. dateNumberFormat walks the same patterns for the
    // workbook, so a change here also alters exported cells.
    static const char* const patterns[kDateStyleCount] = {
        "%Y.%m.%d %H:%M:%S", "%Y.%m.%d %H:%M", "%m.%d %H:%M:%S", "%m.%d %H:%M",
        "%d %H:%M:%S",       "%d %H:%M",       "%H:%M:%S",       "%H:%M",
    };
    return patterns[style >= 1 && style <= kDateStyleCount ? style - 1 : 0];
}

QString FormatDate(double date, int style) {
    // Rounding to the second comes before the pattern leaves fields out: 12:34:59.7 shows as
    // "12:35" under "%H:%M", but 12:34:59 as "12:34".
    const auto f = oleDateToFields(date);
    if (!f)
        return kInvalidDateTime;
    QString text;
    for (const char* p = DateStylePattern(style); *p; ++p) {
        if (*p != '%') {
            text += QLatin1Char(*p);
            continue;
        }
        // Steps onto the field letter, so a pattern must not end in '%'. Letters without a case
        // print the seconds.
        switch (*++p) {
        case 'Y':
            text += QStringLiteral("%1").arg(f->year, 4, 10, QLatin1Char('0'));
            break;
        case 'm':
            text += twoDigits(f->month);
            break;
        case 'd':
            text += twoDigits(f->day);
            break;
        case 'H':
            text += twoDigits(f->hour);
            break;
        case 'M':
            text += twoDigits(f->minute);
            break;
        default:
            text += twoDigits(f->second);
            break;
        }
    }
    return text;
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

QByteArray ClipArticle(const QByteArray& text, int limit) {
    static const QByteArray kEllipsis("\x81\x63", 2);
    QByteArray result;
    const int n = static_cast<int>(text.size());
    int i = 0;
    while (i < n) {
        // A lead byte that ends the text has no partner and counts as a single byte.
        const int length = isCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < n ? 2 : 1;
        result.append(text.constData() + i, length);
        i += length;
        const int bytes = static_cast<int>(result.size());
        if (bytes < limit)
            continue;
        if (bytes == limit) {
            // Text that fills the limit exactly stays whole; the ellipsis is added only if bytes
            // remain.
            if (i < n)
                result.append(kEllipsis);
        } else {
            // The last character crossed the limit: it goes, the ellipsis takes its place.
            result.chop(length);
            // With limit 10, a double-byte character after 9 bytes makes 11; removing it leaves 9,
            // and the ellipsis brings the result to 11.
            result.append(kEllipsis);
        }
        break;
    }
    return result;
}

} // namespace wl
