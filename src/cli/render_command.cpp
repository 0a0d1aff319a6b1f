// wayloom-cli render FILE -o OUT.png [--frame N] [--zoom Z] [--minutes M]: the whole replay area at
// one frame, painted by the same scene renderer as the view and the captures.
#include "cli/commands.h"
#include "cli/load_file.h"
#include "model/replay_state.h"
#include "replay/layer_labels.h"
#include "replay/playback.h"
#include "replay/rebuild.h"
#include "replay/scene_renderer.h"
#include "replay/zoom.h"
#include "text/message.h"
#include "text/string_table.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <cmath>
#include <cstdio>

namespace wl::cli {
namespace {

constexpr const char* kUsage = "FILE -o OUT.png [--frame N] [--zoom Z] [--minutes M]";

// PNG takes the quality as the inverse of the zlib level: 80 asks for level 1, which writes a large
// frame several times faster than the default level and only a fifth bigger.
constexpr int kPngQuality = 80;

// Largest picture the command writes: beyond it the zoom asks for more memory than is sensible.
constexpr qint64 kMaxRenderPixels = qint64(16384) * 16384;

int usageError(const QString& why) {
    std::fprintf(stderr, "%s\nusage: wayloom-cli render %s\n", qPrintable(why), kUsage);
    return 1;
}

struct Options {
    QString input;
    QString output;
    std::optional<int> frame;
    std::optional<float> zoom;
    std::optional<int> minutes;
};

// Parses the arguments; an error text when they are not usable.
QString parse(const QStringList& arguments, Options& options) {
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        auto next = [&](QString& value) {
            if (i + 1 >= arguments.size())
                return false;
            value = arguments[++i];
            return true;
        };
        QString value;
        bool ok = false;
        if (a == QLatin1String("-o")) {
            if (!next(options.output))
                return QStringLiteral("-o needs a file name");
        } else if (a == QLatin1String("--frame")) {
            if (!next(value))
                return QStringLiteral("--frame needs a number");
            const int frame = value.toInt(&ok);
            if (!ok || frame < 0)
                return QStringLiteral("--frame must be a frame number of 0 or more: %1").arg(value);
            options.frame = frame;
        } else if (a == QLatin1String("--zoom")) {
            if (!next(value))
                return QStringLiteral("--zoom needs a number");
            const float zoom = value.toFloat(&ok);
            if (!ok || !std::isfinite(zoom) || zoom < kMinimumZoom || zoom > 6.0f)
                return QStringLiteral("--zoom must lie between %1 and 6: %2").arg(kMinimumZoom).arg(value);
            options.zoom = zoom;
        } else if (a == QLatin1String("--minutes")) {
            if (const QString error = parseMinutes(arguments, i, options.minutes); !error.isEmpty())
                return error;
        } else if (a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            return QStringLiteral("unknown option: %1").arg(a);
        } else if (options.input.isEmpty()) {
            options.input = a;
        } else {
            return QStringLiteral("only one FILE can be rendered: %1").arg(a);
        }
    }
    if (options.input.isEmpty())
        return QStringLiteral("FILE is missing");
    if (options.output.isEmpty())
        return QStringLiteral("-o OUT.png is missing");
    return {};
}

bool writeImage(const QImage& image, const QString& path) {
    QSaveFile file(path);
    QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format))
        format = "png";
    if (!file.open(QIODevice::WriteOnly)) {
        showMessage(30018, nullptr, path + QLatin1Char('\n'), MessageIcon::Error);
        return false;
    }
    QImageWriter writer(&file, format);
    if (format == "jpg" || format == "jpeg")
        writer.setQuality(100);
    else if (format == "png")
        writer.setQuality(kPngQuality);
    if (!writer.write(image) || !file.commit()) {
        showMessage(30018, nullptr, path + QLatin1Char('\n'), MessageIcon::Error);
        return false;
    }
    return true;
}

int runRender(const QStringList& arguments) {
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        std::printf(
            "usage: wayloom-cli render %s\n"
            "  Draws the whole replay area of FILE (.txa or .wlm) at frame N (default: the shown frame)\n"
            "  and zoom Z (default: the stored zoom) into OUT (PNG unless the suffix names another\n"
            "  format); --minutes M rebuilds with a reproduction time of M minutes first.\n",
            kUsage);
        return 0;
    }
    Options options;
    if (const QString error = parse(arguments, options); !error.isEmpty())
        return usageError(error);

    ReplayDocument document;
    if (!loadReplay(options.input, document, ListStyles(), options.minutes))
        return 1;
    ReplayState& state = document.state();
    ReplayFrames& frames = document.frames();

    const int frame = options.frame.value_or(state.settings.shownFrame);
    if (frame >= state.settings.totalFrames) {
        return usageError(QStringLiteral("--frame %1 lies past the last frame %2")
                              .arg(frame)
                              .arg(state.settings.totalFrames - 1));
    }
    state.settings.shownFrame = frame;
    if (options.zoom)
        state.map.zoom = *options.zoom;
    if (!(state.map.zoom > 0.0f) || !std::isfinite(state.map.zoom))
        state.map.zoom = 1.0f;

    const QSize size = zoomedMapSize(state.map.mapWidth, state.map.mapHeight, state.map.zoom);
    if (size.isEmpty()) {
        const QString why = stringText(strings::kDetailMapWithoutArea)
                                .arg(state.map.mapWidth)
                                .arg(state.map.mapHeight)
                                .arg(double(state.map.zoom));
        std::fprintf(stderr, "%s\n%s\n", qPrintable(options.input), why.toUtf8().constData());
        return 1;
    }
    if (qint64(size.width()) * size.height() > kMaxRenderPixels) {
        showMessage(30001, nullptr,
                    stringText(strings::kDetailRenderTooLarge).arg(size.width()).arg(size.height()) +
                        QLatin1Char('\n'),
                    MessageIcon::Error);
        return 1;
    }

    SceneRenderer renderer(state, document.mapImage());
    // Labels at the screen's usual 96 dots per inch, as the view draws them.
    LabelLayout labels(state, 96);
    attachLabels(renderer, labels);
    LabelMeasurer measurer(labels);
    frames.UpdateFrame(state, true, measurer);

    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) {
        showMessage(30001, nullptr, QString(), MessageIcon::Error);
        return 1;
    }
    {
        QPainter painter(&image);
        RenderOptions renderOptions;
        renderOptions.isNight = frameIsNight(state.settings, frame);
        renderer.drawScene(painter, frames.scene(), RenderArea{QPoint(0, 0), size, true}, renderOptions);
    }
    return writeImage(image, options.output) ? 0 : 1;
}

const bool registered = registerCommand("render", &runRender, kUsage);

} // namespace
} // namespace wl::cli
