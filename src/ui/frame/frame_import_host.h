#pragma once
// The import's way to the windows of the main frame: the view's icon pixels and background image,
// the ribbon's path field, the playback bar's zoom text, the replay rebuild and the document's
// modified flag.
#include "model/import_host.h"

class CMainFrame;

class FrameImportHost final : public wl::ImportHost {
public:
    explicit FrameImportHost(CMainFrame& frame) : frame_(frame) {}

    bool allocateIconPixels(int layerCount) override;
    void showTimeSeriesFileName(const QString& fileName) override;
    void setZoomControl(float zoom) override;
    bool prepareMapImage() override;
    bool rebuildFrames(bool recomputeMarkers) override;
    void markModified() override;

private:
    CMainFrame& frame_;
};
