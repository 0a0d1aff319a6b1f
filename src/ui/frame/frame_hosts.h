#pragma once
// The main frame's side of a replay rebuild and of the time-series list window. The rebuild host
// creates the list window at the first rebuild and hands everything about the time strip to the
// playback bar's own host once the bar has set one; the list host reaches the view and the document.
#include "replay/rebuild.h"
#include "ui/list/list_window_host.h"

#include <functional>

class CMainFrame;

class FrameRebuildHost final : public wl::RebuildHost {
public:
    explicit FrameRebuildHost(CMainFrame& frame) : frame_(frame) {}

    // The playback bar's host, or nullptr while there is no bar.
    void setBarHost(wl::RebuildHost* bar) { bar_ = bar; }
    wl::RebuildHost* barHost() const { return bar_; }

    void openReproductionTimeList() override;
    void refreshTimeTexts() override;
    void ensureListWindow() override;
    void reportProgress(int layer, int layerCount) override;
    void listChanged() override;
    bool stripExists() const override;
    void recomputeMarkers() override;
    void redrawStrip() override;

private:
    CMainFrame& frame_;
    wl::RebuildHost* bar_ = nullptr;
};

class FrameListHost final : public wl::ListWindowHost {
public:
    explicit FrameListHost(CMainFrame& frame) : frame_(frame) {}

    // Slips in the view size and place node slips; until they do, a slip keeps the rectangle the list
    // gave it.
    std::function<void(int slip, int node)> attachSlip;
    std::function<void(int slip)> fitSlip;

    QWidget* mainWindow() const override;
    wl::RebuildHost* rebuildHost() override;
    void redrawPlaybackBar() override;
    void centreOnNode(int node) override;
    void attachSlipToNode(int slip, int node) override;
    void fitSlipToText(int slip) override;
    void replayRebuilt() override;
    void markModified() override;

private:
    CMainFrame& frame_;
};
