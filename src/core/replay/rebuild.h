#pragma once
// The frame table build: ReplayFrames holds the list rows, the frame table and the statistics. The
// replay document owns it; the scene of the shown frame is the drawer's (FrameScene). Failures come
// back as results: msg::kMemoryFailedShortenTime (frame table memory), msg::kRangeTooShort (range too
// short).
#include "list/list_fill.h"
#include "model/replay_state.h"
#include "replay/frame_table.h"
#include "text/result.h"

#include <QByteArray>
#include <cstdint>
#include <functional>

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
    int maxIconCount() const { return maxIconCount_; }
    int maxIconFrame() const { return maxIconFrame_; }
    // Moves on with every completed build and every clear: the scenes that show these frames are
    // sized afresh when it changes (FrameScene::follow).
    std::uint64_t generation() const { return generation_; }

    // RebuildFrames: AllocateFrameTable, the list fill (which builds each shown layer's frames) and
    // the statistics.
    Result RebuildFrames(ReplayState& state, const ListStyles& styles, const RebuildEvents& events = {});
    // The clock: data range, unset markers replaced, secondsPerFrame; an empty table of totalFrames.
    Result AllocateFrameTable(ReplayState& state);
    // FillList of the list window's own commands: refills the rows and rebuilds the frame table.
    Result FillList(const ReplayState& state, const ListStyles& styles, const RebuildEvents& events = {});
    // One layer's frames from its rows [firstRow, firstRow + rowCount). msg::kRangeTooShort with the start
    // and end lines when the seconds per frame fall below 0.001.
    Result BuildLayerFrames(const ReplayState& state, int firstRow, int rowCount, int layer);
    bool LayerInFrame(int frame, int layer) const { return table_.layerInFrame(frame, layer); }
    // The last step of a build: the statistics of the finished table (a table built by hand, as the
    // tests build theirs, takes this step too).
    void ComputeStatistics();

    // A new, empty document: table released, list and statistics emptied.
    void clear();

private:
    ListTable list_;
    FrameTable table_;
    int maxIconCount_ = 0;
    int maxIconFrame_ = 0;
    std::uint64_t generation_ = 0;
};

// The "開始時間 : ...\n終了時間 : ...\n\n" detail of message msg::kRangeTooShort.
QString rangeTooShortDetail(const TimeValue& replayStart, const TimeValue& replayEnd);

} // namespace wl
