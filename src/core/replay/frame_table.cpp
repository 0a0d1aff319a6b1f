#include "replay/frame_table.h"

#include <algorithm>
#include <cstdio>
#include <new>

namespace wl {
namespace {

// Marks a frame inside a layer's run without an entry of that layer (no layer has 10 bits set).
constexpr uint32_t kAbsent = 0xFFFFFFFFu;

} // namespace

void FrameEntry::appendText(QByteArray& out) const {
    char buffer[24];
    const int xs = std::clamp<int>(x, -999, 9999);
    const int ys = std::clamp<int>(y, -999, 9999);
    const int s = slip();
    if (s >= 0)
        std::snprintf(buffer, sizeof buffer, "%04d%04d%02d%03d%03d", xs, ys, direction() % 100, layer(), s);
    else
        std::snprintf(buffer, sizeof buffer, "%04d%04d%02d%03d   ", xs, ys, direction() % 100, layer());
    out.append(buffer, 16);
}

int FrameTable::entryCount(int frame) const {
    if (building_ || frame < 0 || frame >= totalFrames_ || offsets_.empty())
        return 0;
    return static_cast<int>(offsets_[static_cast<std::size_t>(frame) + 1] -
                            offsets_[static_cast<std::size_t>(frame)]);
}

std::span<const FrameEntry> FrameTable::entries(int frame) const {
    const int n = entryCount(frame);
    if (n == 0)
        return {};
    return {entries_.get() + offsets_[static_cast<std::size_t>(frame)], static_cast<std::size_t>(n)};
}

QByteArray FrameTable::frameText(int frame) const {
    QByteArray text;
    const auto list = entries(frame);
    text.reserve(static_cast<qsizetype>(list.size() * 16));
    for (const FrameEntry& e : list)
        e.appendText(text);
    return text;
}

std::size_t FrameTable::memoryBytes() const {
    return offsets_.capacity() * sizeof(uint32_t) + entryCapacity_ * sizeof(FrameEntry) +
           pendingCapacity_ * sizeof(FrameEntry) + runStarts_.capacity() * sizeof(std::size_t) +
           runFirstFrames_.capacity() * sizeof(uint32_t) + layerSlots_.capacity() * sizeof(FrameEntry) +
           slotStamps_.capacity() * sizeof(uint32_t);
}

void FrameTable::checkLimit(std::size_t bytes) const {
    if (bytes > byteLimit_)
        throw std::bad_alloc();
}

void FrameTable::release() {
    totalFrames_ = 0;
    std::vector<uint32_t>().swap(offsets_);
    entries_.reset();
    entryCount_ = entryCapacity_ = 0;
    pending_.reset();
    pendingCount_ = pendingCapacity_ = 0;
    std::vector<std::size_t>().swap(runStarts_);
    std::vector<uint32_t>().swap(runFirstFrames_);
    std::vector<FrameEntry>().swap(layerSlots_);
    std::vector<uint32_t>().swap(slotStamps_);
    stamp_ = 0;
    currentLayer_ = -1;
    building_ = false;
}

void FrameTable::reset(int frameCount) {
    const auto frames = static_cast<std::size_t>(std::max(frameCount, 0));
    // The buffers of the previous build are reused: a rebuild of the same replay takes no new memory.
    offsets_.clear();
    entryCount_ = 0;
    pendingCount_ = 0;
    runStarts_.clear();
    runFirstFrames_.clear();
    stamp_ = 0;
    currentLayer_ = -1;
    const std::size_t grow = frames > slotStamps_.capacity() ? frames - slotStamps_.capacity() : 0;
    checkLimit(memoryBytes() + grow * (sizeof(FrameEntry) + 2 * sizeof(uint32_t)));
    offsets_.assign(frames + 1, 0);
    layerSlots_.resize(frames);
    slotStamps_.assign(frames, 0);
    totalFrames_ = static_cast<int>(frames);
    building_ = true;
}

void FrameTable::beginLayer(int layer) {
    if (!building_)
        return;
    endLayer();
    currentLayer_ = layer;
    ++stamp_; // every slot of an earlier layer now reads as empty
    layerFirst_ = totalFrames_;
    layerLast_ = -1;
}

bool FrameTable::layerInFrameSearch(int frame, int layer) const {
    if (frame < 0 || frame >= totalFrames_)
        return false;
    if (building_) {
        if (layer == currentLayer_)
            return slotStamps_[static_cast<std::size_t>(frame)] == stamp_;
        for (std::size_t r = 0; r < runStarts_.size(); ++r) {
            const std::size_t end = r + 1 < runStarts_.size() ? runStarts_[r + 1] : pendingCount_;
            const std::size_t at = runStarts_[r] + (static_cast<uint32_t>(frame) - runFirstFrames_[r]);
            if (static_cast<uint32_t>(frame) >= runFirstFrames_[r] && at < end &&
                pending_[at].packed != kAbsent && pending_[at].layer() == layer)
                return true;
        }
        return false;
    }
    const auto list = entries(frame);
    const auto it = std::lower_bound(list.begin(), list.end(), layer,
                                     [](const FrameEntry& e, int l) { return e.layer() < l; });
    return it != list.end() && it->layer() == layer;
}

void FrameTable::reservePending(std::size_t more) {
    const std::size_t needed = pendingCount_ + more;
    if (needed <= pendingCapacity_)
        return;
    const std::size_t next = std::max(needed, std::max<std::size_t>(pendingCapacity_ * 2, 4096));
    checkLimit(memoryBytes() + (next - pendingCapacity_) * sizeof(FrameEntry));
    auto grown = std::make_unique_for_overwrite<FrameEntry[]>(next);
    std::copy(pending_.get(), pending_.get() + pendingCount_, grown.get());
    pending_ = std::move(grown);
    pendingCapacity_ = next;
}

void FrameTable::endLayer() {
    if (currentLayer_ < 0)
        return;
    currentLayer_ = -1;
    if (layerLast_ < layerFirst_)
        return;
    // The layer's entries in frame order: one run, counted into its frames.
    const auto length = static_cast<std::size_t>(layerLast_ - layerFirst_ + 1);
    reservePending(length);
    runStarts_.push_back(pendingCount_);
    runFirstFrames_.push_back(static_cast<uint32_t>(layerFirst_));
    FrameEntry* out = pending_.get() + pendingCount_;
    for (int f = layerFirst_; f <= layerLast_; ++f, ++out) {
        const auto slot = static_cast<std::size_t>(f);
        if (slotStamps_[slot] == stamp_) {
            *out = layerSlots_[slot];
            ++offsets_[slot + 1];
        } else {
            out->packed = kAbsent;
        }
    }
    pendingCount_ += length;
}

void FrameTable::finish() {
    if (!building_)
        return;
    endLayer();
    for (std::size_t f = 1; f < offsets_.size(); ++f)
        offsets_[f] += offsets_[f - 1];
    const std::size_t count = offsets_.back();
    if (count > entryCapacity_) {
        checkLimit(memoryBytes() + (count - entryCapacity_) * sizeof(FrameEntry));
        entries_.reset();
        entryCapacity_ = 0;
        entries_ = std::make_unique_for_overwrite<FrameEntry[]>(count);
        entryCapacity_ = count;
    }
    entryCount_ = count;

    // Lay the layer runs out by frame, a block of frames at a time: the write positions of one block
    // stay in the cache while every layer's run passes through it. Runs come in layer order, so each
    // frame ends up in ascending layer order.
    std::vector<uint32_t> cursor(offsets_.begin(), offsets_.end() - 1);
    std::vector<std::size_t> position(runStarts_);
    const std::size_t runs = runStarts_.size();
    constexpr uint32_t kBlock = 256;
    const auto frames = static_cast<uint32_t>(totalFrames_);
    for (uint32_t blockEnd = kBlock;; blockEnd += kBlock) {
        const uint32_t end = std::min(blockEnd, frames);
        for (std::size_t r = 0; r < runs; ++r) {
            std::size_t p = position[r];
            const std::size_t runEnd = r + 1 < runs ? runStarts_[r + 1] : pendingCount_;
            uint32_t frame = runFirstFrames_[r] + static_cast<uint32_t>(p - runStarts_[r]);
            for (; p < runEnd && frame < end; ++p, ++frame) {
                if (pending_[p].packed != kAbsent)
                    entries_[cursor[frame]++] = pending_[p];
            }
            position[r] = p;
        }
        if (end >= frames)
            break;
    }
    // The build buffers stay allocated for the next rebuild; they are counted in memoryBytes.
    pendingCount_ = 0;
    runStarts_.clear();
    runFirstFrames_.clear();
    building_ = false;
}

IconStatistics frameStatistics(const FrameTable& table) {
    IconStatistics stats;
    for (int f = 0; f < table.totalFrames(); ++f) {
        const int n = table.entryCount(f);
        if (n > stats.maxIconCount) {
            stats.maxIconCount = n;
            stats.maxIconFrame = f;
        }
    }
    return stats;
}

} // namespace wl
