// wayloom-cli save IN OUT.wlm [--minutes M]: IN loaded as the program loads it, saved as the program's
// save writes a replay document.
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/load_file.h"
#include "model/same_file.h"

namespace wl::cli {
namespace {

constexpr const char* kUsage = "IN OUT.wlm [--minutes M]";

int runSave(const QStringList& arguments) {
    CommandLine line("save", kUsage,
                     "Loads IN (.txa or .wlm) as the program loads it and saves it as the replay document\n"
                     "OUT exactly as the program's save does. OUT ends in .wlm and is not IN.");
    line.takeMinutes(QStringLiteral("first choose a reproduction time of M minutes (5, 10, ..., 30)"));
    if (const auto status = line.parse(arguments))
        return *status;
    const QStringList files = line.positionalArguments();
    if (files.size() != 2)
        return line.usageError(QStringLiteral("IN and OUT are both needed"));
    const QString& in = files[0];
    const QString& out = files[1];
    // The program's save dialog gives every document its suffix; a command line has to be told.
    if (out.isEmpty())
        return line.usageError(QStringLiteral("OUT is empty"));
    if (replayFileKind(out) != ReplayFileKind::ReplayDocument)
        return line.usageError(QStringLiteral("OUT must end in .wlm: %1").arg(out));
    if (isSameFile(in, out))
        return line.usageError(QStringLiteral("OUT is IN itself, which the save would replace: %1").arg(out));

    ReplayDocument document;
    if (!loadReplay(in, document, ListStyles{}, line.minutes()))
        return 1;
    return showResult(document.saveDocumentFile(out)) ? 0 : 1;
}

const bool registered = registerCommand("save", &runSave, kUsage);

} // namespace
} // namespace wl::cli
