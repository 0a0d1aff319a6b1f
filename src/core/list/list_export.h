#pragma once
// The list's export command without its window: the workbook goes into the working folder under a
// name of its own, for the desktop's spreadsheet program to open. The file stays there after the
// export (the spreadsheet program reads it later); the user saves it elsewhere from there.
#include "list/list_workbook.h"

#include <QDateTime>

class QIODevice;

namespace wl {

// A name that no file in folder has yet, reserved by creating the file empty: the list's title and
// the time, "時系列リスト_20240501_093000.xlsx", then "_2", "_3" ... when taken. Empty on failure.
QString reserveExportFile(const QString& folder, const QDateTime& at);

// Writes the list's workbook to path through the program's file writer (model/file_writer.h): made in
// an operation folder of its own, then put in place, replacing a file there only once the new one is
// complete (a failed write leaves what was there), a link planted in a shared folder refused. Fails
// with msg::kExportWriteFailed, the cause and the path it names as detail (the working folder's
// message when no operation folder can be made).
Result saveListWorkbook(const ListTable& list, const QString& path, const ExportProgress& progress = {});

// Writes the list's workbook as a stream of bytes to out (standard output): made in an operation
// folder of its own, then copied. Fails with msg::kExportWriteFailed, the cause and outName as detail.
Result streamListWorkbook(const ListTable& list, QIODevice& out, const QString& outName,
                          const ExportProgress& progress = {});

// Writes the list's workbook into the working folder; path receives the file. Fails with the working
// folder's message, or msg::kExportWriteFailed.
Result exportListToWorkingFolder(const ListTable& list, QString& path, const ExportProgress& progress = {});

} // namespace wl
