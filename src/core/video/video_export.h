#pragma once
// A stretch of the replay written as a video file: its frames drawn by the one scene renderer, as the
// view shows them, and encoded by the ffmpeg program. The file appears complete or not at all: the
// video is written under a temporary name beside it and renamed when it is whole, so a cancelled or
// failed export leaves nothing behind. The encoder is waited on in short slices, never without limit:
// the caller is asked between them whether to go on, so that a window stays responsive and can cancel.
#include "text/result.h"
#include "video/encoder_limits.h"

#include <QSize>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

class QImage;

namespace wl {

class ReplayDocument;

// The frames a video shows: first to last, both included, every step-th of them.
struct VideoFrameRange {
    int first = 0;
    int last = -1; // -1: the replay's last frame
    int step = 1;
};

// How many frames the range shows: (last - first) / step + 1.
int videoFrameCount(const VideoFrameRange& range);

struct VideoRequest {
    QString output; // .mp4, .webm or .gif
    VideoFrameRange frames;
    std::optional<QSize> size; // nullopt: the whole map at the document's zoom (see videoGeometry)
    bool showRoutes = true;
    // The H.264 encoder's speed against the file's size (one of videoPresets()); WebM and GIF have no
    // such choice and ignore it. Empty: kDefaultVideoPreset.
    QString preset;
    QString encoder; // the ffmpeg program; empty: the stored setting (videoEncoderProgram)
    // Drawn over each frame once the replay is (the capture's time stamp), with the frame shown.
    std::function<void(QImage& picture)> decorate;
    // How long the encoder may take no frame, or at the end make no progress, before the export
    // fails saying so.
    std::chrono::milliseconds encoderStallLimit = kEncoderStallLimit;
};

// Told after each frame that done of total are encoded, and again with the same numbers about every
// kEncoderWaitSlice while the encoder is waited for. Returning false cancels the export. A GIF goes
// over its frames twice (videoPassCount): total counts the frames of both passes.
using VideoProgress = std::function<bool(int done, int total)>;

// The ffmpeg program the settings name ("ffmpeg", found on PATH, unless another is stored).
QString videoEncoderProgram();

// Writes request.output from the document's loaded replay. Frames pass without being announced, and
// the shown frame and the zoom are put back (and announced) afterwards, so the windows show what
// they showed before. A cancelled export returns a quiet failure. SIGINT, SIGTERM and SIGHUP during
// the export cancel it, and are delivered again once the encoder is stopped and its file removed.
// Parts left beside the target by processes that were killed are removed first.
// writtenSize, when given, receives the video's picture size.
Result exportVideo(ReplayDocument& document, const VideoRequest& request, const VideoProgress& progress = {},
                   QSize* writtenSize = nullptr);

} // namespace wl
