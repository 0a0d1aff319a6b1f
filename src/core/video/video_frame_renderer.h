#pragma once
// The frames of a video drawn one after the other: each is the document's frame as the view and
// wayloom-cli render draw it (the same scene renderer, day and night, labels and slips), placed in the
// video's picture.
#include "replay/replay_renderer.h"
#include "video/video_geometry.h"

#include <QImage>

namespace wl {

class ReplayDocument;

class VideoFrameRenderer {
public:
    // The document's zoom must be geometry.zoom while frames are drawn. Labels and slips at 96 dots
    // per inch, as in pictures written to files.
    VideoFrameRenderer(ReplayDocument& document, const VideoGeometry& geometry, bool showRoutes = true);

    // False when the picture's memory was refused.
    bool isReady() const { return !picture_.isNull(); }
    // The video's picture size.
    QSize size() const { return geometry_.size; }
    // Makes frame the document's shown frame and draws it; the picture (Format_RGB32 of the
    // geometry's size) stays valid until the next call.
    QImage& render(int frame);

private:
    ReplayDocument& document_;
    VideoGeometry geometry_;
    bool showRoutes_;
    ReplayRenderer renderer_;
    QImage picture_;
    bool decoded_ = false;
};

} // namespace wl
