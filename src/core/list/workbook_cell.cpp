#include "list/workbook_cell.h"

namespace wl {
namespace {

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

// ASCII, the half-width katakana, and the yen sign and overline, which CP932 writes as 0x5C and 0x7E.
bool isSingleByteInCp932(char16_t u) {
    return u < 0x80 || u == 0x00A5 || u == 0x203E || (u >= 0xFF61 && u <= 0xFF9F);
}

} // namespace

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
