/*
 * Holds the formatters for metres, durations, dates and clipped article text to exact output,
 * together with the OLE date helpers beneath them. Loops over case tables print the failing row
 * and go on, so one bad case does not hide the next. Dates travel from calendar fields through
 * fieldsToOleDate to a count of days, where one second is 1/86400, and then through FormatDate to
 * text. Article text stays raw double-byte data, never a QString.
 */
#include "list/ole_date.h"
#include "list/value_formats.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

// The optional is dereferenced unchecked, so the fields must name a real date. An impossible one,
// such as 2023-02-29, has to go to fieldsToOleDate directly.
double dateOf(int y, int mo, int d, int h, int mi, int s) {
    return *fieldsToOleDate(CalendarFields{y, mo, d, h, mi, s});
}

struct MetersCase {
    int64_t value;
    int style;
    const char* expected;
};

TEST(ValueFormats, MetersInEveryStyle) {
    // Style 2 cuts towards zero: 1999 gives 1 and -1500 gives -1. The decimal styles round the
    // binary value: 1.05 is stored slightly above the half and gives 1.1, while 1.25 is an exact
    // tie and gives the even 1.2. Styles 0 and 9 fall back to plain metres.
    const MetersCase cases[] = {
        {54321, 1, "54321"},  {54321, 2, "54"},    {54321, 3, "54.3"}, {54321, 4, "54.32"},
        {54321, 5, "54.321"}, {-1500, 2, "-1"},    {999, 3, "1.0"},    {0, 5, "0.000"},
        {54321, 0, "54321"},  {54321, 9, "54321"}, {1999, 2, "1"},     {-54321, 4, "-54.32"},
        {1050, 3, "1.1"},     {1250, 3, "1.2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatMeters(c.value, c.style), QString::fromLatin1(c.expected))
            << c.value << " style " << c.style;
}

struct DurationCase {
    int64_t seconds;
    int style;
    const char* expected;
};

TEST(ValueFormats, DurationsInEveryStyle) {
    // Style 5 drops whole days, so 90000 s (86400 + 3600) reads 01:00:00, while style 7 puts the
    // day in front. A negative span carries one sign before the whole text. The unknown style 8
    // falls back to seconds.
    const DurationCase cases[] = {
        {86400, 1, "86400"},    {86400, 2, "1440"},    {86400, 3, "24.00"},     {86400, 4, "1.00"},
        {86400, 5, "00:00:00"}, {86400, 6, "00:00"},   {86400, 7, "1 00:00"},   {89, 2, "1"},
        {89, 3, "0.02"},        {89, 5, "00:01:29"},   {89, 7, "0 00:01"},      {90000, 5, "01:00:00"},
        {90000, 7, "1 01:00"},  {0, 1, "0"},           {0, 7, "0 00:00"},       {-89, 1, "-89"},
        {-89, 2, "-1"},         {-89, 5, "-00:01:29"}, {-90000, 7, "-1 01:00"}, {3599, 8, "3599"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDurationSeconds(c.seconds, c.style), QString::fromLatin1(c.expected))
            << c.seconds << " style " << c.style;
}

TEST(ValueFormats, DurationSpanRoundsHalfAwayFromZeroAndHonoursStatus) {
    EXPECT_EQ(FormatDuration(TimeValue{88.5 / 86400.0, 0}, 1), "89");
    EXPECT_EQ(FormatDuration(TimeValue{-88.5 / 86400.0, 0}, 1), "-89");
    EXPECT_EQ(FormatDuration(TimeValue{88.49 / 86400.0, 0}, 1), "88");
    // The status outranks the value: 1.0 is a valid span, yet status 2 empties the text and status
    // 1 turns it into the error text.
    EXPECT_EQ(FormatDuration(TimeValue{1.0, 2}, 1), "");
    EXPECT_EQ(FormatDuration(TimeValue{1.0, 1}, 1), "Invalid DateTime");
}

TEST(ValueFormats, DatesInEveryStyle) {
    const double d = dateOf(2001, 2, 3, 23, 58, 59);
    // The index is the style. Entries 0 and 9 repeat style 1, the fallback for unknown styles.
    const char* expected[] = {"2001.02.03 23:58:59",
                              "2001.02.03 23:58:59",
                              "2001.02.03 23:58",
                              "02.03 23:58:59",
                              "02.03 23:58",
                              "03 23:58:59",
                              "03 23:58",
                              "23:58:59",
                              "23:58",
                              "2001.02.03 23:58:59"};
    for (int style = 0; style <= 9; ++style)
        EXPECT_EQ(FormatDate(TimeValue{d, 0}, style), QString::fromLatin1(expected[style])) << style;
}

TEST(ValueFormats, DatesRoundToTheSecondAndRejectWhatCannotBeADate) {
    // 23:59:59.6 rounds into the next day, across a month and a year end.
    const double d = dateOf(1999, 12, 31, 23, 59, 59) + 0.6 / 86400.0;
    EXPECT_EQ(FormatDate(d, 1), "2000.01.01 00:00:00");
    EXPECT_EQ(FormatDate(dateOf(2024, 2, 29, 12, 0, 0), 1), "2024.02.29 12:00:00");
    // Before 1899-12-30 the fraction still runs forwards through the day.
    EXPECT_EQ(FormatDate(-1.25, 1), "1899.12.29 06:00:00");
    EXPECT_EQ(FormatDate(0.0, 1), "1899.12.30 00:00:00");
    EXPECT_EQ(FormatDate(TimeValue{d, 2}, 1), "");
    EXPECT_EQ(FormatDate(TimeValue{d, 1}, 1), "Invalid DateTime");
    // A billion days lies far past the year 9999, whose last second is still accepted below.
    EXPECT_EQ(FormatDate(1.0e9, 1), "Invalid DateTime");
    EXPECT_EQ(FormatDate(std::nan(""), 1), "Invalid DateTime");
    EXPECT_EQ(FormatDate(dateOf(9999, 12, 31, 23, 59, 59), 1), "9999.12.31 23:59:59");
    EXPECT_FALSE(fieldsToOleDate(CalendarFields{2023, 2, 29, 0, 0, 0}).has_value());
}

// The last case spans 40 years with 10 leap days: 14610 days, or 1262304000 seconds, plus the one
// second that must survive the subtraction.
TEST(ValueFormats, WholeSecondsRoundHalvesAwayFromZero) {
    EXPECT_EQ(wholeSeconds(7.5 / 86400.0), 8);
    EXPECT_EQ(wholeSeconds(-7.5 / 86400.0), -8);
    EXPECT_EQ(wholeSeconds(7.49 / 86400.0), 7);
    EXPECT_EQ(wholeSeconds(0.0), 0);
    EXPECT_EQ(wholeSeconds(std::nan("")), 0);
    // Dates far apart keep their second.
    EXPECT_EQ(wholeSeconds(dateOf(2030, 1, 1, 0, 0, 1) - dateOf(1990, 1, 1, 0, 0, 0)), 1262304001);
}

struct ClipCase {
    const char* name;
    QByteArray text;
    // Counts bytes, not characters, and leaves out the ellipsis: a clipped text may be limit + 2
    // bytes long.
    int limit;
    QByteArray expected;
};

TEST(ValueFormats, ClipArticleNeverSplitsACharacter) {
    const QByteArray ellipsis("\x81\x63");
    const QByteArray a("\x82\xa0"); // あ
    // Nine letters and a two-byte character make 11 bytes, so the cut at 10 would fall inside the
    // character and moves back to 9.
    const ClipCase cases[] = {
        {"twelve letters", "abcdefghijkl", 10, QByteArray("abcdefghij") + ellipsis},
        {"ten letters", "abcdefghij", 10, "abcdefghij"},
        {"eleven letters", "abcdefghijk", 10, QByteArray("abcdefghij") + ellipsis},
        {"double-byte across the limit", QByteArray("abcdefghi") + a + "x", 10,
         QByteArray("abcdefghi") + ellipsis},
        {"double-byte ending at the limit", QByteArray("abcdefgh") + a, 10, QByteArray("abcdefgh") + a},
        {"ten double-byte characters", a.repeated(10), 10, a.repeated(5) + ellipsis},
        {"five double-byte characters", a.repeated(5), 10, a.repeated(5)},
        {"empty", "", 10, ""},
        {"lone lead byte at the end", QByteArray("abc\x82"), 10, QByteArray("abc\x82")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClipArticle(c.text, c.limit), c.expected) << c.name;
}

} // namespace
} // namespace wl
