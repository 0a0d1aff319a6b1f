#pragma once
// A slow, literal transcription of the frame-table rules kept as the yardstick for the fast
// builder: frames are text strings, LayerInFrame scans a frame's string, the builder reads the list
// cells as text. Only tests and benchmarks use it.
#include "list/list_fill.h"
#include "model/replay_state.h"

#include <string>
#include <vector>

namespace wl::test {

struct ReferenceFrames {
    bool ok = false;
    std::vector<std::string> frames;
    int maxIconCount = 0;
    int maxIconFrame = 0;
    ReplaySettings settings{}; // the clock values after the build
    ListTable list;            // the rows the frames were built from
};

// AllocateFrameTable, FillList with the literal builder per shown layer, and the statistics, on a
// copy of the settings. Messages go through showMessage as in the program.
ReferenceFrames buildReferenceFrames(const ReplayState& state, const ListStyles& styles = {});

// LayerInFrame on a text frame: whole 16-character entries whose characters 10..12 equal layer.
bool referenceLayerInFrame(const std::string& frame, int layer);

} // namespace wl::test
