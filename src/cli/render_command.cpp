// wayloom-cli render FILE -o OUT.png|.jpg|- [--frame N] [--zoom Z] [--minutes M] [--stamp]
// [--date-style N]: the whole replay area at one frame, painted by the same scene renderer as the view
// and the captures, with the captures' time stamp on request.
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/load_file.h"
#include "cli/standard_output.h"
#include "imaging/png_writer.h"
#include "model/file_writer.h"
#include "model/replay_state.h"
#include "replay/capture.h"
#include "replay/playback.h"
#include "replay/time_display.h"
#include "replay/zoom.h"
#include "text/message.h"
#include "text/message_ids.h"
#include "text/string_table.h"
#include "text/terminal_progress.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <cmath>
#include <cstdio>

namespace wl::cli {
namespace {

// Goes both to the CommandLine in runRender and to registerCommand, so the command's own usage
// text and the registered one stay the same string.
constexpr const char* kUsage =
    "FILE -o OUT.png|OUT.jpg|- [--frame N] [--zoom Z] [--minutes M] [--stamp] [--date-style N]";

// Largest picture the command writes: beyond it the zoom asks for more memory than is sensible.
constexpr qint64 kMaxRenderPixels = qint64(16384) * 16384;

// The choices of one run. An unset frame or zoom means that the value stored in the loaded replay
// is used. The option readers in addOptions keep a reference to this object, so it has to outlive
// the parse.
struct Options {
    QString input;
    QString output;
    std::optional<int> frame;
    std::optional<float> zoom;
    std::optional<int> minutes;
};

// Declares the command's options; parsing the line reads the values given into options.
void addOptions(CommandLine& line, Options& options) {
    // A reader answers with an empty string to accept its value and with the error text to refuse
    // it.
    line.addValueOption({QStringLiteral("o")}, QStringLiteral("OUT.png"),
                        QStringLiteral("the picture to write (PNG unless the suffix names another format);\n"
                                       "- writes a PNG to standard output"),
                        [&options](const QString& value) {
                            options.output = value;
                            return QString();
                        });
    line.addValueOption(
        {QStringLiteral("frame")}, QStringLiteral("N"),
        QStringLiteral("the frame to draw (default: the shown frame)"), [&options](const QString& value) {
            bool ok = false;
            const int frame = value.toInt(&ok);
            // Only the lower bound can be tested here: the number of frames is known once the
            // replay is loaded, and runRender tests the upper bound then.
            if (!ok || frame < 0)
                return QStringLiteral("--frame must be a frame number of 0 or more: %1").arg(value);
            options.frame = frame;
            return QString();
        });
    line.addValueOption(
        {QStringLiteral("zoom")}, QStringLiteral("Z"), QStringLiteral("the zoom (default: the stored zoom)"),
        [&options](const QString& value) {
            bool ok = false;
            const float zoom = value.toFloat(&ok);
            // toFloat accepts "nan" and "inf". A NaN makes both range comparisons false and would
            // slip through them, so isfinite is asked first.
            if (!ok || !std::isfinite(zoom) || zoom < kMinimumZoom || zoom > 6.0f)
                return QStringLiteral("--zoom must lie between %1 and 6: %2").arg(kMinimumZoom).arg(value);
            options.zoom = zoom;
            return QString();
        });
    line.addFlagOption({QStringLiteral("stamp")},
                       QStringLiteral("stamp the frame's time into the top-left corner, as captures do"));
    line.takeDateStyle(QStringLiteral("the date style of the stamp, 1 to 8 as the time display offers\n"
                                      "(default 1, \"%Y.%m.%d %H:%M:%S\")"));
    line.allowStandardOutput();
    line.takeMinutes();
    line.takeInputFile("rendered");
}

// The picture in format to out; a PNG tells its rows as they are written.
bool encodeImage(const QImage& image, const QByteArray& format, QIODevice& out) {
    // The comparison is case-sensitive, so format has to arrive in lower case, as writeImage
    // passes it.
    if (format == "png") {
        TerminalProgress progress = TerminalProgress::onStderr(stringText(strings::kProgressRenderRows));
        return writeFastPng(image, out,
                            [&progress](int rows, int rowCount) { progress.update(rows, rowCount); });
    }
    QImageWriter writer(&out, format);
    // Quality 100 keeps the loss of JPEG compression as small as the writer allows; other formats
    // keep the writer's default.
    if (format == "jpg" || format == "jpeg")
        writer.setQuality(100);
    return writer.write(image);
}

// Picks the format from the output name and shows a failure itself, so the caller only turns the
// bool into an exit code.
bool writeImage(const QImage& image, const QString& path) {
    // Standard output has no suffix to go by, so it gets a PNG.
    if (namesStandardOutput(path))
        return writeStandardOutput([&image](QIODevice& out) { return encodeImage(image, "png", out); });
    // "OUT.JPG" gives "jpg". "OUT" has no suffix and "OUT.xyz" an unsupported one: both are
    // written as PNG under the name as given.
    QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format))
        format = "png";
    const FileWriteProblem written =
        writeFile(path, [&image, &format](QIODevice& out) { return encodeImage(image, format, out); });
    return showResult(written.failed() ? written.asResult(msg::kSaveFailed) : Result::success());
}

