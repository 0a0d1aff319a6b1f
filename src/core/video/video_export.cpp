#include "video/video_export.h"

#include "model/file_writer.h"

#include "document/replay_document.h"
#include "model/operation_folder.h"
#include "model/save_problem.h"
#include "model/shared_folder_links.h"
#include "replay/zoom.h"
#include "settings/settings_store.h"
#include "text/message_ids.h"
#include "text/string_table.h"
#include "video/ffmpeg_pipe.h"
#include "video/termination_signals.h"
#include "video/video_format.h"
#include "video/video_frame_renderer.h"
#include "video/video_geometry.h"
#include "video/video_part_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QTemporaryFile>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <sys/stat.h>

namespace wl {
namespace {

Result videoFailure(const QString& detail) {
    return Result::failure(msg::kVideoWriteFailed, detail + QLatin1Char('\n'), MessageIcon::Error);
}

Result saveFailure(SaveProblem problem, const QString& path) {
    return Result::failure(msg::kSaveFailed, saveProblemText(problem, path) + QLatin1Char('\n'),
                           MessageIcon::Error);
}

// Where the video goes: a link is followed to the file it names (as QSaveFile does), unless it is one
// another user planted in a shared folder.
Result resolveTarget(const QString& output, QString& target) {
    // The rules of every other written file; then the link, if any, is followed to its file.
    if (const FileWriteProblem refused = refusedWriteTarget(output); refused.failed())
        return refused.asResult(msg::kSaveFailed);
    const QFileInfo info(output);
    target = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    if (QFileInfo(target).isDir())
        return saveFailure(SaveProblem::IsFolder, target);
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir())
        return saveFailure(SaveProblem::MissingFolder, QFileInfo(target).absolutePath());
    return Result::success();
}

// The frames pass through the document without announcing themselves; the frame and the zoom the
// windows show are put back and announced once at the end.
class DocumentViewKept {
public:
    explicit DocumentViewKept(ReplayDocument& document)
        : document_(document), blocker_(&document), frame_(document.state().settings.shownFrame),
          zoom_(document.state().map.zoom) {}
    ~DocumentViewKept() {
        // Signals must flow again before the two setters run, or the windows would not hear of the
        // restored values; the blocker's own destructor runs only after this body.
        blocker_.unblock();
        document_.setZoom(zoom_);
        document_.setShownFrame(frame_);
    }
    DocumentViewKept(const DocumentViewKept&) = delete;
    DocumentViewKept& operator=(const DocumentViewKept&) = delete;

private:
    ReplayDocument& document_;
    QSignalBlocker blocker_;
    int frame_;
    float zoom_;
};

// The mode a new file gets from this process: readable by others as the user's umask allows.
void giveNewFileMode(const QString& path) {
    // The mask can only be read by setting it, so it is put back at once. QTemporaryFile creates
    // its file for the owner alone; with a umask of 022 the mode becomes 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(path).constData(), 0666 & ~mask);
}

// Every frame of range drawn and sent through each run of the encoder in turn; done counts the frames
// sent, and keepGoing is asked after each.
Result encodeRuns(FfmpegPipe& pipe, const QList<EncoderRun>& runs, VideoFrameRenderer& renderer,
                  const std::function<void(QImage&)>& decorate, const VideoFrameRange& range, int& done,
                  const std::function<bool()>& keepGoing) {
    const int frames = videoFrameCount(range);
    for (const EncoderRun& run : runs) {
        if (Result started = pipe.start(run, renderer.size()); !started)
            return started;
        for (int frame = 0; frame < frames; ++frame) {
            QImage& picture = renderer.render(range.first + frame * range.step);
            if (decorate)
                decorate(picture);
            if (Result written = pipe.writeFrame(picture); !written)
                return written;
            ++done;
            if (!keepGoing())
                return Result::quietFailure();
        }
        if (Result finished = pipe.finish(); !finished)
            return finished;
    }
    return Result::success();
}

} // namespace

int videoFrameCount(const VideoFrameRange& range) {
    // An open end (last = -1) counts as an empty range here, so exportVideo fills it in before
    // asking. For 0 to 10 with step 4 the result is 10 / 4 + 1 = 3: frames 0, 4 and 8.
    if (range.step < 1 || range.last < range.first)
        return 0;
    return (range.last - range.first) / range.step + 1;
}

