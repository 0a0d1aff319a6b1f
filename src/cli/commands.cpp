#include "cli/commands.h"

#include <QMap>
#include <cstdio>

namespace wl::cli {
namespace {

struct Command {
    CommandHandler handler;
    QString usage;
};

QMap<QString, Command>& commands() {
    static QMap<QString, Command> table;
    return table;
}

void printUsage() {
    std::fprintf(stderr, "usage:\n");
    for (auto it = commands().cbegin(); it != commands().cend(); ++it)
        std::fprintf(stderr, "  wayloom-cli %s %s\n", qPrintable(it.key()), qPrintable(it->usage));
}

} // namespace

bool registerCommand(const char* name, CommandHandler handler, const char* usage) {
    commands().insert(QString::fromLatin1(name), Command{handler, QString::fromLatin1(usage)});
    return true;
}

int run(const QStringList& arguments) {
    if (arguments.size() < 2) {
        printUsage();
        return 1;
    }
    auto it = commands().constFind(arguments[1]);
    if (it == commands().cend()) {
        std::fprintf(stderr, "unknown command: %s\n", qPrintable(arguments[1]));
        printUsage();
        return 1;
    }
    return it->handler(arguments.mid(2));
}

} // namespace wl::cli
