#include "list/list_workbook.h"

#include "list/list_row.h"
#include "list/workbook_cell.h"
#include "model/file_writer.h"
#include "text/library_stderr.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <array>
#include <cerrno>
#include <map>
#include <optional>
#include <tuple>
#include <vector>
#include <xlsxwriter.h>

namespace wl {
namespace {

// Rows between two progress calls: a list of 1200 rows reports 500, 1000 and, once the file is
// closed, 1200.
constexpr int kProgressStep = 500;

// The values are the library's own border codes, so an edge can be cast straight into a format
// call.
enum class Edge : uint8_t { Hair = LXW_BORDER_HAIR, Thin = LXW_BORDER_THIN, Medium = LXW_BORDER_MEDIUM };

// The four edges of one cell. Every cell edge is a hairline; the table's outer edge is medium; the
// line under the header is thin (set last, so an empty list's header keeps it at the bottom). The
// edge two cells share has one weight, written on both.
struct CellEdges {
    Edge top, bottom, left, right;
    auto key() const { return std::tuple(top, bottom, left, right); }
};

// Sheet row 0 is the header, so lastSheetRow equals the number of list rows. The order of the
// tests matters where they meet: the thin line under the header is set after the medium one and
// wins.
CellEdges cellEdges(int sheetRow, int column, int lastSheetRow) {
    CellEdges e{Edge::Hair, Edge::Hair, Edge::Hair, Edge::Hair};
    if (sheetRow == 0)
        e.top = Edge::Medium;
    if (sheetRow == lastSheetRow)
        e.bottom = Edge::Medium;
    if (column == 0)
        e.left = Edge::Medium;
    if (column == kExportedColumnCount - 1)
        e.right = Edge::Medium;
    if (sheetRow == 0)
        e.bottom = Edge::Thin;
    if (sheetRow == 1)
        e.top = Edge::Thin;
    return e;
}

// The formats of the table, made once per combination of edges, header and number format.
class Formats {
public:
    explicit Formats(lxw_workbook* workbook) : workbook_(workbook) {}

    // numberFormat empty: the general format (texts).
    lxw_format* get(const CellEdges& edges, bool header, const QByteArray& numberFormat) {
        auto key = std::tuple(edges.key(), header, numberFormat);
        if (const auto found = made_.find(key); found != made_.end())
            return found->second;
        lxw_format* format = workbook_add_format(workbook_);
        format_set_top(format, static_cast<uint8_t>(edges.top));
        format_set_bottom(format, static_cast<uint8_t>(edges.bottom));
        format_set_left(format, static_cast<uint8_t>(edges.left));
        format_set_right(format, static_cast<uint8_t>(edges.right));
        format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
        if (header) {
            format_set_align(format, LXW_ALIGN_CENTER);
            format_set_pattern(format, LXW_PATTERN_SOLID);
            format_set_bg_color(format, kExportHeaderFill);
        }
        if (!numberFormat.isEmpty())
            format_set_num_format(format, numberFormat.constData());
        made_.emplace(std::move(key), format);
        return format;
    }

private:
    lxw_workbook* workbook_;
    std::map<std::tuple<std::tuple<Edge, Edge, Edge, Edge>, bool, QByteArray>, lxw_format*> made_;
};

// "0", "0.00": the digits a decimal text shows.
QByteArray decimalNumberFormat(int decimals) {
    return decimals == 0 ? QByteArray("0") : "0." + QByteArray(decimals, '0');
}

// The header stays in view and goes on every printed page, with a filter on each column; the
// columns print on one page across, landscape, as many pages down as the rows need.
bool setUpSheet(lxw_worksheet* sheet, int lastSheetRow) {
    const auto lastColumn = static_cast<lxw_col_t>(kExportedColumnCount - 1);
    worksheet_freeze_panes(sheet, 1, 0);
    const bool filtered =
        worksheet_autofilter(sheet, 0, 0, static_cast<lxw_row_t>(lastSheetRow), lastColumn) == LXW_NO_ERROR;
    worksheet_set_landscape(sheet);
    worksheet_fit_to_pages(sheet, 1, 0);
    return filtered && worksheet_repeat_rows(sheet, 0, 0) == LXW_NO_ERROR;
}

// The cause errno gives (saved right after the failed call), naming path; the partial file goes. The
// folder and the name were found sound before the library began, and the library does not always
// leave errno to its own failure: only the causes of a file system that refuses to take more stand.
FileWriteProblem writeFailed(const QString& path, int error) {
    QFile::remove(path);
    const SaveProblem problem = saveProblemOf(error);
    const bool refusedMore = problem == SaveProblem::DiskFull || problem == SaveProblem::ReadOnly ||
                             problem == SaveProblem::NoPermission;
    return FileWriteProblem{refusedMore ? problem : SaveProblem::CannotWrite, path};
}

} // namespace

FileWriteProblem makeListWorkbook(const ListTable& list, const QString& path, const QString& tempFolder,
                                  const ExportProgress& progress) {
    // The library tells its failures in English on stderr; the user reads the program's message.
    const CaughtLibraryStderr quiet;
    // The library reports a file it cannot create only on stderr: find that out first, with errno.
    if (FileWriteProblem refused = refusedWriteTarget(path); refused.failed())
        return refused;
    errno = 0;
    if (QFile target(path); !target.open(QIODevice::WriteOnly))
        return writeFailed(path, errno);
    const QByteArray fileName = QFile::encodeName(path);
    QByteArray tempDir = QFile::encodeName(tempFolder);
    lxw_workbook_options options{};
    options.tmpdir = tempDir.isEmpty() ? nullptr : tempDir.data();
    errno = 0;
    lxw_workbook* workbook = workbook_new_opt(fileName.constData(), &options);
    if (!workbook)
        return writeFailed(path, errno);
    const QByteArray sheetName = stringText(strings::kListTitle).toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName.constData());
    if (!sheet) {
        const int error = errno;
        workbook_close(workbook);
        return writeFailed(path, error);
    }
    Formats formats(workbook);
    const int rowCount = list.rowCount();
    const int lastSheetRow = rowCount;
    std::array<int, kExportedColumnCount> widest{};
    bool written = true;

