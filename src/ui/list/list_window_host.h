#pragma once
// What the time-series list window asks of the rest of the program. The main window side implements
// it (view, playback bar, document); tests use a fake.
class QWidget;

namespace wl {

class RebuildHost;

class ListWindowHost {
public:
    virtual ~ListWindowHost() = default;

    // The window the list is centred over the first time it opens; nullptr: the desktop.
    virtual QWidget* mainWindow() const = 0;
    // The playback bar's side of a refill or rebuild (progress strip, time texts, markers); may be
    // nullptr.
    virtual RebuildHost* rebuildHost() = 0;
    // After a style command refilled the list and with it the frame table: redraw the playback bar.
    virtual void redrawPlaybackBar() = 0;
    // Centre the view on the node's map position times the zoom, forcing the scroll.
    virtual void centreOnNode(int node) = 0;
    // A node slip was just created with its text: size it and place it beside its node.
    virtual void attachSlipToNode(int slip, int node) = 0;
    // The text of an existing slip changed: a text slip takes the size of its new text.
    virtual void fitSlipToText(int slip) = 0;
    // The replay was rebuilt by the article command: decode the shown frame afresh and repaint.
    virtual void replayRebuilt() = 0;
    // The replay document changed.
    virtual void markModified() = 0;
};

} // namespace wl
