// wayloom-cli save IN OUT.wlm [--minutes M]: IN loaded as the program loads it, saved as the program's
// save writes a replay document.
#include "cli/commands.h"
#include "cli/load_file.h"

#include <cstdio>

namespace wl::cli {
namespace {

constexpr const char* kUsage = "IN OUT.wlm [--minutes M]";

int usageError(const QString& why) {
    std::fprintf(stderr, "%s\nusage: wayloom-cli save %s\n", qPrintable(why), kUsage);
    return 2;
}

int runSave(const QStringList& arguments) {
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        std::printf("usage: wayloom-cli save %s\n"
                    "  Loads IN (.txa or .wlm) as the program loads it and saves it as the replay document\n"
                    "  OUT exactly as the program's save does; --minutes M first chooses a reproduction\n"
                    "  time of M minutes (5, 10, ..., 30).\n",
                    kUsage);
        return 0;
    }
    QStringList files;
    std::optional<int> minutes;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--minutes")) {
            if (const QString error = parseMinutes(arguments, i, minutes); !error.isEmpty())
                return usageError(error);
        } else if (a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            return usageError(QStringLiteral("unknown option: %1").arg(a));
        } else {
            files << a;
        }
    }
    if (files.size() != 2)
        return usageError(QStringLiteral("IN and OUT are both needed"));

    ReplayDocument document;
    if (!loadReplay(files[0], document, ListStyles{}, minutes))
        return 1;
    return showResult(document.saveDocumentFile(files[1])) ? 0 : 1;
}

const bool registered = registerCommand("save", &runSave, kUsage);

} // namespace
} // namespace wl::cli
