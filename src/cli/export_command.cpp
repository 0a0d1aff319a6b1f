// wayloom-cli export FILE -o OUT.xlsx [--minutes M] [list styles]: the time-series list as the
// workbook the list window's export writes, without a window.
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/load_file.h"
#include "list/list_export.h"

namespace wl::cli {
namespace {

constexpr const char* kUsage =
    "FILE -o OUT.xlsx [--minutes M] [--date-style N] [--distance-style N] [--duration-style N] "
    "[--speed-style N] [--article-length N]";

int runExport(const QStringList& arguments) {
    CommandLine line(
        "export", kUsage,
        "Writes the time-series list of FILE (.txa or .wlm) as the spreadsheet workbook OUT.xlsx\n"
        "that the list window's export makes, in the given display styles (not the user's\n"
        "settings). An existing OUT is replaced only once the new workbook is complete.");
    QString output;
    // The reader runs inside parse and stores into output by reference; an empty return means the
    // value was accepted. The suffix test ignores case, so LIST.XLSX passes.
    line.addValueOption({QStringLiteral("o")}, QStringLiteral("OUT.xlsx"),
                        QStringLiteral("the workbook to write"), [&output](const QString& value) {
                            if (!value.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
                                return QStringLiteral("-o must name an .xlsx file: %1").arg(value);
                            output = value;
                            return QString();
                        });
    line.takeMinutes();
    line.takeListStyles();
    line.takeInputFile("exported");
    // This tests whether a status exists, not whether it is nonzero, so a status of 0 ends the
    // command too.
    if (const auto status = line.parse(arguments))
        return *status;
    // The reader runs when -o is given, so an output that is still empty means the option was left
    // out.
    if (output.isEmpty())
        return line.usageError(QStringLiteral("-o OUT.xlsx is missing"));

    ReplayDocument document;
    if (!loadReplay(line.inputFile(), document, line.listStyles(), line.minutes()))
        return 1;
    // The list already carries the styles passed to loadReplay, so nothing has to be formatted
    // again before saving.
    return showResult(saveListWorkbook(document.frames().list(), output)) ? 0 : 1;
}

// The variable exists for its initialiser, which enters the command in the table before run looks
// it up.
const bool registered = registerCommand("export", &runExport, kUsage);

} // namespace
} // namespace wl::cli
