#include "cli/commands.h"

#include <cstdio>

namespace wl::cli {

int run(const QStringList& arguments) {
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: wayloom-cli info|list|frames FILE [options]\n");
        return 1;
    }
    std::fprintf(stderr, "unknown command: %s\n", arguments[1].toUtf8().constData());
    return 1;
}

} // namespace wl::cli
