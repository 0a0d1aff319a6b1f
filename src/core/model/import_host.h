#pragma once
// What the import of a time-series container needs from the windows around it: the view, the ribbon,
// the playback bar and the document. The GUI implements it; the import is handed a pointer and a null
// pointer means "no view" (command line, tests): the import then ends once the model is complete.
#include <QString>

namespace wl {

class ImportHost {
public:
    virtual ~ImportHost() = default;

    // The route data reader is about to read the layer icons: re-create the per-layer icon pixel cache
    // for layerCount layers. False stops the read (the host has reported, or there is nothing to say).
    virtual bool allocateIconPixels(int layerCount) = 0;

    // The ribbon's time-series path field (ID_EDIT1) shows the container's file name.
    virtual void showTimeSeriesFileName(const QString& fileName) = 0;

    // The playback bar's zoom control shows the given zoom factor (1.0 = 100 %).
    virtual void setZoomControl(float zoom) = 0;

    // The view builds its background image from the background picture at map size.
    virtual bool prepareMapImage() = 0;

    // The replay is rebuilt from the model (frame table, list, time strip).
    virtual bool rebuildFrames(bool recomputeMarkers) = 0;

    // The document is marked modified.
    virtual void markModified() = 0;
};

} // namespace wl
