#pragma once
// Reads a written .xlsx back through openpyxl (/usr/bin/python3, Debian's python3-openpyxl), the way
// an independent program sees it: every cell's value, type and look, the row heights and the column
// widths of the first sheet, its name, panes, filter and print layout.
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace wl::test {

// False (with the reason) when /usr/bin/python3 cannot import openpyxl; tests then skip.
bool workbookReaderAvailable(QString* why = nullptr);

struct WorkbookCellSeen {
    QJsonValue value; // null for an empty cell; a date-time as ISO text "2001-02-03T23:58:59"
    QString type;     // openpyxl's data type: "n" number, "s" string, "d" date-time
    QString numberFormat;
    QString top, bottom, left, right; // border styles: "hair", "thin", "medium" or "" none
    QString horizontal, vertical;     // alignment
    QString fill;                     // solid fill colour "RRGGBB", "" none

    // The text a spreadsheet shows: numbers with the decimals of their "0.00" format, date-times in
    // their date format.
    QString shownText() const;
    // The value of a date-time cell, its wall-clock fields as UTC; invalid for other cells.
    QDateTime dateTime() const;
};

struct WorksheetSeen {
    QString title;
    QString frozenAt;    // the top-left cell of the scrolling part ("A2"), "" nothing frozen
    QString filterRange; // "A1:K82", "" no filter
    QString orientation; // "landscape", "portrait" or "" not set
    bool fitToPage = false;
    int fitPagesWide = 1, fitPagesTall = 1; // pages across and down when fitted, 0 as many as needed
    QString titleRows;                      // rows printed on every page ("1:1")
};

struct WorkbookSeen {
    int sheetCount = 0;
    int rowCount = 0;
    int columnCount = 0;
    WorksheetSeen sheet;
    QList<QList<WorkbookCellSeen>> cells; // [row][column], from A1
    QList<double> rowHeights;             // per row, 0 when not set
    QList<double> columnWidths;           // per column, 0 when not set

    QStringList rowTexts(int row) const;
};

// The workbook at path; nothing (and the reader's error in why) when it cannot be read.
std::optional<WorkbookSeen> readWorkbook(const QString& path, QString* why = nullptr);

// False (with the reason) when LibreOffice's soffice is not installed (package libreoffice-calc-nogui).
bool spreadsheetProgramAvailable(QString* why = nullptr);

// The texts LibreOffice shows in every cell of the first sheet ([row][column], from A1), read by
// having it convert the workbook to CSV "as shown"; nothing (and why) when it fails or takes more
// than two minutes.
std::optional<QList<QStringList>> shownBySpreadsheetProgram(const QString& path, QString* why = nullptr);

} // namespace wl::test
