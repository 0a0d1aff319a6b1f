// wayloom-cli sample [--document]: where the bundled sample is, found as the program finds it.
#include "cli/command_line.h"
#include "cli/commands.h"
#include "install/shipped_files.h"
#include "text/message.h"
#include "text/message_ids.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

namespace wl::cli {
namespace {

constexpr const char* kUsage = "[--document]";

int runSample(const QStringList& arguments) {
    CommandLine line("sample", kUsage,
                     "Prints the path of the bundled sample container (sample.txa), looked for beside the "
                     "program and in its installed data folder.");
    line.addFlagOption({QStringLiteral("document")},
                       QStringLiteral("the bundled sample replay document (sample.wlm) instead"));
    if (const auto status = line.parse(arguments))
        return *status;
    if (!line.positionalArguments().isEmpty())
        return line.usageError(QStringLiteral("unexpected argument: %1").arg(line.positionalArguments()[0]));

    const QString name =
        line.isSet(QStringLiteral("document")) ? QStringLiteral("sample.wlm") : QStringLiteral("sample.txa");
    const QString path = findShippedFile(QCoreApplication::applicationDirPath(), name);
    if (path.isEmpty()) {
        // The name and the folders looked in, then the message the program shows in the same case.
        const QString detail =
            name + QLatin1Char('\n') +
            QDir::toNativeSeparators(shippedFileFolders(QCoreApplication::applicationDirPath()).join('\n')) +
            QLatin1Char('\n');
        showMessage(msg::kSampleFileMissing, nullptr, detail, MessageIcon::Information);
        return 1;
    }
    std::printf("%s\n", qPrintable(QDir::toNativeSeparators(path)));
    return std::fflush(stdout) == 0 ? 0 : 1;
}

const bool registered = registerCommand("sample", &runSample, kUsage);

} // namespace
} // namespace wl::cli
