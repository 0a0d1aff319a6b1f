#pragma once
// The time-series list as a spreadsheet workbook (.xlsx): the first 11 columns exactly as the list
// shows them, one header row, formatted as a table. Each list column c goes to column 'A' + c, list
// row r to spreadsheet row r + 2 below the header in row 1.
#include "list/list_fill.h"
#include "model/file_writer.h"
#include "text/result.h"

#include <QString>
#include <functional>

namespace wl {

// Columns 0 "No" to 10 "記事"; the positions, heading and indices stay in the program.
constexpr int kExportedColumnCount = 11;
// Points, every row of the table.
constexpr double kExportRowHeight = 18.0;
// Interior of the header row: colour index 35 of the spreadsheet's default palette (light green).
constexpr unsigned kExportHeaderFill = 0xCCFFCC;

// Rows written so far of rowCount, every few hundred rows and once at the end.
using ExportProgress = std::function<void(int rowsWritten, int rowCount)>;

// Writes the workbook to path (replacing a file there) by the library's own file calls: path belongs
// in a private folder (saveListWorkbook in list_export.h puts it where the user asked). One sheet,
// named after the list. Texts that read as decimal numbers become numbers showing the same digits,
// the dates date-time cells shown in the list's date style (the whole date and time kept even where
// the style shows less), everything else stays text (see workbook_cell.h). Formatting: columns
// fitted to the width of their texts, row height 18, hairlines between all cells, a medium outer
// edge, a thin line under the header, the header centred on a light green fill, every cell
// vertically centred; the header row frozen and filtered; printed landscape, one page across, the
// header on every page. tempFolder holds the library's own temporary files. What the library prints
// on stderr is kept off it. A failure names its cause and path; it leaves no file behind.
FileWriteProblem makeListWorkbook(const ListTable& list, const QString& path, const QString& tempFolder,
                                  const ExportProgress& progress = {});

// makeListWorkbook, a failure told as msg::kExportWriteFailed with the cause as detail.
Result writeListWorkbook(const ListTable& list, const QString& path, const QString& tempFolder,
                         const ExportProgress& progress = {});

} // namespace wl
