/*
 * Converts OLE dates to calendar fields and back, and day spans to whole seconds. oleDateToFields
 * sends a date through linearSeconds, which puts it on a continuous second count, then splits that
 * into a day number for civilFromDays and a time of day. fieldsToOleDate checks its fields first
 * and goes the other way through daysFromCivil. Both day conversions count from 1970-01-01, so
 * kOleEpochFromUnix shifts between the two epochs.
 */
#include "list/ole_date.h"

#include <cmath>
#include <limits>

namespace wl {
namespace {

constexpr double kSecondsPerDay = 86400.0;
// Days from 1970-01-01 to 1899-12-30.
constexpr int64_t kOleEpochFromUnix = -25569;
// The convertible range: 0100-01-01 .. 9999-12-31 (whole days, before the time of day is added).
constexpr double kMinOleDate = -657434.0;
constexpr double kMaxOleDate = 2958466.0;

// Howard Hinnant's civil-from-days / days-from-civil, days counted from 1970-01-01.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February belong to the previous year here, so a leap day comes last in its year
    // and shifts no later month.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1899-12-30 era is 4, yoe 299 and doy 304, so doe is 109511 and the result 584388 +
    // 109511 - 719468 = -25569, the value of kOleEpochFromUnix.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void civilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    // Division truncates toward zero; taking off 146096 first turns it into a floor for negative
    // z, which keeps doe within 0 .. 146096.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

// month must be 1 .. 12, as it indexes the table; fieldsToOleDate tests the month before it calls
// this.
int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    // A truncated quotient is one too high when the signs differ and a remainder is left: -64800 /
    // 86400 gives 0, the floor is -1.
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Seconds since 1899-12-30 00:00 on a continuous line, rounded to the nearest second.
std::optional<int64_t> linearSeconds(double date) {
    if (!std::isfinite(date) || date < kMinOleDate || date >= kMaxOleDate)
        return std::nullopt;
    // Negative dates count whole days backwards but the fraction forwards through the day.
    const double whole = std::trunc(date);
    // -1.25 becomes -1 + 0.25 = -0.75 days, or -64800 seconds; oleDateToFields then gets day -1
    // and 21600 seconds, 06:00.
    const double linear = whole + std::fabs(date - whole);
    return static_cast<int64_t>(std::floor(linear * kSecondsPerDay + 0.5));
}

} // namespace

std::optional<CalendarFields> oleDateToFields(double date) {
    const auto seconds = linearSeconds(date);
    if (!seconds)
        return std::nullopt;
    const int64_t days = floorDiv(*seconds, 86400);
    const int64_t sod = *seconds - days * 86400;
    CalendarFields f;
    civilFromDays(days + kOleEpochFromUnix, f.year, f.month, f.day);
    // Rounding can carry the last half second of 9999-12-31 into year 10000, which the range check
    // on the double cannot see.
    if (f.year < 100 || f.year > 9999)
        return std::nullopt;
    f.hour = static_cast<int>(sod / 3600);
    f.minute = static_cast<int>(sod / 60 % 60);
    f.second = static_cast<int>(sod % 60);
    return f;
}

std::optional<double> fieldsToOleDate(const CalendarFields& f) {
    if (f.year < 100 || f.year > 9999 || f.month < 1 || f.month > 12 || f.day < 1 ||
        f.day > daysInMonth(f.year, f.month) || f.hour < 0 || f.hour > 23 || f.minute < 0 || f.minute > 59 ||
        f.second < 0 || f.second > 59)
        return std::nullopt;
    const int64_t days = daysFromCivil(f.year, static_cast<unsigned>(f.month), static_cast<unsigned>(f.day)) -
                         kOleEpochFromUnix;
    const double time = (f.hour * 3600 + f.minute * 60 + f.second) / kSecondsPerDay;
    // Below zero the time is subtracted, the inverse of linearSeconds: day -1 at 06:00 becomes -1
    // - 0.25 = -1.25.
    return days >= 0 ? static_cast<double>(days) + time : static_cast<double>(days) - time;
}

int64_t wholeSeconds(double spanDays) {
    if (std::isnan(spanDays))
        return 0;
    const double half = 0.5 / kSecondsPerDay;
    const double adjusted = spanDays > 0 ? spanDays + half : spanDays < 0 ? spanDays - half : spanDays;
    const double seconds = std::trunc(adjusted * kSecondsPerDay);
    // Converting a double beyond the int64_t range is undefined, so the limit sits just below that
    // range; infinite spans end up here too.
    constexpr double kLimit = 9.0e18;
    if (seconds >= kLimit)
        return static_cast<int64_t>(kLimit);
    if (seconds <= -kLimit)
        return -static_cast<int64_t>(kLimit);
    return static_cast<int64_t>(seconds);
}

double addSeconds(double date, int64_t seconds) {
    return date + static_cast<double>(seconds) / kSecondsPerDay;
}

std::optional<int> secondOfDay(double date) {
    const auto f = oleDateToFields(date);
    if (!f)
        return std::nullopt;
    return f->hour * 3600 + f->minute * 60 + f->second;
}

} // namespace wl
