/*
 * Runs Python and LibreOffice as child processes and turns what they report into Qt values.
 * readWorkbook takes stored values and formats through openpyxl, and the cell methods work out
 * from these the text that would be shown. shownBySpreadsheetProgram instead lets soffice write
 * the shown texts as CSV, which a second script turns into JSON. Both paths go through runPython,
 * and a failure comes back as an empty optional, with the reason in why if the caller gave one.
 */
#include "support/workbook_reader.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace wl::test {
namespace {

// An absolute path, not looked up on PATH, so the availability check and the reading use the same
// interpreter.
const QString kPython = QStringLiteral("/usr/bin/python3");

// Prints the first sheet as JSON on stdout.
const char* const kDumpScript = R"PY(
import datetime, json, sys, openpyxl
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
    cells.append([{"v": c.value.isoformat() if isinstance(c.value, datetime.datetime) else c.value,
                   "t": c.data_type, "f": c.number_format,
                   "b": [side(c.border.top), side(c.border.bottom), side(c.border.left), side(c.border.right)],
                   "h": c.alignment.horizontal or "", "vt": c.alignment.vertical or "", "fill": colour(c)}
                  for c in row])
heights = [ws.row_dimensions[r].height or 0 for r in range(1, ws.max_row + 1)]
widths = [ws.column_dimensions[get_column_letter(c)].width or 0 for c in range(1, ws.max_column + 1)]
setup = ws.page_setup  # an absent fitToWidth or fitToHeight means 1 page
sheet = {"title": ws.title, "freeze": ws.freeze_panes or "", "filter": ws.auto_filter.ref or "",
         "orientation": setup.orientation or "", "fitToPage": bool(ws.sheet_properties.pageSetUpPr and
                                                                 ws.sheet_properties.pageSetUpPr.fitToPage),
         "fitWide": 1 if setup.fitToWidth is None else int(setup.fitToWidth),
         "fitTall": 1 if setup.fitToHeight is None else int(setup.fitToHeight),
         "titleRows": ws.print_title_rows or ""}
json.dump({"sheets": len(wb.worksheets), "rows": ws.max_row, "columns": ws.max_column, "sheet": sheet,
           "cells": cells, "heights": heights, "widths": widths}, sys.stdout, ensure_ascii=False, default=str)
)PY";

// Reads a CSV file (UTF-8, as LibreOffice writes it) as JSON rows of texts.
const char* const kCsvScript = R"PY(
import csv, json, sys
with open(sys.argv[1], newline="", encoding="utf-8") as f:
    json.dump(list(csv.reader(f)), sys.stdout, ensure_ascii=False)
)PY";

// Milliseconds allowed for one conversion by soffice; the Python runs have no such limit.
constexpr int kSpreadsheetProgramMs = 120000;

QString sofficePath() {
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

// Exit status of python with arguments; -1 when it did not start or did not end normally.
int runPython(const QStringList& arguments, QByteArray* out, QByteArray* err) {
    QProcess python;
    python.start(kPython, arguments);
    // On this path out and err stay as the caller passed them, so there is no error text to show.
    if (!python.waitForStarted())
        return -1;
    // A script that read its standard input would get end of file instead of waiting for ever.
    python.closeWriteChannel();
    // Waits without a time limit. QProcess gathers both output channels meanwhile, so a large dump
    // does not block on a full pipe.
    python.waitForFinished(-1);
    *out = python.readAllStandardOutput();
    *err = python.readAllStandardError();
    // A crash has no meaningful exit code; as -1 it fails the callers' comparison with 0 like any
    // other error.
    return python.exitStatus() == QProcess::NormalExit ? python.exitCode() : -1;
}

} // namespace

// Tries the import itself, so a missing interpreter and a missing module both count as
// unavailable. why is left untouched on success.
bool workbookReaderAvailable(QString* why) {
    QByteArray out, err;
    if (runPython({QStringLiteral("-c"), QStringLiteral("import openpyxl")}, &out, &err) == 0)
        return true;
    if (why)
        *why = QStringLiteral("openpyxl is not importable by %1 (package python3-openpyxl): %2")
                   .arg(kPython, QString::fromUtf8(err));
    return false;
}

