#pragma once
// Reads a written .xlsx back through openpyxl (/usr/bin/python3, Debian's python3-openpyxl), the way
// an independent program sees it: every cell's value, type and look, the row heights and the column
// widths of the first sheet.
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace wl::test {

// False (with the reason) when /usr/bin/python3 cannot import openpyxl; tests then skip.
bool workbookReaderAvailable(QString* why = nullptr);

struct WorkbookCellSeen {
    QJsonValue value; // null for an empty cell
    QString type;     // openpyxl's data type: "n" number, "s" string
    QString numberFormat;
    QString top, bottom, left, right; // border styles: "hair", "thin", "medium" or "" none
    QString horizontal, vertical;     // alignment
    QString fill;                     // solid fill colour "RRGGBB", "" none

    // The text a spreadsheet shows: numbers with the decimals of their "0.00" format.
    QString shownText() const;
};

struct WorkbookSeen {
    int sheetCount = 0;
    int rowCount = 0;
    int columnCount = 0;
    QList<QList<WorkbookCellSeen>> cells; // [row][column], from A1
    QList<double> rowHeights;             // per row, 0 when not set
    QList<double> columnWidths;           // per column, 0 when not set

    QStringList rowTexts(int row) const;
};

// The workbook at path; nothing (and the reader's error in why) when it cannot be read.
std::optional<WorkbookSeen> readWorkbook(const QString& path, QString* why = nullptr);

} // namespace wl::test
