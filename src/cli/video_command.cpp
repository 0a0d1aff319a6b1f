// wayloom-cli video FILE -o OUT.mp4|.webm|.gif [--from F] [--to T] [--speed N] [--size WxH]
// [--minutes M] [--stamp] [--date-style N] [--preset P]: a stretch of the replay as a video, each frame drawn
// as render draws it, encoded by the ffmpeg program at 16 frames a second (the playback bar's top speed).
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/load_file.h"
#include "model/replay_state.h"
#include "replay/time_display.h"
#include "text/message.h"
#include "text/string_table.h"
#include "text/terminal_progress.h"
#include "video/video_export.h"
#include "video/video_format.h"
#include "video/video_geometry.h"

#include <QImage>
#include <QRegularExpression>

namespace wl::cli {
namespace {

constexpr const char* kUsage =
    "FILE -o OUT.mp4|OUT.webm|OUT.gif [--from F] [--to T] [--speed N] [--size WxH] [--minutes M] [--stamp] "
    "[--date-style N] [--preset P]";

// The choices of one run that have readers of their own; the input file, the minutes, the stamp
// flag and the date style are asked of the CommandLine instead. An empty preset means that none
// was given, and an unset size leaves the choice to the export.
struct Options {
    QString output;
    std::optional<int> from;
    std::optional<int> to;
    int speed = 1;
    std::optional<QSize> size;
    QString preset;
};

// Makes the reader shared by --from and --to. It keeps a reference to frame and the bare pointer
// option, so both must live until the parse is over: runVideo's Options does, and the names are
// string literals.
CommandLine::ValueReader frameReader(const char* option, std::optional<int>& frame) {
    return [option, &frame](const QString& value) {
        bool ok = false;
        const int number = value.toInt(&ok);
        // Both texts go into one arg call, so a typed value that itself contains %1 or %2 is not
        // taken for a place to fill.
        if (!ok || number < 0)
            return QStringLiteral("--%1 must be a frame number of 0 or more: %2")
                .arg(QLatin1String(option), value);
        frame = number;
        return QString();
    };
}

void addOptions(CommandLine& line, Options& options) {
    line.addValueOption(
        {QStringLiteral("o")}, QStringLiteral("OUT.mp4"),
        QStringLiteral("the video to write: .mp4 (H.264), .webm (VP9) or .gif"),
        [&options](const QString& value) {
            // Only a path with a known format is ever stored, and runVideo relies on this when it
            // dereferences videoFormatOfPath without a test.
            if (!videoFormatOfPath(value))
                return QStringLiteral("-o must name a .mp4, .webm or .gif file: %1").arg(value);
            options.output = value;
            return QString();
        });
    line.addValueOption({QStringLiteral("from")}, QStringLiteral("F"),
                        QStringLiteral("the first frame of the video (default: 0)"),
                        frameReader("from", options.from));
    line.addValueOption({QStringLiteral("to")}, QStringLiteral("T"),
                        QStringLiteral("the last frame of the video (default: the replay's last)"),
                        frameReader("to", options.to));
    line.addValueOption(
        {QStringLiteral("speed")}, QStringLiteral("N"),
        QStringLiteral("every N-th frame: N times the top playback speed of 16 frames a second (default: 1)"),
        [&options](const QString& value) {
            bool ok = false;
            const int speed = value.toInt(&ok);
            // A speed of 0 would never move on from the first frame, so 1 is the smallest step.
            if (!ok || speed < 1)
                return QStringLiteral("--speed must be 1 or more: %1").arg(value);
            options.speed = speed;
            return QString();
        });
    line.addValueOption(
        {QStringLiteral("size")}, QStringLiteral("WxH"),
        QStringLiteral("the video's size, the map fitted and centred in it (default: the whole map at the "
                       "stored zoom)"),
        [&options](const QString& value) {
            // Compiled once and kept. At most five digits a side keeps toInt well inside the range
            // of int.
            static const QRegularExpression kSize(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"));
            const QRegularExpressionMatch match = kSize.match(value);
            // "1280x720" gives 1280 by 720. A text that does not match gives QSize(), whose sides
            // are -1, so the one size test below refuses bad syntax and bad numbers alike.
            const QSize size =
                match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
            if (!isVideoSize(size))
                return QStringLiteral("--size must be WxH with even W and H from 2 to %1: %2")
                    .arg(kLargestVideoSide)
                    .arg(value);
            options.size = size;
            return QString();
        });
    line.addValueOption(
        {QStringLiteral("preset")}, QStringLiteral("P"),
        QStringLiteral("the H.264 encoder's speed against the file's size, for .mp4 only: %1 (default: %2)")
            .arg(videoPresets().join(QStringLiteral(", ")), QLatin1String(kDefaultVideoPreset)),
        [&options](const QString& value) {
            // The match is case-sensitive: a preset has to be typed exactly as the list spells it.
            if (!videoPresets().contains(value))
                return QStringLiteral("--preset must be one of %1: %2")
                    .arg(videoPresets().join(QStringLiteral(", ")), value);
            options.preset = value;
            return QString();
        });
    line.addFlagOption({QStringLiteral("stamp")},
                       QStringLiteral("stamp each frame's time into the top-left corner, as captures do"));
    line.takeDateStyle(
        QStringLiteral("the date style of the stamp, 1 to 8 as the time display offers\n(default 1, "
                       "\"%Y.%m.%d %H:%M:%S\")"));
    line.takeMinutes();
    line.takeInputFile("encoded");
}

// Checks what the command line alone can tell before it loads the replay, then checks the frames
// against the loaded replay, and only then starts the export. Returns 0 only when the export
// succeeded.
int runVideo(const QStringList& arguments) {
    CommandLine line("video", kUsage,
                     "Writes the replay of FILE (.txa or .wlm) as a video, each frame drawn as render draws "
                     "it, at 16 frames a second. Needs the ffmpeg program (PATH, or [Video] Encoder in the "
                     "settings).");
    Options options;
    addOptions(line, options);
    if (const auto status = line.parse(arguments))
        return *status;
    if (options.output.isEmpty())
        return line.usageError(QStringLiteral("-o OUT.mp4 is missing"));
    // Waits until the whole line is parsed, because --preset may stand before -o and its reader
    // cannot know the format yet.
    if (!options.preset.isEmpty() && !videoFormatTakesPreset(*videoFormatOfPath(options.output)))
        return line.usageError(
            QStringLiteral("--preset is for .mp4 (H.264) only; WebM and GIF have no preset: %1")
                .arg(options.output));
    // Needs both ends to be given; with only one, the other depends on the loaded replay and is
    // compared further down.
    if (options.from && options.to && *options.from > *options.to)
        return line.usageError(
            QStringLiteral("--from %1 lies after --to %2").arg(*options.from).arg(*options.to));

    ReplayDocument document;
    if (!loadReplay(line.inputFile(), document, ListStyles(), line.minutes()))
        return 1;
    const int lastFrame = document.state().settings.totalFrames - 1;
    // Refuses an end past the replay rather than shortening the video silently: with 100 frames,
    // --to 100 stops here and --to 99 passes.
    for (const std::optional<int>& frame : {options.from, options.to}) {
        if (frame && *frame > lastFrame)
            return line.usageError(
                QStringLiteral("frame %1 lies past the last frame %2").arg(*frame).arg(lastFrame));
    }
    const int first = options.from.value_or(0);
    const int last = options.to.value_or(lastFrame);
    // After the checks above this can only be true for a replay without frames: totalFrames 0
    // makes last -1 while first is 0.
    if (first > last)
        return line.usageError(QStringLiteral("--from %1 lies after the last frame %2").arg(first).arg(last));

    VideoRequest request;
    request.output = options.output;
    // Both ends are real frame numbers by now and the speed is the step between them: --from 10
    // --to 20 --speed 5 asks for frames 10, 15 and 20.
    request.frames = VideoFrameRange{first, last, options.speed};
    request.size = options.size;
    request.preset = options.preset;
    if (line.isSet(QStringLiteral("stamp"))) {
        const int dateStyle = line.listStyles().dateStyle;
        // The document is captured by reference, so each call stamps the time of the state at that
        // moment and not of the state now. The document lives in this function and outlasts the
        // export call below. The date style does not change and is copied.
        request.decorate = [&document, dateStyle](QImage& picture) {
            stampTime(picture, timeText(document.state().settings, dateStyle));
        };
    }
    TerminalProgress progress = TerminalProgress::onStderr(stringText(strings::kProgressVideoFrames));
    const Result exported = exportVideo(document, request, [&progress](int done, int total) {
        progress.update(done, total);
        return true;
    });
    // Ended on failure as well as on success, and before showResult, so that the progress display
    // is closed when a message is printed.
    progress.finish();
    return showResult(exported) ? 0 : 1;
}

// Registers the command during static initialisation, before main runs.
const bool registered = registerCommand("video", &runVideo, kUsage);

} // namespace
} // namespace wl::cli
