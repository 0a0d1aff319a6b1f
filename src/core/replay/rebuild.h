#pragma once
// The frame table build and the per-frame update: ReplayFrames holds the list rows, the frame table, the
// statistics and the scene. The replay document owns it. Failures come back as results:
// msg::kMemoryFailedShortenTime (frame table memory), msg::kRangeTooShort (range too short),
// msg::kMemoryFailed (scene memory).
#include "list/list_fill.h"
#include "model/replay_state.h"
#include "replay/frame_table.h"
#include "replay/scene.h"
#include "text/result.h"

#include <QByteArray>
#include <functional>
#include <vector>

namespace wl {

// What a rebuild tells as it goes; every member may be empty. The replay document turns them into
// its signals.
struct RebuildEvents {
    // The data range, the markers and the seconds per frame are known (the time texts can follow).
    std::function<void()> rangeComputed;
    // Progress of the list fill (layer index, layer count).
    std::function<void(int layer, int layerCount)> progress;
    // The list rows were refilled; also after a fill that failed part way.
    std::function<void()> listFilled;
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
    // A slip moved outside a frame update: the next update repaints where it was too.
    void setLastDirty(const DocRect& dirty) { lastDirty_ = dirty; }

    // RebuildFrames: AllocateFrameTable, the list fill (which builds each shown layer's frames), the
    // statistics and AllocateScene(maxIconCount).
    Result RebuildFrames(ReplayState& state, const ListStyles& styles, const RebuildEvents& events = {});
    // The clock: data range, unset markers replaced, secondsPerFrame; an empty table of totalFrames.
    Result AllocateFrameTable(ReplayState& state);
    // FillList of the list window's own commands: refills the rows and rebuilds the frame table.
    Result FillList(const ReplayState& state, const ListStyles& styles, const RebuildEvents& events = {});
    // One layer's frames from its rows [firstRow, firstRow + rowCount). msg::kRangeTooShort with the start
    // and end lines when the seconds per frame fall below 0.001.
    Result BuildLayerFrames(const ReplayState& state, int firstRow, int rowCount, int layer);
    bool LayerInFrame(int frame, int layer) const { return table_.layerInFrame(frame, layer); }
    // msg::kMemoryFailed when the arrays cannot be had.
    Result AllocateScene(int capacity);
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
    std::vector<FrameEntry> shownEntries_; // the frame being decoded
    DocRect lastDirty_;
};

// The "開始時間 : ...\n終了時間 : ...\n\n" detail of message msg::kRangeTooShort.
QString rangeTooShortDetail(const TimeValue& replayStart, const TimeValue& replayEnd);

} // namespace wl