QString videoEncoderProgram() {
    // A stored value of blanks alone is trimmed to nothing and gives the default.
    const QString stored = settings::readText(settings::kVideoEncoder).trimmed();
    return stored.isEmpty() ? QString::fromLatin1(settings::kVideoEncoder.textDefault) : stored;
}

Result exportVideo(ReplayDocument& document, const VideoRequest& request, const VideoProgress& progress,
                   QSize* writtenSize) {
    // Made first and so ended last: a signal that ends the export is delivered again only once the
    // encoder is stopped and the unfinished file removed.
    const TerminationSignals termination;
    const std::optional<VideoFormat> format = videoFormatOfPath(request.output);
    if (!format)
        return videoFailure(stringText(strings::kDetailVideoSuffix).arg(QFileInfo(request.output).suffix()));
    const QString preset = request.preset.isEmpty() ? QLatin1String(kDefaultVideoPreset) : request.preset;
    if (!videoPresets().contains(preset))
        return videoFailure(stringText(strings::kDetailVideoPresetUnknown)
                                .arg(preset, videoPresets().join(QStringLiteral(", "))));
    const ReplayState& state = document.state();
    if (!state.settings.loaded || state.settings.totalFrames < 1)
        return Result::failure(msg::kNoTimeSeriesFileYet, QString(), MessageIcon::Error);

    VideoFrameRange range = request.frames;
    const int lastFrame = state.settings.totalFrames - 1;
    if (range.last < 0)
        range.last = lastFrame;
    if (range.first < 0 || range.last > lastFrame || range.first > range.last || range.step < 1)
        return videoFailure(
            stringText(strings::kDetailVideoFramesOutside).arg(range.first).arg(range.last).arg(lastFrame));
    const int frames = videoFrameCount(range);

    const float zoom = std::isfinite(state.map.zoom) && state.map.zoom > 0.0f ? state.map.zoom : 1.0f;
    const std::optional<VideoGeometry> geometry =
        videoGeometry(state.map.mapWidth, state.map.mapHeight, zoom, request.size);
    if (!geometry)
        return videoFailure(stringText(strings::kDetailMapWithoutArea)
                                .arg(state.map.mapWidth)
                                .arg(state.map.mapHeight)
                                .arg(double(zoom)));

    QString target;
    if (Result refused = resolveTarget(request.output, target); !refused)
        return refused;
    // The video grows under a hidden name beside its place; whatever ends the export before the
    // rename takes that file away (after the encoder, made below, is stopped).
    removeStaleVideoParts(QFileInfo(target).absolutePath());
    QTemporaryFile partial(videoPartTemplate(target));
    if (!partial.open())
        return saveFailure(saveProblemOf(errno), target);
    partial.close();
    // A GIF's palette passes between its two runs through the operation's private folder.
    OperationFolder working;
    if (videoPassCount(*format) > 1) {
        if (Result made = working.create(); !made)
            return made;
    }
    const QList<EncoderRun> runs =
        encoderRuns(*format, geometry->size, kVideoFramesPerSecond, partial.fileName(),
                    working.path() + QStringLiteral("palette.png"), preset);

    const int total = frames * int(runs.size());
    int done = 0;
    const std::function<bool()> keepGoing = [&] {
        return !termination.caught() && (!progress || progress(done, total));
    };
    FfmpegPipe pipe(request.encoder.isEmpty() ? videoEncoderProgram() : request.encoder);
    pipe.setKeepWaiting(keepGoing);
    pipe.setStallLimit(request.encoderStallLimit);
    if (Result checked = pipe.checkEncoder(*format); !checked)
        return checked;

    DocumentViewKept kept(document);
    document.setZoom(geometry->zoom);
    VideoFrameRenderer renderer(document, *geometry, request.showRoutes);
    if (!renderer.isReady())
        return Result::failure(msg::kMemoryFailed, QString(), MessageIcon::Error);
    if (!keepGoing())
        return Result::quietFailure();
    if (Result encoded = encodeRuns(pipe, runs, renderer, request.decorate, range, done, keepGoing); !encoded)
        return encoded;

    giveNewFileMode(partial.fileName());
    if (std::rename(QFile::encodeName(partial.fileName()).constData(),
                    QFile::encodeName(target).constData()) != 0)
        return saveFailure(saveProblemOf(errno), target);
    partial.setAutoRemove(false);
    if (writtenSize)
        *writtenSize = geometry->size;
    return Result::success();
}

} // namespace wl
