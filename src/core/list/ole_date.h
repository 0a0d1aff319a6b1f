#pragma once
// OLE Automation dates (days since 1899-12-30 as a double, the fraction being the time of day) and
// their conversion to calendar fields. Before 1899-12-30 the integer part counts days backwards while
// the fraction still runs forwards through the day: -1.25 is 1899-12-29 06:00.
#include "model/records.h"

#include <cstdint>
#include <optional>

namespace wl {

struct CalendarFields {
    int year = 0;   // 100 .. 9999
    int month = 0;  // 1 .. 12
    int day = 0;    // 1 .. 31
    int hour = 0;   // 0 .. 23
    int minute = 0; // 0 .. 59
    int second = 0; // 0 .. 59
};

// Calendar fields of date rounded to the nearest second; nothing when the value lies outside the
// convertible range (years 100 to 9999) or is not a number.
std::optional<CalendarFields> oleDateToFields(double date);

// The OLE date of the given fields; nothing when a field is out of range (no day 31 in April etc.).
std::optional<double> fieldsToOleDate(const CalendarFields& fields);

// A date-time difference in days turned into whole seconds, halves away from zero:
// trunc((span + 0.5/86400 * sign(span)) * 86400). Saturates instead of overflowing.
int64_t wholeSeconds(double spanDays);

// The date-time that lies a number of seconds after date (the seconds divided by 86400 are added).
double addSeconds(double date, int64_t seconds);

// Seconds after midnight of the time of day of date, rounded to the nearest second (0 .. 86399).
// Nothing for dates outside the convertible range.
std::optional<int> secondOfDay(double date);

} // namespace wl
