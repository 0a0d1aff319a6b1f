#include "video/video_frame_renderer.h"

#include "document/replay_document.h"
#include "replay/playback.h"

#include <QPainter>

namespace wl {

VideoFrameRenderer::VideoFrameRenderer(ReplayDocument& document, const VideoGeometry& geometry,
                                       bool showRoutes)
    : document_(document), geometry_(geometry), showRoutes_(showRoutes), renderer_(document, 96),
      picture_(geometry.size, QImage::Format_RGB32) {}

QImage& VideoFrameRenderer::render(int frame) {
    document_.setShownFrame(frame);
    renderer_.updateFrame(!decoded_);
    decoded_ = true;

    QPainter painter(&picture_);
    if (!geometry_.mapRect.contains(picture_.rect()))
        painter.fillRect(picture_.rect(), Qt::black);
    painter.translate(geometry_.mapRect.topLeft());
    RenderOptions options;
    options.showRoutes = showRoutes_;
    options.isNight = frameIsNight(document_.state().settings, document_.state().settings.shownFrame);
    // Painted as the view paints its window (scrolled to the map's corner, as large as the map), so
    // that the routes are stroked once into their layer and composited on every frame after.
    renderer_.drawScene(painter, RenderArea{QPoint(0, 0), geometry_.mapRect.size(), false}, options);
    return picture_;
}

} // namespace wl