// Runs in a fixed order: parse, load, apply the frame and zoom, check the size, draw, stamp,
// write. Returns 0 only when the picture was written, and 1 when loading, drawing or writing
// fails.
int runRender(const QStringList& arguments) {
    CommandLine line("render", kUsage,
                     "Draws the whole replay area of FILE (.txa or .wlm) at one frame into OUT.png.");
    Options options;
    addOptions(line, options);
    if (const auto status = line.parse(arguments))
        return *status;
    options.input = line.inputFile();
    options.minutes = line.minutes();
    if (options.output.isEmpty())
        return line.usageError(QStringLiteral("-o OUT.png is missing"));

    ReplayDocument document;
    if (!loadReplay(options.input, document, ListStyles(), options.minutes))
        return 1;
    // A reference, not a copy: the checks below read back through it what setShownFrame and
    // setZoom change in the document.
    const ReplayState& state = document.state();

    const int frame = options.frame.value_or(state.settings.shownFrame);
    // Frames count from 0, so with 100 frames --frame 99 is the last one accepted and 100 is
    // refused.
    if (frame >= state.settings.totalFrames) {
        return line.usageError(QStringLiteral("--frame %1 lies past the last frame %2")
                                   .arg(frame)
                                   .arg(state.settings.totalFrames - 1));
    }
    if (frame != state.settings.shownFrame)
        document.setShownFrame(frame);
    if (options.zoom)
        document.setZoom(*options.zoom);
    // Written as a negated comparison so that a NaN zoom is caught together with zero and negative
    // ones; isfinite adds infinity. The stored zoom comes from the file and has not passed the
    // check on --zoom.
    if (!(state.map.zoom > 0.0f) || !std::isfinite(state.map.zoom))
        document.setZoom(1.0f);

    const QSize size = zoomedMapSize(state.map.mapWidth, state.map.mapHeight, state.map.zoom);
    if (size.isEmpty()) {
        const QString why = stringText(strings::kDetailMapWithoutArea)
                                .arg(state.map.mapWidth)
                                .arg(state.map.mapHeight)
                                .arg(double(state.map.zoom));
        std::fprintf(stderr, "%s\n%s\n", qPrintable(options.input), why.toUtf8().constData());
        return 1;
    }
    // Widened before multiplying, since 50000 x 50000 is 2,500,000,000 and overflows an int. The
    // limit is 268,435,456 pixels: 20000 x 10000 passes, 20000 x 20000 is refused before any
    // picture is drawn.
    if (qint64(size.width()) * size.height() > kMaxRenderPixels) {
        showMessage(msg::kMemoryFailed, nullptr,
                    stringText(strings::kDetailRenderTooLarge).arg(size.width()).arg(size.height()) +
                        QLatin1Char('\n'),
                    MessageIcon::Error);
        return 1;
    }

    // Labels and slips at the screen's usual 96 dots per inch, as the view draws them.
    RenderOptions renderOptions;
    // Taken from the same frame number that was set on the document above, so the night setting
    // and the drawn positions belong together.
    renderOptions.isNight = frameIsNight(state.settings, frame);
    QImage image = renderWholeArea(document, 96, renderOptions);
    if (image.isNull()) {
        showMessage(msg::kMemoryFailed, nullptr, QString(), MessageIcon::Error);
        return 1;
    }
    // Stamped on the finished picture, so the zoom does not scale it. timeText receives the
    // settings and no frame number, which is why the shown frame has to be set before this point.
    if (line.isSet(QStringLiteral("stamp")))
        stampTime(image, timeText(state.settings, line.listStyles().dateStyle));
    return writeImage(image, options.output) ? 0 : 1;
}

// The initialiser runs during the program's static initialisation and enters the command by its
// name; the constant itself is not read here.
const bool registered = registerCommand("render", &runRender, kUsage);

} // namespace
} // namespace wl::cli
