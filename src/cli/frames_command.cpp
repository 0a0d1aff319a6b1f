// wayloom-cli frames FILE [--minutes M]: the replay clock, the statistics and every frame's entries in
// their 16-character text form.
#include "cli/commands.h"
#include "cli/load_file.h"

#include <cstdio>

namespace wl::cli {
namespace {

constexpr const char* kUsage = "FILE [--minutes M]";

int usageError(const QString& why) {
    std::fprintf(stderr, "%s\nusage: wayloom-cli frames %s\n", qPrintable(why), kUsage);
    return 1;
}

int runFrames(const QStringList& arguments) {
    QString input;
    std::optional<int> minutes;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--minutes")) {
            if (const QString error = parseMinutes(arguments, i, minutes); !error.isEmpty())
                return usageError(error);
        } else if (a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            return usageError(QStringLiteral("unknown option: %1").arg(a));
        } else if (input.isEmpty()) {
            input = a;
        } else {
            return usageError(QStringLiteral("only one FILE can be read: %1").arg(a));
        }
    }
    if (input.isEmpty())
        return usageError(QStringLiteral("FILE is missing"));

    ReplayDocument document;
    if (!loadReplay(input, document, ListStyles{}, minutes))
        return 1;

    const ReplayFrames& frames = document.frames();
    const ReplaySettings& s = document.state().settings;
    std::printf("totalFrames=%d secondsPerFrame=%.6f maxIconCount=%d maxIconFrame=%d dataFirstTime=%.8f "
                "dataLastTime=%.8f replayStart=%.8f replayEnd=%.8f\n",
                s.totalFrames, static_cast<double>(s.secondsPerFrame), frames.maxIconCount(),
                frames.maxIconFrame(), s.dataFirstTime.date, s.dataLastTime.date, s.replayStart.date,
                s.replayEnd.date);
    const FrameTable& table = frames.table();
    QByteArray line;
    for (int f = 0; f < table.totalFrames(); ++f) {
        line.setNum(f);
        line.append('\t');
        for (const FrameEntry& e : table.entries(f))
            e.appendText(line);
        line.append('\n');
        std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

const bool registered = registerCommand("frames", &runFrames, kUsage);

} // namespace
} // namespace wl::cli