namespace {

// A date-time as a number format of yyyy, mm, dd, hh, mm, ss and literals shows it; "mm" is the
// minute right after hours or before seconds, the month elsewhere.
QString shownDateTime(const QDateTime& at, const QString& format) {
    QString text;
    // Each turn takes one escaped character or one run of equal characters. With yyyy\-mm\-dd
    // hh:mm, 3 February 2001 at 23:58 becomes 2001-02-03 23:58: the first mm follows a dash and is
    // the month, the second follows hh: and is the minute.
    for (int i = 0; i < format.size();) {
        const QChar c = format[i];
        // The character after a backslash is copied as it is, so an escaped d or m is not taken
        // for a date field.
        if (c == QLatin1Char('\\') && i + 1 < format.size()) {
            text += format[i + 1];
            i += 2;
            continue;
        }
        int run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        const QString before = text;
        // Pads to two digits, so 7 becomes 07.
        auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
        if (c == QLatin1Char('y'))
            text += QString::number(at.date().year()).rightJustified(run, QLatin1Char('0'));
        else if (c == QLatin1Char('d'))
            text += two(at.date().day());
        else if (c == QLatin1Char('h'))
            text += two(at.time().hour());
        else if (c == QLatin1Char('s'))
            text += two(at.time().second());
        else if (c == QLatin1Char('m')) {
            // i is still the start of the run here, so left(i) ends just before the m's and mid(i
            // + run) starts just after them. Advancing i earlier would break both tests.
            const bool afterHours = format.left(i).endsWith(QStringLiteral("hh:"));
            const bool beforeSeconds = format.mid(i + run).startsWith(QStringLiteral(":ss"));
            text += two(afterHours || beforeSeconds ? at.time().minute() : at.date().month());
        } else
            text += QString(run, c);
        i += run;
    }
    return text;
}

} // namespace

QDateTime WorkbookCellSeen::dateTime() const {
    if (type != QLatin1String("d"))
        return QDateTime();
    // Wall-clock fields without a zone: held as UTC, so that no daylight saving time shifts them.
    const QString iso = value.toString();
    // In 2001-02-03T23:58:59 the first 10 characters are the date; the time starts at index 11,
    // past the T.
    return QDateTime(QDate::fromString(iso.left(10), Qt::ISODate),
                     QTime::fromString(iso.mid(11), Qt::ISODate), Qt::UTC);
}

QString WorkbookCellSeen::shownText() const {
    if (value.isNull() || value.isUndefined())
        return QString();
    // Has to come before the fallback at the end: a date-time travels through JSON as a string and
    // would otherwise be shown as ISO text.
    if (type == QLatin1String("d"))
        return shownDateTime(dateTime(), numberFormat);
    if (value.isDouble()) {
        // Counts the characters after the point: 0.00 has length 4 and its point at 1, which
        // leaves 2 decimals, so 1.5 is shown as 1.50. A format without a point gives a whole
        // number.
        const int point = numberFormat.indexOf(QLatin1Char('.'));
        const int decimals = point < 0 ? 0 : static_cast<int>(numberFormat.size()) - point - 1;
        return QString::number(value.toDouble(), 'f', decimals);
    }
    // Strings come through unchanged, and a boolean becomes true or false.
    return value.toVariant().toString();
}

// row counts from 0. A row outside the sheet gives an empty list, because value() returns a
// default instead of asserting.
QStringList WorkbookSeen::rowTexts(int row) const {
    QStringList texts;
    for (const WorkbookCellSeen& cell : cells.value(row))
        texts.append(cell.shownText());
    return texts;
}

