#pragma once
// The four formatters shared by the list, the playback bar, the time display and the ruler. Each
// turns a number of the replay into display text under a numbered style the user picks; a style
// number outside a formatter's table selects its style 1. Pure functions without state.
#include "model/records.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace wl {

// Style ranges and the article lengths offered.
constexpr int kDateStyleCount = 8;     // 1 "%Y.%m.%d %H:%M:%S" .. 8 "%H:%M"
constexpr int kDistanceStyleCount = 5; // 1 metres, 2 whole km, 3..5 km with 1..3 decimals (also speeds)
constexpr int kDurationStyleCount = 7; // 1 s, 2 min, 3 h, 4 days, 5 hh:mm:ss, 6 hh:mm, 7 dd hh:mm
constexpr int kArticleLengths[] = {10, 20, 30, 40, 50};

// date: an OLE date with its status. Null -> empty text; invalid, or not convertible to a calendar
// date -> "Invalid DateTime"; otherwise the calendar fields rounded to the second in the style's
// pattern (1 "%Y.%m.%d %H:%M:%S", 2 "%Y.%m.%d %H:%M", 3 "%m.%d %H:%M:%S", 4 "%m.%d %H:%M",
// 5 "%d %H:%M:%S", 6 "%d %H:%M", 7 "%H:%M:%S", 8 "%H:%M").
QString FormatDate(const TimeValue& date, int style);
// The pattern of a date style above: "%Y", "%m", "%d", "%H", "%M", "%S" stand for the zero-padded
// fields, every other character for itself.
const char* DateStylePattern(int style);
QString FormatDate(double date, int style); // a valid date

// value: whole metres, or metres per hour for speeds. 2: value / 1000 truncated ("%ld");
// 3, 4, 5: value / 1000.0 with 1, 2, 3 decimals; otherwise the value itself.
QString FormatMeters(int64_t value, int style);

// span: a signed number of days with a status; first rounded to whole seconds (halves away from
// zero). 2 minutes (truncated), 3 hours "%.2f", 4 days "%.2f", 5 "hh:mm:ss" of the time-of-day part,
// 6 "hh:mm", 7 "d hh:mm" with the whole days; otherwise seconds. A negative span in styles 5 to 7 is
// written as "-" followed by the text of its magnitude. Null -> empty text; invalid -> "Invalid DateTime".
QString FormatDuration(const TimeValue& span, int style);
// The list's form: whole seconds (converted to days exactly as the list does).
QString FormatDurationSeconds(int64_t seconds, int style);

// Clips CP932 text to limit bytes without cutting a double-byte character; when anything was left
// out the ellipsis "…" (0x81 0x63) is appended, so the result is at most limit + 2 bytes long.
QByteArray ClipArticle(const QByteArray& cp932Text, int limit);

} // namespace wl
