#pragma once
// The frame table: for every frame of the replay, which layers are where. A build resolves each
// layer's rows once into a short ordered list of frame spans (a stay at one place, or a travel
// between two nodes) and counts the entries of every frame; a frame's entries are computed when they
// are asked for, by a search per layer and the interpolation arithmetic of the build. The 16-character
// text form of an entry ("%04d%04d%02d%03d" + slip field) is produced on demand. Entries of a frame
// stand in the order the layers were built (ascending layer order) and a frame holds at most one
// entry per layer.
#include "replay/frame_clock.h"

#include <QByteArray>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace wl {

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
    // The same 16 characters written at out.
    void writeText(char* out) const;

    bool operator==(const FrameEntry&) const = default;
};
static_assert(sizeof(FrameEntry) == 8 && std::is_trivial_v<FrameEntry>);

// Frames first..last of one layer: at one place (travel false: every frame holds entry), or
// travelling along leg (entry gives direction, layer and slip; the position is interpolated).
struct FrameSpan {
    int32_t first = 0;
    int32_t last = -1;
    FrameEntry entry{};
    bool travel = false;
    TravelLeg leg;
};

class FrameTable {
public:
    int totalFrames() const { return totalFrames_; }
    bool isEmpty() const { return totalFrames_ == 0; }
    // Entries in the frame; 0 outside the table and while it is being built.
    int entryCount(int frame) const;
    // The entries of a frame in layer order; empty for a frame outside the table.
    std::vector<FrameEntry> entries(int frame) const;
    void entriesInto(int frame, std::vector<FrameEntry>& out) const;
    // The frame's string: its entries' texts concatenated ("" when no layer is visible).
    QByteArray frameText(int frame) const;
    // Whether the frame holds an entry of the layer.
    bool layerInFrame(int frame, int layer) const;
    // Bytes held by the table (spans, layers and per-frame counts).
    std::size_t memoryBytes() const;

    // Building (used by the frame builder): reset to frameCount empty frames; then for each layer in
    // ascending order beginLayer, the appends, endLayer (or the next beginLayer); finally finish.
    // Every append leaves the frames that already hold an entry of the layer as they are (the first
    // entry written to a frame stays) and ignores frames outside the table. Throws std::bad_alloc
    // when memory (or the byte limit) is exceeded.
    void reset(int frameCount);
    void release();
    void beginLayer(int layer, const FrameClock& clock = {});
    // Frames first..last hold entry.
    void appendStay(int64_t first, int64_t last, const FrameEntry& entry);
    // Frames first..last hold the interpolated position along leg with entry's direction, layer and
    // slip; a frame whose position has a negative coordinate is left empty.
    void appendTravel(int64_t first, int64_t last, const TravelLeg& leg, const FrameEntry& entry);
    void append(int frame, const FrameEntry& entry) { appendStay(frame, frame, entry); }
    void endLayer();
    void finish();

    // Upper bound on the bytes the table may take; std::bad_alloc beyond it (default: no bound).
    void setByteLimit(std::size_t bytes) { byteLimit_ = bytes; }

private:
    // One built layer: its spans, ordered by frame and not overlapping, and the clock they run on.
    struct LayerSpans {
        int layer = 0;
        std::size_t begin = 0;
        std::size_t end = 0;
        FrameClock clock;
    };

    // The span of the layer holding frame, or nullptr.
    static const FrameSpan* spanAt(const FrameSpan* begin, const FrameSpan* end, int frame);
    FrameEntry entryAt(const FrameSpan& span, const FrameClock& clock, int frame) const;
    // Adds frames first..last (already inside the table) of span to the layer being built, except
    // those it holds already.
    void claim(int first, int last, const FrameSpan& span);
    void checkLimit(std::size_t bytes) const;

    int totalFrames_ = 0;
    std::vector<FrameSpan> spans_;
    std::vector<LayerSpans> layers_;
    std::vector<uint32_t> counts_; // entries per frame, known once the build is finished
    // The layer being built: its spans in frame order.
    std::vector<FrameSpan> building_;
    std::vector<FrameSpan> gaps_;
    FrameClock clock_;
    int currentLayer_ = -1;
    bool isBuilding_ = false;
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
