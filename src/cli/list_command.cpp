// wayloom-cli list FILE [--minutes M] [--date-style N] [--distance-style N] [--duration-style N]
// [--speed-style N] [--article-length N]: the time-series list as tab-separated text.
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/load_file.h"
#include "list/list_row.h"

#include <cstdio>

namespace wl::cli {

namespace {

constexpr const char* kUsage =
    "FILE [--minutes M] [--date-style N] [--distance-style N] [--duration-style N] "
    "[--speed-style N] [--article-length N]";

// One line per row: a tab, carriage return or line feed inside a cell would break the line or the
// columns, so it is printed as a space.
QByteArray lineOf(QStringList cells) {
    for (QString& cell : cells) {
        for (QChar& ch : cell) {
            if (ch == QLatin1Char('\t') || ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
                ch = QLatin1Char(' ');
        }
    }
    QByteArray bytes = cells.join(QLatin1Char('\t')).toUtf8();
    bytes.append('\n');
    return bytes;
}

int runList(const QStringList& arguments) {
    CommandLine line(
        "list", kUsage,
        "Prints the time-series list of FILE (.txa or .wlm) as tab-separated text, in the given\n"
        "display styles (not the user's settings).");
    line.takeMinutes();
    line.takeListStyles();
    line.takeInputFile("listed");
    if (const auto status = line.parse(arguments))
        return *status;

    ReplayDocument document;
    if (!loadReplay(line.inputFile(), document, line.listStyles(), line.minutes()))
        return 1;

    const ListTable& list = document.frames().list();
    QStringList titles;
    for (int c = 0; c < kListColumnCount; ++c)
        titles.append(listColumnTitle(c));
    QByteArray out = lineOf(titles);
    for (int r = 0; r < list.rowCount(); ++r) {
        out += lineOf(list.rowTexts(r));
    }
    std::fwrite(out.constData(), 1, static_cast<std::size_t>(out.size()), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

const bool registered = registerCommand("list", &runList, kUsage);

} // namespace
} // namespace wl::cli
