#pragma once
// How one text of the time-series list goes into a spreadsheet cell, and how wide a column must be
// for its texts. The spreadsheet turns typed text that reads as a number into a number; the export
// does the same for the list's decimal texts, writes the dates as date-time cells shown in the list's
// date style, and keeps everything else (clock-like durations, names, articles) as the text the list
// shows.
#include <QByteArray>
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

// The spreadsheet's number format that shows a date-time exactly as FormatDate does in dateStyle
// (value_formats.h); out-of-range styles select 1, as there.
QByteArray dateNumberFormat(int dateStyle);

// The spreadsheet's serial date-time (days since 1899-12-30, the time of day as the fraction) of an
// OLE date, rounded to the second as the list shows it. Nothing before 1900-03-01, which the
// spreadsheet's calendar counts differently (it holds a 29 February 1900), and nothing for a date
// the list cannot show: such cells keep the list's text.
std::optional<double> spreadsheetDateTime(double oleDate);

// Width of a text in pixels of the workbook's font (Calibri 11 at 96 dpi, the library's default): a
// table of its advance widths for ASCII; characters CP932 writes in two bytes take the full width of
// the Japanese font the spreadsheet puts in for them, half-width katakana half of it.
int textWidthPixels(const QString& text);

// The column width (character units of the workbook's font) that shows a text of widestPixels whole,
// with the cell's margins.
double columnWidthForPixels(int widestPixels);

// Width of a text in the spreadsheet's character units: a character CP932 writes in one byte
// (ASCII, the yen sign, the overline, half-width katakana) is one unit, any other two, as in a
// fixed-pitch Japanese font.
int textWidthUnits(const QString& text);

// The column width that shows the widest text of a column whole, with a little room on each side.
double fittedColumnWidth(int widestUnits);

} // namespace wl
