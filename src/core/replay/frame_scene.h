#pragma once
// The scene of the frame on display and the frame update that fills it (UpdateFrame). The scene
// depends on the zoom and on the screen that measures labels and slips, so it belongs to whoever
// draws (the view, wayloom-cli render), never to the replay document: each drawer keeps its own.
#include "model/replay_state.h"
#include "replay/frame_table.h"
#include "replay/scene.h"
#include "text/result.h"

#include <cstdint>
#include <vector>

namespace wl {

class ReplayFrames;

class FrameScene {
public:
    const Scene& scene() const { return scene_; }
    // Stores a slip's view rectangle into every entry that holds it (a slip moved or exchanged
    // outside a frame update).
    void storeSlipRect(int slip, const DocRect& rect) { scene_.storeSlipRect(slip, rect); }
    DocRect lastDirty() const { return lastDirty_; }
    // A slip moved outside a frame update: the next update repaints where it was too.
    void setLastDirty(const DocRect& dirty) { lastDirty_ = dirty; }

    // AllocateScene: capacity cleared entries, none in use; msg::kMemoryFailed when the entries
    // cannot be had.
    Result AllocateScene(int capacity);
    // The scene follows the frames it shows: after each rebuild it is sized afresh for their busiest
    // frame (cleared); after the frames were emptied it is empty and forgets the last frame and its
    // dirty area. Every update and every drawing of the scene asks for it first.
    void follow(const ReplayFrames& frames);
    // Decodes the frame state.settings.shownFrame of frames into the scene. With force false and an
    // unchanged frame nothing happens (rebuilt false).
    FrameUpdate UpdateFrame(const ReplayState& state, const ReplayFrames& frames, bool force,
                            SceneMeasurer& measurer);

private:
    Scene scene_;
    std::vector<FrameEntry> lastFrame_;
    std::vector<FrameEntry> shownEntries_; // the frame being decoded
    DocRect lastDirty_;
    // The build of the frames the scene was last sized for (ReplayFrames::generation).
    std::uint64_t generation_ = 0;
};

} // namespace wl
