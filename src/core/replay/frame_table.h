#pragma once
// The frame table: for every frame of the replay, which layers are where. Stored compactly as one
// array of packed entries plus per-frame offsets; the 16-character text form of an entry
// ("%04d%04d%02d%03d" + slip field) is produced on demand. Entries of a frame stand in ascending
// layer order and a frame holds at most one entry per layer.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace wl {

struct FrameEntry {
    int16_t x = 0; // map pixels; values beyond the 16-bit range are clamped when stored
    int16_t y = 0;
    uint32_t packed = 0; // layer (10 bits) | slip + 1 (10 bits) << 10 | direction (6 bits) << 20

    static FrameEntry make(int x, int y, int direction, int layer, int slip);
    int layer() const { return static_cast<int>(packed & 0x3FF); }
    int slip() const { return static_cast<int>((packed >> 10) & 0x3FF) - 1; } // -1: none
    int direction() const { return static_cast<int>((packed >> 20) & 0x3F); }

    // The 16-character text: X and Y clamped to -999..9999 so that they keep four characters,
    // direction "%02d", layer "%03d", slip "%03d" or three blanks.
    void appendText(QByteArray& out) const;

    bool operator==(const FrameEntry&) const = default;
};
static_assert(sizeof(FrameEntry) == 8);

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

    // Building (used by the frame builder): reset to frameCount empty frames, append per layer in
    // ascending layer order, then finish to lay the entries out by frame. Throws std::bad_alloc when
    // memory (or the byte limit) is exceeded.
    void reset(int frameCount);
    void release();
    // O(1): layers are appended in index order, so only the frame's last entry can be the layer's.
    bool layerInFrame(int frame, int layer) const;
    void append(int frame, const FrameEntry& entry);
    void finish();

    // Upper bound on the bytes the table may take; std::bad_alloc beyond it (default: no bound).
    void setByteLimit(std::size_t bytes) { byteLimit_ = bytes; }

private:
    void checkLimit(std::size_t bytes) const;

    int totalFrames_ = 0;
    std::vector<uint32_t> offsets_; // totalFrames + 1, after finish
    std::vector<FrameEntry> entries_;
    // While building: the entries in build order with their frame, and per frame the last layer.
    std::vector<uint32_t> pendingFrames_;
    std::vector<FrameEntry> pendingEntries_;
    std::vector<int16_t> lastLayer_;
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
