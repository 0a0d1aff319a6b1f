/*
 * Has Python's openpyxl load a workbook and print its first sheet as JSON, then rebuilds that as
 * WorkbookSeen. readWorkbook passes the script and the path to runPython and parses stdout;
 * workbookReaderAvailable uses the same runner for a bare import. The keys the script writes and
 * the keys readWorkbook looks up must change together, because a missing key reads as an empty or
 * zero value, not as an error.
 */
#include "support/workbook_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

namespace wl::test {
namespace {

// An absolute path, so the interpreter does not depend on PATH.
const QString kPython = QStringLiteral("/usr/bin/python3");

// Prints the first sheet as JSON on stdout.
const char* const kDumpScript = R"PY(
import json, sys, openpyxl
from openpyxl.utils import get_column_letter
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
def side(s):
    return (s.style or "") if s is not None else ""
def colour(c):
    if c.fill is None or c.fill.patternType != "solid":
        return ""
    rgb = c.fill.fgColor.rgb if isinstance(c.fill.fgColor.rgb, str) else ""
    return rgb[-6:]
cells = []
for row in ws.iter_rows(min_row=1, max_row=ws.max_row, max_col=ws.max_column):
    cells.append([{"v": c.value, "t": c.data_type, "f": c.number_format,
                   "b": [side(c.border.top), side(c.border.bottom), side(c.border.left), side(c.border.right)],
                   "h": c.alignment.horizontal or "", "vt": c.alignment.vertical or "", "fill": colour(c)}
                  for c in row])
heights = [ws.row_dimensions[r].height or 0 for r in range(1, ws.max_row + 1)]
widths = [ws.column_dimensions[get_column_letter(c)].width or 0 for c in range(1, ws.max_column + 1)]
json.dump({"sheets": len(wb.worksheets), "rows": ws.max_row, "columns": ws.max_column,
           "cells": cells, "heights": heights, "widths": widths}, sys.stdout, ensure_ascii=False, default=str)
)PY";

// Exit status of python with arguments; -1 when it did not start or did not end normally.
int runPython(const QStringList& arguments, QByteArray* out, QByteArray* err) {
    QProcess python;
    python.start(kPython, arguments);
    // out and err stay untouched on this path, so callers see the empty arrays they passed in.
    if (!python.waitForStarted())
        return -1;
    // A child that reads stdin now meets end of file. This matters because the wait below has no
    // time limit.
    python.closeWriteChannel();
    python.waitForFinished(-1);
    *out = python.readAllStandardOutput();
    *err = python.readAllStandardError();
    // An exit code means nothing after a crash, so that case becomes -1 and cannot pass for
    // success.
    return python.exitStatus() == QProcess::NormalExit ? python.exitCode() : -1;
}

} // namespace

bool workbookReaderAvailable(QString* why) {
    QByteArray out, err;
    if (runPython({QStringLiteral("-c"), QStringLiteral("import openpyxl")}, &out, &err) == 0)
        return true;
    if (why)
        *why = QStringLiteral("openpyxl is not importable by %1 (package python3-openpyxl): %2")
                   .arg(kPython, QString::fromUtf8(err));
    return false;
}

// The decimals come from the number format: "0.00" has 4 characters with the point at index 1, so
// 4 - 1 - 1 = 2 and 3.14159 shows as "3.14". Without a point there are none, and 2.7 shows as "3".
// Each character after the point counts, so the format must end with its decimals.
QString WorkbookCellSeen::shownText() const {
    if (value.isNull() || value.isUndefined())
        return QString();
    if (value.isDouble()) {
        const int point = numberFormat.indexOf(QLatin1Char('.'));
        const int decimals = point < 0 ? 0 : static_cast<int>(numberFormat.size()) - point - 1;
        return QString::number(value.toDouble(), 'f', decimals);
    }
    return value.toVariant().toString();
}

QStringList WorkbookSeen::rowTexts(int row) const {
    QStringList texts;
    // value() gives an empty list for a row outside the sheet, so the result is then empty too.
    for (const WorkbookCellSeen& cell : cells.value(row))
        texts.append(cell.shownText());
    return texts;
}

std::optional<WorkbookSeen> readWorkbook(const QString& path, QString* why) {
    QByteArray out, err;
    // With -c, the argument after the script text becomes sys.argv[1], which is where the script
    // takes the path from.
    if (runPython({QStringLiteral("-c"), QString::fromUtf8(kDumpScript), path}, &out, &err) != 0) {
        if (why)
            *why = QString::fromUtf8(err);
        return std::nullopt;
    }
    // Output that does not parse gives an empty object, and so a workbook with zero counts and no
    // cells.
    const QJsonObject root = QJsonDocument::fromJson(out).object();
    WorkbookSeen seen;
    seen.sheetCount = root.value("sheets").toInt();
    seen.rowCount = root.value("rows").toInt();
    seen.columnCount = root.value("columns").toInt();
    for (const QJsonValue& rowValue : root.value("cells").toArray()) {
        QList<WorkbookCellSeen> row;
        for (const QJsonValue& cellValue : rowValue.toArray()) {
            const QJsonObject c = cellValue.toObject();
            const QJsonArray b = c.value("b").toArray();
            // Filled by position: the order must follow the members of WorkbookCellSeen, and b
            // must keep the script's order of top, bottom, left, right.
            row.append({c.value("v"), c.value("t").toString(), c.value("f").toString(), b[0].toString(),
                        b[1].toString(), b[2].toString(), b[3].toString(), c.value("h").toString(),
                        c.value("vt").toString(), c.value("fill").toString()});
        }
        seen.cells.append(row);
    }
    for (const QJsonValue& h : root.value("heights").toArray())
        seen.rowHeights.append(h.toDouble());
    for (const QJsonValue& w : root.value("widths").toArray())
        seen.columnWidths.append(w.toDouble());
    return seen;
}

} // namespace wl::test
