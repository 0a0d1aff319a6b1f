#pragma once
// The replay clock, the frame table build and the per-frame update, kept in one object that the
// user interface owns: ReplayFrames holds the list rows, the frame table, the statistics and the
// scene. Messages: 30003 (frame table memory), 30030 (range too short), 30001 (scene memory).
#include "list/list_fill.h"
#include "model/replay_state.h"
#include "replay/frame_table.h"
#include "replay/scene.h"

#include <QByteArray>
#include <vector>

namespace wl {

// What the playback bar and the list window do for a rebuild. Every method has a do-nothing default
// so that headless users (command line, tests) need not care.
class RebuildHost {
public:
    virtual ~RebuildHost() = default;
    // The frame table could not be allocated: open the reproduction-time drop-down.
    virtual void openReproductionTimeList() {}
    // The start, middle and end time texts of the time strip.
    virtual void refreshTimeTexts() {}
    // Creates and shows the time-series list window when it does not exist yet.
    virtual void ensureListWindow() {}
    // Progress of the list fill (layer index, layer count).
    virtual void reportProgress(int /*layer*/, int /*layerCount*/) {}
    // Called after the list rows changed (the list window resets its model).
    virtual void listChanged() {}
    // The time strip: whether its surface exists, marker recomputation and the strip redraw with
    // the bar repainted at once.
    virtual bool stripExists() const { return false; }
    virtual void recomputeMarkers() {}
    virtual void redrawStrip() {}
};

// Whether a marker holds the unset value (same status and, when valid, within half a second).
bool isUnsetMarker(const TimeValue& value);

class ReplayFrames {
public:
    const ListTable& list() const { return list_; }
    const FrameTable& table() const { return table_; }
    FrameTable& table() { return table_; }
    const Scene& scene() const { return scene_; }
    Scene& scene() { return scene_; }
    int maxIconCount() const { return maxIconCount_; }
    int maxIconFrame() const { return maxIconFrame_; }
    DocRect lastDirty() const { return lastDirty_; }

    // RebuildFrames: AllocateFrameTable, the list fill (which builds each shown layer's frames),
    // the statistics, AllocateScene(maxIconCount) and, when the strip exists, the marker recomputation
    // (with recomputeMarkers) and the strip redraw. false after the failure was reported.
    bool RebuildFrames(ReplayState& state, const ListStyles& styles, bool recomputeMarkers,
                       RebuildHost* host = nullptr);
    // The clock: data range, unset markers replaced, secondsPerFrame; an empty table of totalFrames.
    bool AllocateFrameTable(ReplayState& state, RebuildHost* host = nullptr);
    // FillList of the list window's own commands: refills the rows and rebuilds the frame table.
    bool FillList(const ReplayState& state, const ListStyles& styles, RebuildHost* host = nullptr);
    // One layer's frames from its rows [firstRow, firstRow + rowCount). Shows 30030 with the start and
    // end lines and returns false when the seconds per frame fall below 0.001.
    bool BuildLayerFrames(const ReplayState& state, int firstRow, int rowCount, int layer);
    bool LayerInFrame(int frame, int layer) const { return table_.layerInFrame(frame, layer); }
    // Shows 30001 and returns false when the arrays cannot be had.
    bool AllocateScene(int capacity);
    // Decodes the frame shownFrame into the scene. With force false and an unchanged frame nothing
    // happens (rebuilt false).
    FrameUpdate UpdateFrame(const ReplayState& state, bool force, SceneMeasurer& measurer);

    // A new, empty document: table released, list, statistics and scene emptied.
    void clear();

private:
    void computeStatistics();

    ListTable list_;
    FrameTable table_;
    Scene scene_;
    int maxIconCount_ = 0;
    int maxIconFrame_ = 0;
    std::vector<FrameEntry> lastFrame_;
    DocRect lastDirty_;
};

// The "開始時間 : ...\n終了時間 : ...\n\n" detail of message 30030.
QString rangeTooShortDetail(const TimeValue& replayStart, const TimeValue& replayEnd);

} // namespace wl
