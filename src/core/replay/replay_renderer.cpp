/*
 * Ties one replay document to what draws it: updateFrame works out the scene of the shown frame,
 * and drawScene paints it with the labels and slips attached in the constructor. It keeps a
 * reference to the document, which must outlive it.
 */
#include "replay/replay_renderer.h"

#include "document/replay_document.h"

namespace wl {

ReplayRenderer::ReplayRenderer(ReplayDocument& document, int dpiY)
    : document_(document), renderer_(document.state(), document.mapImage(),
                                     [&document](int layer) { return document.advanceIconFrame(layer); }),
      labels_(document.state(), dpiY), slips_(document.state(), dpiY), layoutMeasurer_(labels_, &slips_),
      measurer_(&layoutMeasurer_) {
    attachLabels(renderer_, labels_);
    // currentSlip_ is looked up at each call, so a source set later still counts; without one the
    // slip is -1.
    attachSlips(renderer_, slips_, [this] { return currentSlip_ ? currentSlip_() : -1; });
}

const Scene& ReplayRenderer::scene() {
    scene_.follow(document_.frames());
    return scene_.scene();
}

void ReplayRenderer::refreshSlipRect(int slip) {
    scene_.storeSlipRect(slip, slips_.slipViewRect(slip));
}

void ReplayRenderer::setCurrentSlipSource(std::function<int()> currentSlip) {
    currentSlip_ = std::move(currentSlip);
}

void ReplayRenderer::setMeasurer(SceneMeasurer* measurer) {
    measurer_ = measurer ? measurer : &layoutMeasurer_;
}

FrameUpdate ReplayRenderer::updateFrame(bool force) {
    return scene_.UpdateFrame(document_.state(), document_.frames(), force, *measurer_);
}

void ReplayRenderer::drawScene(QPainter& painter, const RenderArea& area, const RenderOptions& options) {
    renderer_.drawScene(painter, scene(), area, options);
    // Ends the paint only after the drawing, since the label cache ages by finished paints.
    labels_.endPaint();
    slips_.endPaint();
}

} // namespace wl