    const QByteArray dateFormat = dateNumberFormat(list.styles().dateStyle);

    // date: the date-time the cell shows, when the spreadsheet can hold it as one.
    auto writeCell = [&](int sheetRow, int column, const QString& text, bool header,
                         std::optional<double> date) {
        widest[static_cast<std::size_t>(column)] =
            std::max(widest[static_cast<std::size_t>(column)], textWidthPixels(text));
        const CellEdges edges = cellEdges(sheetRow, column, lastSheetRow);
        const WorkbookCell cell = header || date ? WorkbookCell{} : workbookCell(text);
        const auto r = static_cast<lxw_row_t>(sheetRow);
        const auto c = static_cast<lxw_col_t>(column);
        lxw_error error;
        if (date) {
            error = worksheet_write_number(sheet, r, c, *date, formats.get(edges, header, dateFormat));
        } else if (cell.number) {
            error = worksheet_write_number(sheet, r, c, *cell.number,
                                           formats.get(edges, header, decimalNumberFormat(cell.decimals)));
        } else if (text.isEmpty()) {
            error = worksheet_write_blank(sheet, r, c, formats.get(edges, header, {}));
        } else {
            error = worksheet_write_string(sheet, r, c, text.toUtf8().constData(),
                                           formats.get(edges, header, {}));
        }
        written = written && error == LXW_NO_ERROR;
    };

    for (int c = 0; c < kExportedColumnCount; ++c)
        writeCell(0, c, listColumnTitle(c), true, std::nullopt);
    for (int r = 0; r < rowCount; ++r) {
        for (int c = 0; c < kExportedColumnCount; ++c) {
            const std::optional<double> shown = list.cellDate(r, c);
            writeCell(r + 1, c, list.cellText(r, c), false,
                      shown ? spreadsheetDateTime(*shown) : std::nullopt);
        }
        if (progress && (r + 1) % kProgressStep == 0)
            progress(r + 1, rowCount);
    }
    for (int r = 0; r <= lastSheetRow; ++r)
        written = written && worksheet_set_row(sheet, static_cast<lxw_row_t>(r), kExportRowHeight, nullptr) ==
                                 LXW_NO_ERROR;
    for (int c = 0; c < kExportedColumnCount; ++c) {
        const auto column = static_cast<lxw_col_t>(c);
        written = written && worksheet_set_column(sheet, column, column,
                                                  columnWidthForPixels(widest[static_cast<std::size_t>(c)]),
                                                  nullptr) == LXW_NO_ERROR;
    }
    written = written && setUpSheet(sheet, lastSheetRow);
    errno = 0;
    const lxw_error closed = workbook_close(workbook);
    if (!written || closed != LXW_NO_ERROR)
        return writeFailed(path, errno);
    if (progress)
        progress(rowCount, rowCount);
    return {};
}

Result writeListWorkbook(const ListTable& list, const QString& path, const QString& tempFolder,
                         const ExportProgress& progress) {
    const FileWriteProblem made = makeListWorkbook(list, path, tempFolder, progress);
    return made.failed() ? made.asResult(msg::kExportWriteFailed) : Result::success();
}

} // namespace wl
