/*
 * Passes the requests of a replay rebuild and of the list window on to the frame. Time strip calls
 * do nothing until a bar host is set, and stripExists() then answers false, so a rebuild can run
 * without a bar. The list host fetches view, document and bar from the frame at each call and
 * keeps no copies.
 */
#include "ui/frame/frame_hosts.h"

#include "model/replay_state.h"
#include "ui/app/q40517_doc.h"
#include "ui/frame/main_frame.h"
#include "ui/list/list_dlg.h"
#include "ui/view/replay_view.h"

void FrameRebuildHost::openReproductionTimeList() {
    if (bar_)
        bar_->openReproductionTimeList();
}

void FrameRebuildHost::refreshTimeTexts() {
    if (bar_)
        bar_->refreshTimeTexts();
}

void FrameRebuildHost::ensureListWindow() {
    frame_.ensureListWindow();
}

void FrameRebuildHost::reportProgress(int layer, int layerCount) {
    if (bar_)
        bar_->reportProgress(layer, layerCount);
}

void FrameRebuildHost::listChanged() {
    if (wl::CListDlg* list = frame_.listDialog())
        list->listChanged();
    if (bar_)
        bar_->listChanged();
}

bool FrameRebuildHost::stripExists() const {
    return bar_ && bar_->stripExists();
}

void FrameRebuildHost::recomputeMarkers() {
    if (bar_)
        bar_->recomputeMarkers();
}

void FrameRebuildHost::redrawStrip() {
    if (bar_)
        bar_->redrawStrip();
}

QWidget* FrameListHost::mainWindow() const {
    return &frame_;
}

wl::RebuildHost* FrameListHost::rebuildHost() {
    return &frame_.rebuildHost();
}

void FrameListHost::redrawPlaybackBar() {
    // The strip is redrawn through the bar's host and the bar widget through the view; either can
    // be absent without stopping the other.
    if (wl::RebuildHost* bar = frame_.rebuildHost().barHost())
        bar->redrawStrip();
    if (QWidget* bar = frame_.view()->bar())
        bar->update();
}

void FrameListHost::centreOnNode(int node) {
    const wl::ReplayState& state = frame_.state();
    // A node outside 0 to nodeCount - 1 is ignored, so the array read below stays within the
    // count.
    if (node < 0 || node >= state.nodeCount)
        return;
    // Node positions are unzoomed: x 100 at zoom 1.5 scrolls to 150.
    const float zoom = state.map.zoom;
    frame_.view()->scrollToPoint(true, int(state.nodes[node].x * zoom), int(state.nodes[node].y * zoom));
}

void FrameListHost::attachSlipToNode(int slip, int node) {
    if (attachSlip)
        attachSlip(slip, node);
    frame_.view()->viewport()->update();
}

void FrameListHost::fitSlipToText(int slip) {
    if (fitSlip)
        fitSlip(slip);
    frame_.view()->viewport()->update();
}

void FrameListHost::replayRebuilt() {
    frame_.view()->updateFrame(true);
    frame_.view()->viewport()->update();
}

void FrameListHost::markModified() {
    frame_.document().setModified(true);
}
