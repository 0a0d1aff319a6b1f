#pragma once
// How one text of the time-series list goes into a spreadsheet cell, and how wide a column must be
// for its texts. The spreadsheet turns typed text that reads as a number into a number; the export
// does the same for the list's decimal texts, and keeps everything else (dates, clock-like
// durations, names, articles) as the text the list shows.
#include <QString>
#include <optional>

namespace wl {

struct WorkbookCell {
    // The number the text stands for; nothing when the cell keeps the text.
    std::optional<double> number;
    // Decimals the text shows ("54.30": 2), so that the cell shows the same digits.
    int decimals = 0;
};

// A text is a number when it is a plain decimal ("-12", "54.321") that reads back as the same
// digits: leading zeros, a sign on zero ("-0.0") and more digits than a double holds stay text.
WorkbookCell workbookCell(const QString& text);

// Width of a text in the spreadsheet's character units: a character CP932 writes in one byte
// (ASCII, the yen sign, the overline, half-width katakana) is one unit, any other two, as in a
// fixed-pitch Japanese font.
int textWidthUnits(const QString& text);

// The column width that shows the widest text of a column whole, with a little room on each side.
double fittedColumnWidth(int widestUnits);

} // namespace wl
