#include "replay/frame_table.h"

#include <algorithm>
#include <cstdio>
#include <new>

namespace wl {
namespace {

int16_t clamp16(int v) {
    return static_cast<int16_t>(std::clamp(v, -32768, 32767));
}

} // namespace

FrameEntry FrameEntry::make(int x, int y, int direction, int layer, int slip) {
    FrameEntry e;
    e.x = clamp16(x);
    e.y = clamp16(y);
    const uint32_t l = static_cast<uint32_t>(std::clamp(layer, 0, 999));
    const uint32_t s = static_cast<uint32_t>(slip < 0 || slip > 999 ? 0 : slip + 1);
    const uint32_t d = static_cast<uint32_t>(std::clamp(direction, 0, 63));
    e.packed = l | (s << 10) | (d << 20);
    return e;
}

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
    if (frame < 0 || frame >= totalFrames_ || offsets_.empty())
        return 0;
    return static_cast<int>(offsets_[static_cast<std::size_t>(frame) + 1] -
                            offsets_[static_cast<std::size_t>(frame)]);
}

std::span<const FrameEntry> FrameTable::entries(int frame) const {
    const int n = entryCount(frame);
    if (n == 0)
        return {};
    return {entries_.data() + offsets_[static_cast<std::size_t>(frame)], static_cast<std::size_t>(n)};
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
    return offsets_.capacity() * sizeof(uint32_t) + entries_.capacity() * sizeof(FrameEntry) +
           pendingFrames_.capacity() * sizeof(uint32_t) + pendingEntries_.capacity() * sizeof(FrameEntry) +
           lastLayer_.capacity() * sizeof(int16_t);
}

void FrameTable::checkLimit(std::size_t bytes) const {
    if (bytes > byteLimit_)
        throw std::bad_alloc();
}

void FrameTable::release() {
    totalFrames_ = 0;
    std::vector<uint32_t>().swap(offsets_);
    std::vector<FrameEntry>().swap(entries_);
    std::vector<uint32_t>().swap(pendingFrames_);
    std::vector<FrameEntry>().swap(pendingEntries_);
    std::vector<int16_t>().swap(lastLayer_);
}

void FrameTable::reset(int frameCount) {
    release();
    const auto frames = static_cast<std::size_t>(std::max(frameCount, 0));
    checkLimit((frames + 1) * sizeof(uint32_t) + frames * sizeof(int16_t));
    offsets_.assign(frames + 1, 0);
    lastLayer_.assign(frames, -1);
    totalFrames_ = static_cast<int>(frames);
}

bool FrameTable::layerInFrame(int frame, int layer) const {
    if (frame < 0 || frame >= totalFrames_)
        return false;
    if (!lastLayer_.empty())
        return lastLayer_[static_cast<std::size_t>(frame)] == layer;
    const auto list = entries(frame);
    return std::any_of(list.begin(), list.end(), [layer](const FrameEntry& e) { return e.layer() == layer; });
}

void FrameTable::append(int frame, const FrameEntry& entry) {
    if (frame < 0 || frame >= totalFrames_)
        return;
    if (pendingEntries_.size() == pendingEntries_.capacity()) {
        // Grow by hand so that the byte limit applies to what is really taken.
        const std::size_t next = std::max<std::size_t>(pendingEntries_.capacity() * 2, 4096);
        checkLimit(memoryBytes() +
                   (next - pendingEntries_.capacity()) * (sizeof(FrameEntry) + sizeof(uint32_t)));
        pendingEntries_.reserve(next);
        pendingFrames_.reserve(next);
    }
    pendingEntries_.push_back(entry);
    pendingFrames_.push_back(static_cast<uint32_t>(frame));
    lastLayer_[static_cast<std::size_t>(frame)] = static_cast<int16_t>(entry.layer());
    ++offsets_[static_cast<std::size_t>(frame) + 1];
}

void FrameTable::finish() {
    // offsets_[f + 1] holds the count of frame f: turn the counts into starts, then place the
    // entries by frame. Layers were appended in ascending order, so a stable placement keeps each
    // frame in layer order.
    for (std::size_t f = 1; f < offsets_.size(); ++f)
        offsets_[f] += offsets_[f - 1];
    checkLimit(memoryBytes() + pendingEntries_.size() * sizeof(FrameEntry));
    entries_.resize(pendingEntries_.size());
    std::vector<uint32_t> cursor(offsets_.begin(), offsets_.end() - 1);
    for (std::size_t i = 0; i < pendingEntries_.size(); ++i)
        entries_[cursor[pendingFrames_[i]]++] = pendingEntries_[i];
    std::vector<uint32_t>().swap(pendingFrames_);
    std::vector<FrameEntry>().swap(pendingEntries_);
    std::vector<int16_t>().swap(lastLayer_);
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
