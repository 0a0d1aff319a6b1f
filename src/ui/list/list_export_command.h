#pragma once
// The list's export command 32786: after the user confirms (30031), the list as it is shown goes
// into a workbook in the working folder, under the wait cursor and with a progress window for long
// lists, and the desktop's spreadsheet program opens it. When no program opens .xlsx files, the
// user is told where the file is (30312).
class QWidget;

namespace wl {
class ListTable;
}

namespace wl::ui {

// Lists from this many rows show a progress window while they are written.
constexpr int kExportProgressRows = 2000;

void exportListToSpreadsheet(const ListTable& list, QWidget* parent);

} // namespace wl::ui
