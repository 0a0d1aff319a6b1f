// wayloom-cli save IN OUT.wlm [--minutes M]: IN loaded as the program loads it, saved as the program's
// save writes a replay document.
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/load_file.h"

namespace wl::cli {
namespace {

constexpr const char* kUsage = "IN OUT.wlm [--minutes M]";

int runSave(const QStringList& arguments) {
    CommandLine line("save", kUsage,
                     "Loads IN (.txa or .wlm) as the program loads it and saves it as the replay document\n"
                     "OUT exactly as the program's save does.");
    line.takeMinutes(QStringLiteral("first choose a reproduction time of M minutes (5, 10, ..., 30)"));
    if (const auto status = line.parse(arguments))
        return *status;
    const QStringList files = line.positionalArguments();
    if (files.size() != 2)
        return line.usageError(QStringLiteral("IN and OUT are both needed"));

    ReplayDocument document;
    if (!loadReplay(files[0], document, ListStyles{}, line.minutes()))
        return 1;
    return showResult(document.saveDocumentFile(files[1])) ? 0 : 1;
}

const bool registered = registerCommand("save", &runSave, kUsage);

} // namespace
} // namespace wl::cli
