/*
 * Carries an import's requests to the view, the frame and the document, and hands success or
 * failure back unchanged. It keeps no state beyond the frame reference, and the zoom passed in is
 * ignored because the view reads the model's.
 */
#include "ui/frame/frame_import_host.h"

#include "ui/app/q40517_doc.h"
#include "ui/frame/command_ids.h"
#include "ui/frame/main_frame.h"
#include "ui/view/replay_view.h"

bool FrameImportHost::allocateIconPixels(int layerCount) {
    return frame_.view()->allocateIconPixels(layerCount);
}

void FrameImportHost::showTimeSeriesFileName(const QString& fileName) {
    frame_.setEditText(wl::cmd::ID_EDIT1, fileName);
}

void FrameImportHost::setZoomControl(float) {
    // The view writes the zoom of the model into the bar's zoom text.
    frame_.view()->showZoomText();
}

bool FrameImportHost::prepareMapImage() {
    return frame_.view()->prepareMapImage();
}

bool FrameImportHost::rebuildFrames(bool recomputeMarkers) {
    return frame_.rebuildFrames(recomputeMarkers);
}

void FrameImportHost::markModified() {
    frame_.document().setModified(true);
}
