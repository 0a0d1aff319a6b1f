// wayloom-cli frames FILE [--minutes M]: the replay clock, the statistics and every frame's entries in
// their 16-character text form.
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/load_file.h"

#include <cstdio>

namespace wl::cli {
namespace {

constexpr const char* kUsage = "FILE [--minutes M]";

int runFrames(const QStringList& arguments) {
    CommandLine line(
        "frames", kUsage,
        "Prints the replay clock, the statistics and every frame's entries of FILE (.txa or .wlm).");
    line.takeMinutes();
    line.takeInputFile("read");
    if (const auto status = line.parse(arguments))
        return *status;

    ReplayDocument document;
    // Default styles are enough here, because nothing from the list is printed.
    if (!loadReplay(line.inputFile(), document, ListStyles{}, line.minutes()))
        return 1;

    const ReplayFrames& frames = document.frames();
    const ReplaySettings& s = document.state().settings;
    std::printf("totalFrames=%d secondsPerFrame=%.6f maxIconCount=%d maxIconFrame=%d dataFirstTime=%.8f "
                "dataLastTime=%.8f replayStart=%.8f replayEnd=%.8f\n",
                s.totalFrames, static_cast<double>(s.secondsPerFrame), frames.maxIconCount(),
                frames.maxIconFrame(), s.dataFirstTime.date, s.dataLastTime.date, s.replayStart.date,
                s.replayEnd.date);
    const FrameTable& table = frames.table();
    QByteArray text;
    for (int f = 0; f < table.totalFrames(); ++f) {
        // setNum replaces the buffer's content, so each frame starts a fresh line. Frame 3 with
        // two entries gives 3, a tab, both entry texts with no separator added between them, and a
        // line feed.
        text.setNum(f);
        text.append('\t');
        for (const FrameEntry& e : table.entries(f))
            e.appendText(text);
        text.append('\n');
        // The length is passed explicitly, so the bytes go out without a search for a terminating
        // zero.
        std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    }
    // Text may still sit in the stdout buffer; flushing here lets a failure of this last write
    // turn into exit status 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

const bool registered = registerCommand("frames", &runFrames, kUsage);

} // namespace
} // namespace wl::cli
