#pragma once
// The frame table: for every frame of the replay, which layers are where. Stored compactly as one
// array of packed entries plus per-frame offsets; the 16-character text form of an entry
// ("%04d%04d%02d%03d" + slip field) is produced on demand. Entries of a frame stand in ascending
// layer order and a frame holds at most one entry per layer.
#include <QByteArray>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

namespace wl {

// Trivial on purpose: the table lays millions of them out without initialising the memory first.
struct FrameEntry {
    int16_t x; // map pixels; values beyond the 16-bit range are clamped when stored
    int16_t y;
    uint32_t packed; // layer (10 bits) | slip + 1 (10 bits) << 10 | direction (6 bits) << 20

    static FrameEntry make(int x, int y, int direction, int layer, int slip) {
        const auto l = static_cast<uint32_t>(std::clamp(layer, 0, 999));
        const auto s = static_cast<uint32_t>(slip < 0 || slip > 999 ? 0 : slip + 1);
        const auto d = static_cast<uint32_t>(std::clamp(direction, 0, 63));
        return {static_cast<int16_t>(std::clamp(x, -32768, 32767)),
                static_cast<int16_t>(std::clamp(y, -32768, 32767)), l | (s << 10) | (d << 20)};
    }
    int layer() const { return static_cast<int>(packed & 0x3FF); }
    int slip() const { return static_cast<int>((packed >> 10) & 0x3FF) - 1; } // -1: none
    int direction() const { return static_cast<int>((packed >> 20) & 0x3F); }

    // The 16-character text: X and Y clamped to -999..9999 so that they keep four characters,
    // direction "%02d", layer "%03d", slip "%03d" or three blanks.
    void appendText(QByteArray& out) const;

    bool operator==(const FrameEntry&) const = default;
};
static_assert(sizeof(FrameEntry) == 8 && std::is_trivial_v<FrameEntry>);

class FrameTable {
public:
    int totalFrames() const { return totalFrames_; }
    bool isEmpty() const { return totalFrames_ == 0; }
    int entryCount(int frame) const;
    // The entries of a frame in layer order; empty for a frame outside the table.
    std::span<const FrameEntry> entries(int frame) const;
    // The frame's string: its entries' texts concatenated ("" when no layer is visible).
    QByteArray frameText(int frame) const;
    // Bytes held by the table (offsets and entries).
    std::size_t memoryBytes() const;

    // Building (used by the frame builder): reset to frameCount empty frames (the memory of the
    // previous build is kept for the next one; release gives it back); then for each layer in
    // ascending order beginLayer, append, endLayer; finally finish lays the entries out by frame.
    // Throws std::bad_alloc when memory (or the byte limit) is exceeded.
    void reset(int frameCount);
    void release();
    void beginLayer(int layer);
    // Whether the frame holds an entry of the layer: O(1) for the layer being built, a search of the
    // frame's entries once the table is finished.
    bool layerInFrame(int frame, int layer) const {
        if (building_ && layer == currentLayer_ && frame >= 0 && frame < totalFrames_)
            return slotStamps_[static_cast<std::size_t>(frame)] == stamp_;
        return layerInFrameSearch(frame, layer);
    }
    // At most one entry per frame and layer; a frame outside the table is ignored.
    void append(int frame, const FrameEntry& entry) {
        if (!building_ || currentLayer_ < 0 || frame < 0 || frame >= totalFrames_)
            return;
        layerSlots_[static_cast<std::size_t>(frame)] = entry;
        slotStamps_[static_cast<std::size_t>(frame)] = stamp_;
        layerFirst_ = std::min(layerFirst_, frame);
        layerLast_ = std::max(layerLast_, frame);
    }
    void endLayer();
    void finish();

    // Upper bound on the bytes the table may take; std::bad_alloc beyond it (default: no bound).
    void setByteLimit(std::size_t bytes) { byteLimit_ = bytes; }

private:
    bool layerInFrameSearch(int frame, int layer) const;
    void checkLimit(std::size_t bytes) const;
    void reservePending(std::size_t more);

    int totalFrames_ = 0;
    std::vector<uint32_t> offsets_;         // totalFrames + 1; while building, offsets_[f + 1] counts frame f
    std::unique_ptr<FrameEntry[]> entries_; // laid out by frame
    std::size_t entryCount_ = 0;
    std::size_t entryCapacity_ = 0;
    // While building: each finished layer's entries as one run over the frames from its first to
    // its last entry (frames without an entry hold kAbsent), and the layer being built as one slot
    // per frame, marked with the layer's stamp. Kept between builds so that a rebuild reuses them.
    std::unique_ptr<FrameEntry[]> pending_;
    std::size_t pendingCount_ = 0;
    std::size_t pendingCapacity_ = 0;
    std::vector<std::size_t> runStarts_;
    std::vector<uint32_t> runFirstFrames_;
    std::vector<FrameEntry> layerSlots_;
    std::vector<uint32_t> slotStamps_;
    uint32_t stamp_ = 0;
    int currentLayer_ = -1;
    int layerFirst_ = 0;
    int layerLast_ = -1;
    bool building_ = false;
    std::size_t byteLimit_ = SIZE_MAX;
};

// The largest number of entries in one frame and the first frame holding that many (0, 0 for an
// empty table).
struct IconStatistics {
    int maxIconCount = 0;
    int maxIconFrame = 0;
};
IconStatistics frameStatistics(const FrameTable& table);

} // namespace wl
