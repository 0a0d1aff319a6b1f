#pragma once
// A ready renderer for a replay document: the scene of its shown frame with the frame update, the
// label and slip layouts at one resolution, the measurer the update takes its label and slip rooms
// from, and the scene renderer drawing labels and slips through those layouts. The view, wayloom-cli
// render and whatever else draws the replay assemble it alike here, so each draws what the others do.
#include "replay/frame_scene.h"
#include "replay/layer_labels.h"
#include "replay/scene_renderer.h"
#include "replay/slip_layout.h"

#include <functional>

class QPainter;

namespace wl {

class ReplayDocument;

class ReplayRenderer {
public:
    // Labels and slips measured and drawn at dpiY (the screen's; 96 for pictures written to files).
    // The icons' animation counters move on through the document's operation.
    ReplayRenderer(ReplayDocument& document, int dpiY);

    SceneRenderer& sceneRenderer() { return renderer_; }
    LabelLayout& labels() { return labels_; }
    const SlipLayout& slips() const { return slips_; }
    // The scene of the shown frame as last decoded, following the document's frames.
    const Scene& scene();
    FrameScene& frameScene() { return scene_; }

    // A slip's rectangle changed outside a frame update (moved, exchanged): the scene entries holding
    // it take its new view rectangle.
    void refreshSlipRect(int slip);

    // Which selected slip is drawn as the current one (navy border); none unless told.
    void setCurrentSlipSource(std::function<int()> currentSlip);
    // Measures label and slip rooms for the frame update; nullptr restores the layouts' real rooms.
    void setMeasurer(SceneMeasurer* measurer);

    // UpdateFrame of the document's shown frame at the document's zoom.
    FrameUpdate updateFrame(bool force);
    // The whole frame (SceneRenderer::drawScene) from the scene.
    void drawScene(QPainter& painter, const RenderArea& area, const RenderOptions& options);

private:
    ReplayDocument& document_;
    SceneRenderer renderer_;
    LabelLayout labels_;
    SlipLayout slips_;
    SceneLayoutMeasurer layoutMeasurer_;
    SceneMeasurer* measurer_;
    FrameScene scene_;
    std::function<int()> currentSlip_;
};

} // namespace wl
