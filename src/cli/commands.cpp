/*
 * Keeps the table of sub-commands and hands each command line to its handler. Command files fill
 * the table through registerCommand while static objects are initialised, so it is ready when main
 * calls run. Help and version are answered in run itself; otherwise the first argument is looked
 * up as a command name and the handler's exit status is returned. A missing or unknown name prints
 * the usage on stderr and gives status 2.
 */
#include "cli/commands.h"

#include "cli/command_line.h"

#include <QMap>
#include <cstdio>

namespace wl::cli {
namespace {

struct Command {
    CommandHandler handler;
    QString usage;
};

QMap<QString, Command>& commands() {
    // Built on the first call, so another file's static initialiser can register whatever order
    // the files are initialised in. QMap keeps its keys sorted, so printUsage lists the commands
    // by name.
    static QMap<QString, Command> table;
    return table;
}

void printUsage(FILE* to) {
    std::fprintf(to, "usage:\n");
    for (auto it = commands().cbegin(); it != commands().cend(); ++it)
        std::fprintf(to, "  wayloom-cli %-8s  %s\n", qPrintable(it.key()), qPrintable(it->usage));
    std::fprintf(to,
                 "  wayloom-cli -V|--version\n"
                 "Every command answers --help. OUT - writes to standard output (render, export).\n"
                 "On a terminal, long commands show their progress on stderr.\n\n%s",
                 kExitStatusHelp);
}

} // namespace

bool registerCommand(const char* name, CommandHandler handler, const char* usage) {
    commands().insert(QString::fromLatin1(name), Command{handler, QString::fromLatin1(usage)});
    return true;
}

int run(const QStringList& arguments) {
    // value(1) gives an empty string when nothing follows the program name, so these comparisons
    // can come before the size check.
    const QString first = arguments.value(1);
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        printUsage(stdout);
        return 0;
    }
    if (first == QLatin1String("--version") || first == QLatin1String("-V")) {
        std::printf("wayloom-cli %s\n", WAYLOOM_VERSION);
        return 0;
    }
    if (arguments.size() < 2) {
        printUsage(stderr);
        return kUsageErrorStatus;
    }
    auto it = commands().constFind(first);
    if (it == commands().cend()) {
        std::fprintf(stderr, "%s: %s\n",
                     first.startsWith(QLatin1Char('-')) ? "unknown option" : "unknown command",
                     qPrintable(first));
        printUsage(stderr);
        return kUsageErrorStatus;
    }
    return it->handler(arguments.mid(2));
}

} // namespace wl::cli