std::optional<WorkbookSeen> readWorkbook(const QString& path, QString* why) {
    QByteArray out, err;
    // With -c, Python puts the first argument after the script into sys.argv[1], which is where
    // the script looks for the path.
    if (runPython({QStringLiteral("-c"), QString::fromUtf8(kDumpScript), path}, &out, &err) != 0) {
        if (why)
            *why = QString::fromUtf8(err);
        return std::nullopt;
    }
    // The keys below must match those kDumpScript writes. A key that is not found reads as 0,
    // false or empty text without an error, so change both sides together.
    const QJsonObject root = QJsonDocument::fromJson(out).object();
    WorkbookSeen seen;
    seen.sheetCount = root.value("sheets").toInt();
    seen.rowCount = root.value("rows").toInt();
    seen.columnCount = root.value("columns").toInt();
    const QJsonObject sheet = root.value("sheet").toObject();
    // Filled by position, in the order of WorksheetSeen's members. Neighbours share a type, so the
    // compiler would not notice two swapped values.
    seen.sheet = {sheet.value("title").toString(),   sheet.value("freeze").toString(),
                  sheet.value("filter").toString(),  sheet.value("orientation").toString(),
                  sheet.value("fitToPage").toBool(), sheet.value("fitWide").toInt(),
                  sheet.value("fitTall").toInt(),    sheet.value("titleRows").toString()};
    // The script walks from A1 to the last used row and column, so every row has the same length
    // and cell B3 is cells[2][1].
    for (const QJsonValue& rowValue : root.value("cells").toArray()) {
        QList<WorkbookCellSeen> row;
        for (const QJsonValue& cellValue : rowValue.toArray()) {
            const QJsonObject c = cellValue.toObject();
            // The script lists the borders as top, bottom, left, right, the same order as the
            // members filled below.
            const QJsonArray b = c.value("b").toArray();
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

bool spreadsheetProgramAvailable(QString* why) {
    if (!sofficePath().isEmpty())
        return true;
    if (why)
        *why = QStringLiteral("LibreOffice's soffice is not installed (package libreoffice-calc-nogui)");
    return false;
}

std::optional<QList<QStringList>> shownBySpreadsheetProgram(const QString& path, QString* why) {
    // Lets each failure below set the reason and leave in one statement; nullopt converts to the
    // function's return type.
    auto fail = [why](const QString& reason) {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    // Holds both the soffice profile and the CSV, and is deleted on return, so the CSV must be
    // read before then. Declared before the process, it also outlives it.
    QTemporaryDir work;
    if (!work.isValid())
        return fail(QStringLiteral("no temporary folder"));
    // A profile of its own, so that no running instance or user setting takes part; CSV filter
    // options: comma, double quote, UTF-8 (76), from line 1, cells as shown (9th token).
    QProcess soffice;
    // Error output joins standard output, so the readAll() below can report either when no CSV
    // appears.
    soffice.setProcessChannelMode(QProcess::MergedChannels);
    soffice.start(sofficePath(),
                  {QStringLiteral("-env:UserInstallation=file://") + work.filePath(QStringLiteral("profile")),
                   QStringLiteral("--headless"), QStringLiteral("--norestore"),
                   QStringLiteral("--convert-to"),
                   QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true"),
                   QStringLiteral("--outdir"), work.path(), path});
    if (!soffice.waitForStarted())
        return fail(QStringLiteral("soffice did not start"));
    if (!soffice.waitForFinished(kSpreadsheetProgramMs)) {
        // kill() only asks for the end; the second wait makes sure the process is gone before its
        // folder is removed.
        soffice.kill();
        soffice.waitForFinished();
        return fail(QStringLiteral("soffice did not finish in time"));
    }
    // soffice names its output after the input with the last extension replaced: report.v2.xlsx
    // becomes report.v2.csv, hence completeBaseName() and not baseName().
    const QString csv = work.filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".csv"));
    // The folder is new, so a CSV found here can only come from this run.
    if (!QFileInfo::exists(csv))
        return fail(QStringLiteral("soffice wrote no CSV: ") + QString::fromUtf8(soffice.readAll()));
    QByteArray out, err;
    if (runPython({QStringLiteral("-c"), QString::fromUtf8(kCsvScript), csv}, &out, &err) != 0)
        return fail(QString::fromUtf8(err));
    QList<QStringList> rows;
    // Python's csv module has already resolved the quoting, so a cell holding commas or line
    // breaks arrives as one text.
    for (const QJsonValue& row : QJsonDocument::fromJson(out).array()) {
        QStringList texts;
        for (const QJsonValue& text : row.toArray())
            texts << text.toString();
        rows << texts;
    }
    return rows;
}

} // namespace wl::test
