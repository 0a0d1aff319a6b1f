#include "list/workbook_cell.h"

#include "list/ole_date.h"
#include "list/value_formats.h"

#include <array>
#include <cstdint>

namespace wl {
namespace {

// Advance widths in pixels of the workbook's default font, Calibri 11 at 96 dpi, for ' ' to '~'.
constexpr std::array<uint8_t, 95> kCalibriWidths = {
    3,  5,  6, 7, 7, 11, 10, 3,  5, 5, 7, 7, 4, 5,  4,  6,  // ' ' ! " # $ % & ' ( ) * + , - . /
    7,  7,  7, 7, 7, 7,  7,  7,  7, 7, 4, 4, 7, 7,  7,  7,  // 0 .. 9 : ; < = > ?
    13, 9,  8, 8, 9, 7,  7,  9,  9, 4, 5, 8, 6, 12, 10, 10, // @ A .. O
    8,  10, 8, 7, 7, 9,  9,  13, 8, 7, 7, 5, 6, 5,  7,  7,  // P .. Z [ \ ] ^ _
    4,  7,  8, 6, 8, 8,  5,  7,  8, 4, 4, 7, 4, 12, 8,  8,  // ` a .. o
    8,  8,  5, 6, 5, 8,  7,  11, 7, 7, 6, 5, 7, 5,  7,      // p .. z { | } ~
};
// What the spreadsheet puts in for characters the Latin font lacks (a Japanese gothic at 11 points):
// full-width characters take its em, half-width katakana half of it, rounded up.
constexpr int kFullWidthPixels = 15;
constexpr int kHalfWidthKanaPixels = 8;
// The font's widest digit: the unit of column widths.
constexpr double kDigitPixels = 7.0;
// The library adds the spreadsheet's own 5-pixel column padding to the width it is given; the text
// gets 5 pixels of room on each side in all.
constexpr int kCellRoomPixels = 10;
constexpr int kLibraryPaddingPixels = 5;
// The spreadsheet's serial 61 is 1900-03-01; below it its calendar has a 29 February 1900.
constexpr double kFirstSharedSerial = 61.0;

// Room for the cell's own margins on both sides.
constexpr double kColumnPadding = 2.0;
// More decimals than the list ever writes (longitudes have six) are not a number of the list.
constexpr int kMaxDecimals = 9;

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// "-?d+(.d+)?" and the number of digits after the point; -1 for anything else.
int decimalsOfPlainNumber(const QString& text) {
    int i = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    const int intStart = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    if (i == intStart)
        return -1;
    if (i == text.size())
        return 0;
    if (text[i] != QLatin1Char('.'))
        return -1;
    const int fracStart = ++i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    if (i != text.size() || i == fracStart)
        return -1;
    return i - fracStart;
}

bool isHalfWidthKana(char16_t u) {
    return u >= 0xFF61 && u <= 0xFF9F;
}

// One byte in CP932: ASCII, the half-width katakana, and the yen sign and overline, which CP932
// writes as 0x5C and 0x7E.
bool isSingleByteInCp932(char16_t u) {
    return u < 0x80 || u == 0x00A5 || u == 0x203E || isHalfWidthKana(u);
}

int pixelsOf(char16_t u) {
    if (u >= 0x20 && u <= 0x7E)
        return kCalibriWidths[u - 0x20];
    if (u < 0x80)
        return 0; // control characters take no room
    if (isHalfWidthKana(u))
        return kHalfWidthKanaPixels;
    return kFullWidthPixels;
}

QByteArray numberFormatToken(char field) {
    switch (field) {
    case 'Y':
        return "yyyy";
    case 'm':
    case 'M': // minutes: the spreadsheet reads "mm" after hours as minutes
        return "mm";
    case 'd':
        return "dd";
    case 'H':
        return "hh";
    default:
        return "ss";
    }
}

} // namespace

QByteArray dateNumberFormat(int dateStyle) {
    QByteArray format;
    for (const char* p = DateStylePattern(dateStyle); *p; ++p) {
        if (*p == '%')
            format += numberFormatToken(*++p);
        else if (*p == ' ' || *p == ':')
            format += *p;
        else
            format += QByteArray("\\") + *p; // a literal, whatever the reader's locale makes of it
    }
    return format;
}

std::optional<double> spreadsheetDateTime(double oleDate) {
    const std::optional<CalendarFields> fields = oleDateToFields(oleDate);
    if (!fields)
        return std::nullopt;
    const std::optional<double> rounded = fieldsToOleDate(*fields);
    if (!rounded || *rounded < kFirstSharedSerial)
        return std::nullopt;
    return rounded;
}

int textWidthPixels(const QString& text) {
    int pixels = 0;
    for (const QChar c : text) {
        if (!c.isLowSurrogate()) // a pair counts once, with its high half
            pixels += pixelsOf(c.unicode());
    }
    return pixels;
}

double columnWidthForPixels(int widestPixels) {
    return (widestPixels + kCellRoomPixels - kLibraryPaddingPixels) / kDigitPixels;
}

WorkbookCell workbookCell(const QString& text) {
    const int decimals = decimalsOfPlainNumber(text);
    if (decimals < 0 || decimals > kMaxDecimals)
        return {};
    bool ok = false;
    const double value = text.toDouble(&ok);
    // The cell shows the value with the same decimals: only text that comes back unchanged is a number.
    if (!ok || QString::number(value, 'f', decimals) != text)
        return {};
    // A spreadsheet shows -0 as 0.
    if (value == 0.0 && text.startsWith(QLatin1Char('-')))
        return {};
    return {value, decimals};
}

int textWidthUnits(const QString& text) {
    int units = 0;
    for (const QChar c : text) {
        if (c.isLowSurrogate())
            continue; // the pair counts once, with its high half
        units += isSingleByteInCp932(c.unicode()) ? 1 : 2;
    }
    return units;
}

double fittedColumnWidth(int widestUnits) {
    return widestUnits + kColumnPadding;
}

} // namespace wl
