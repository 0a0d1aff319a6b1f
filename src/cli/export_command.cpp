// wayloom-cli export FILE -o OUT.xlsx|- [--minutes M] [list styles]: the time-series list as the
// workbook the list window's export writes, without a window.
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/load_file.h"
#include "cli/standard_output.h"
#include "list/list_export.h"
#include "text/message.h"
#include "text/string_table.h"
#include "text/terminal_progress.h"

namespace wl::cli {
namespace {

// Serves both the command's own synopsis and its line in the general usage, so the two stay the
// same.
constexpr const char* kUsage =
    "FILE -o OUT.xlsx|- [--minutes M] [--date-style N] [--distance-style N] [--duration-style N] "
    "[--speed-style N] [--article-length N]";

int runExport(const QStringList& arguments) {
    CommandLine line(
        "export", kUsage,
        "Writes the time-series list of FILE (.txa or .wlm) as the spreadsheet workbook OUT.xlsx\n"
        "that the list window's export makes, in the given display styles (not the user's\n"
        "settings). An existing OUT is replaced only once the new workbook is complete;\n"
        "-o - writes the workbook to standard output.");
    QString output;
    line.addValueOption(
        {QStringLiteral("o")}, QStringLiteral("OUT.xlsx"),
        QStringLiteral("the workbook to write (- for standard output)"), [&output](const QString& value) {
            // The suffix is compared without case: "rides.XLSX" is accepted, "rides.csv" is a
            // usage error. output is set only after this check, so it never holds a refused name.
            if (!namesStandardOutput(value) && !value.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
                return QStringLiteral("-o must name an .xlsx file: %1").arg(value);
            output = value;
            return QString();
        });
    line.allowStandardOutput();
    line.takeMinutes();
    line.takeListStyles();
    line.takeInputFile("exported");
    if (const auto status = line.parse(arguments))
        return *status;
    // parse does not insist on -o. An empty value fails the suffix check above, so an empty output
    // here means that the option was not given.
    if (output.isEmpty())
        return line.usageError(QStringLiteral("-o OUT.xlsx is missing"));

    ReplayDocument document;
    if (!loadReplay(line.inputFile(), document, line.listStyles(), line.minutes()))
        return 1;
    TerminalProgress progress = TerminalProgress::onStderr(stringText(strings::kProgressExportRows));
    // Holds progress by reference, so progress has to outlive both ways of writing below.
    const ExportProgress rowsWritten = [&progress](int rows, int rowCount) {
        progress.update(rows, rowCount);
    };
    const ListTable& list = document.frames().list();
    if (!namesStandardOutput(output)) {
        // The result is kept rather than shown at once, so that the progress is finished before
        // any error text goes out.
        const Result saved = saveListWorkbook(list, output, rowsWritten);
        progress.finish();
        return showResult(saved) ? 0 : 1;
    }
    // The lambda's bool tells whether the workbook was streamed; the status is 0 only when
    // writeStandardOutput returns true, so a failure it reports itself also ends in 1.
    return writeStandardOutput([&](QIODevice& out) {
        const Result streamed =
            streamListWorkbook(list, out, stringText(strings::kStandardOutputName), rowsWritten);
        progress.finish();
        return showResult(streamed);
    })
               ? 0
               : 1;
}

// The initialiser is run for its effect: it enters the command in the table before main starts,
// and the variable itself is not read.
const bool registered = registerCommand("export", &runExport, kUsage);

} // namespace
} // namespace wl::cli
