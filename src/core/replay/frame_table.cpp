/*
 * Keeps a replay's frames as runs per layer and computes a frame's entries from them on request.
 * After reset, beginLayer and the appends collect one layer's spans in building_; endLayer moves
 * them to the end of spans_ and notes their range and clock in layers_; finish turns the spans
 * into per-frame counts. Queries then bisect the range of each layer for the frame. Until finish,
 * entryCount gives 0, so entries and text are empty, while layerInFrame already answers. Growth of
 * the vectors is checked against byteLimit_ beforehand.
 */
#include "replay/frame_table.h"

#include <cstring>
#include <new>

namespace wl {
namespace {

// "%0*d" of a value that fits in width characters; a negative value takes its sign as the first one.
inline void writeDigits(char* out, int value, int width) {
    auto v = static_cast<unsigned>(value);
    if (value < 0) {
        *out++ = '-';
        --width;
        // Negating as unsigned is defined for INT_MIN too, where negating the int would overflow.
        v = 0u - v;
    }
    // Fills from the right, so unused places become zeros: -45 in width 4 gives the sign and then
    // 045.
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + v % 10);
        v /= 10;
    }
}

// Narrows lo..hi (non-empty) to the frames whose coordinate is not negative. The coordinate moves
// monotonically with the frame (time, the fraction of the way and the truncation all do), so those
// frames form one run at one end, found by bisection. False when there are none.
template <typename Coordinate> bool narrowToNonNegative(int64_t& lo, int64_t& hi, Coordinate coordinate) {
    const bool atLo = coordinate(lo) >= 0;
    const bool atHi = coordinate(hi) >= 0;
    if (atLo && atHi)
        return true;
    if (!atLo && !atHi)
        return false;
    int64_t a = lo; // same sign as at lo
    int64_t b = hi; // same sign as at hi
    // a and b stay on opposite sides of the sign change until they are neighbours. With 0..10
    // non-negative from 6 on, a becomes 5, b becomes 7 and then 6, and lo ends as 6.
    while (b - a > 1) {
        const int64_t mid = a + (b - a) / 2;
        if ((coordinate(mid) >= 0) == atLo)
            a = mid;
        else
            b = mid;
    }
    if (atLo)
        hi = a;
    else
        lo = b;
    return true;
}

} // namespace

void FrameEntry::writeText(char* out) const {
    writeDigits(out, std::clamp<int>(x, -999, 9999), 4);
    writeDigits(out + 4, std::clamp<int>(y, -999, 9999), 4);
    writeDigits(out + 8, direction() % 100, 2);
    writeDigits(out + 10, layer(), 3);
    // Slip 0 is a real value and prints as 000; -1 prints as blanks, which keeps the text at 16
    // characters.
    if (const int s = slip(); s >= 0)
        writeDigits(out + 13, s, 3);
    else
        std::memcpy(out + 13, "   ", 3);
}

void FrameEntry::appendText(QByteArray& out) const {
    const qsizetype at = out.size();
    out.resize(at + 16);
    writeText(out.data() + at);
}

int FrameTable::entryCount(int frame) const {
    if (isBuilding_ || frame < 0 || frame >= totalFrames_ || counts_.empty())
        return 0;
    return static_cast<int>(counts_[static_cast<std::size_t>(frame)]);
}

const FrameSpan* FrameTable::spanAt(const FrameSpan* begin, const FrameSpan* end, int frame) {
    // Needs the spans in frame order without overlap. Finds the first span ending at or after
    // frame, which may still start later: with 0..4 and 10..12, frame 7 finds 10..12 and yields
    // nullptr.
    const FrameSpan* it =
        std::partition_point(begin, end, [frame](const FrameSpan& s) { return s.last < frame; });
    return it != end && it->first <= frame ? it : nullptr;
}

FrameEntry FrameTable::entryAt(const FrameSpan& span, const FrameClock& clock, int frame) const {
    if (!span.travel)
        return span.entry;
    int64_t x = 0;
    int64_t y = 0;
    // clock must be the one appendTravel trimmed the span with, otherwise a negative position
    // could come back.
    span.leg.positionAt(clock, frame, x, y);
    // Negative positions were left out when the span was made.
    return FrameEntry::make(static_cast<int>(std::min<int64_t>(x, INT32_MAX)),
                            static_cast<int>(std::min<int64_t>(y, INT32_MAX)), span.entry.direction(),
                            span.entry.layer(), span.entry.slip());
}

void FrameTable::entriesInto(int frame, std::vector<FrameEntry>& out) const {
    out.clear();
    const int n = entryCount(frame);
    if (n == 0)
        return;
    out.reserve(static_cast<std::size_t>(n));
    const FrameSpan* spans = spans_.data();
    for (const LayerSpans& l : layers_) {
        if (const FrameSpan* s = spanAt(spans + l.begin, spans + l.end, frame))
            out.push_back(entryAt(*s, l.clock, frame));
    }
}

std::vector<FrameEntry> FrameTable::entries(int frame) const {
    std::vector<FrameEntry> out;
    entriesInto(frame, out);
    return out;
}

QByteArray FrameTable::frameText(int frame) const {
    const std::vector<FrameEntry> list = entries(frame);
    QByteArray text(static_cast<qsizetype>(list.size() * 16), Qt::Uninitialized);
    char* out = text.data();
    for (const FrameEntry& e : list) {
        e.writeText(out);
        out += 16;
    }
    return text;
}

bool FrameTable::layerInFrame(int frame, int layer) const {
    if (frame < 0 || frame >= totalFrames_)
        return false;
    // The spans of the open layer are still in building_ and not yet in spans_.
    if (isBuilding_ && layer == currentLayer_)
        return spanAt(building_.data(), building_.data() + building_.size(), frame) != nullptr;
    const FrameSpan* spans = spans_.data();
    for (const LayerSpans& l : layers_) {
        if (l.layer == layer && spanAt(spans + l.begin, spans + l.end, frame))
            return true;
    }
    return false;
}

std::size_t FrameTable::memoryBytes() const {
    // Counts capacity rather than size, as that is the memory the limit has to bound.
    return (spans_.capacity() + building_.capacity() + gaps_.capacity()) * sizeof(FrameSpan) +
           layers_.capacity() * sizeof(LayerSpans) + counts_.capacity() * sizeof(uint32_t);
}

void FrameTable::checkLimit(std::size_t bytes) const {
    if (bytes > byteLimit_)
        throw std::bad_alloc();
}

void FrameTable::release() {
    totalFrames_ = 0;
    // Swapping with an empty vector gives the memory back; clear would keep the capacity.
    std::vector<FrameSpan>().swap(spans_);
    std::vector<LayerSpans>().swap(layers_);
    std::vector<uint32_t>().swap(counts_);
    std::vector<FrameSpan>().swap(building_);
    std::vector<FrameSpan>().swap(gaps_);
    currentLayer_ = -1;
    isBuilding_ = false;
}

void FrameTable::reset(int frameCount) {
    const auto frames = static_cast<std::size_t>(std::max(frameCount, 0));
    spans_.clear();
    layers_.clear();
    building_.clear();
    currentLayer_ = -1;
    // One count per frame plus the end of the last span (the counts are built as differences).
    const std::size_t grow = frames + 1 > counts_.capacity() ? frames + 1 - counts_.capacity() : 0;
    checkLimit(memoryBytes() + grow * sizeof(uint32_t));
    counts_.assign(frames + 1, 0);
    totalFrames_ = static_cast<int>(frames);
    isBuilding_ = true;
}

void FrameTable::beginLayer(int layer, const FrameClock& clock) {
    if (!isBuilding_)
        return;
    // Must come before clock_ is replaced, as endLayer stores clock_ with the previous layer's
    // spans.
    endLayer();
    currentLayer_ = layer;
    clock_ = clock;
}

void FrameTable::appendStay(int64_t first, int64_t last, const FrameEntry& entry) {
    if (!isBuilding_ || currentLayer_ < 0)
        return;
    // Clamped while still 64 bits wide, so the casts to int below lose nothing: with 100 frames,
    // -5..250 becomes 0..99.
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, static_cast<int64_t>(totalFrames_) - 1);
    if (first > last)
        return;
    FrameSpan span;
    span.entry = entry;
    claim(static_cast<int>(first), static_cast<int>(last), span);
}

void FrameTable::appendTravel(int64_t first, int64_t last, const TravelLeg& leg, const FrameEntry& entry) {
    if (!isBuilding_ || currentLayer_ < 0)
        return;
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, static_cast<int64_t>(totalFrames_) - 1);
    if (first > last)
        return;
    auto xAt = [&](int64_t i) {
        int64_t x = 0, y = 0;
        leg.positionAt(clock_, i, x, y);
        return x;
    };
    auto yAt = [&](int64_t i) {
        int64_t x = 0, y = 0;
        leg.positionAt(clock_, i, x, y);
        return y;
    };
    // The y search runs on what the x search left, which is non-empty because a false result ends
    // the test first.
    if (!narrowToNonNegative(first, last, xAt) || !narrowToNonNegative(first, last, yAt))
        return;
    FrameSpan span;
    span.entry = entry;
    span.travel = true;
    span.leg = leg;
    // Trimming or splitting a span does not bend its path, as positions follow from the frame
    // number and not from the span's start.
    claim(static_cast<int>(first), static_cast<int>(last), span);
}

void FrameTable::claim(int first, int last, const FrameSpan& span) {
    auto grow = [this](std::vector<FrameSpan>& spans, std::size_t more) {
        // A full vector is assumed to double, or to grow to the size needed if that is larger. The
        // old buffer stays counted, since both exist while the elements move.
        if (spans.size() + more > spans.capacity())
            checkLimit(memoryBytes() +
                       std::max(spans.size() + more, spans.capacity() * 2) * sizeof(FrameSpan));
    };
    // The usual case: the layer's rows go forward in time, so new frames lie after those it holds.
    if (building_.empty() || first > building_.back().last) {
        grow(building_, 1);
        building_.push_back(span);
        building_.back().first = first;
        building_.back().last = last;
        return;
    }
    // Otherwise only the frames between the spans held keep the new entry.
    gaps_.clear();
    auto it = std::partition_point(building_.begin(), building_.end(),
                                   [first](const FrameSpan& s) { return s.last < first; });
    // next is the first frame not yet settled. With 10..19 and 30..39 held, a claim of 5..34 adds
    // 5..9 and 20..29; next then reaches 40 and no tail is left.
    int next = first;
    auto addGap = [&](int from, int to) {
        grow(gaps_, 1);
        gaps_.push_back(span);
        gaps_.back().first = from;
        gaps_.back().last = to;
    };
    for (; it != building_.end() && it->first <= last; ++it) {
        if (it->first > next)
            addGap(next, it->first - 1);
        next = std::max(next, it->last + 1);
    }
    if (next <= last)
        addGap(next, last);
    if (gaps_.empty())
        return;
    grow(building_, gaps_.size());
    // The gaps were gathered apart because inserting during the walk would have invalidated the
    // iterator.
    building_.insert(building_.end(), gaps_.begin(), gaps_.end());
    // The spans do not overlap, so sorting by first frame restores the order that spanAt and claim
    // search by.
    std::sort(building_.begin(), building_.end(),
              [](const FrameSpan& a, const FrameSpan& b) { return a.first < b.first; });
}

void FrameTable::endLayer() {
    if (currentLayer_ < 0)
        return;
    if (!building_.empty()) {
        if (spans_.size() + building_.size() > spans_.capacity())
            checkLimit(memoryBytes() +
                       std::max(spans_.size() + building_.size(), spans_.capacity() * 2) * sizeof(FrameSpan));
        if (layers_.size() == layers_.capacity())
            checkLimit(memoryBytes() + std::max<std::size_t>(layers_.capacity(), 16) * sizeof(LayerSpans));
        // Written before the insert, while spans_.size() is still the layer's start. Indexes,
        // unlike pointers, survive a reallocation of spans_.
        layers_.push_back(LayerSpans{currentLayer_, spans_.size(), spans_.size() + building_.size(), clock_});
        spans_.insert(spans_.end(), building_.begin(), building_.end());
    }
    building_.clear();
    currentLayer_ = -1;
}

void FrameTable::finish() {
    if (!isBuilding_)
        return;
    endLayer();
    // Every span adds one entry to each of its frames: counted as differences, then summed.
    for (const FrameSpan& s : spans_) {
        ++counts_[static_cast<std::size_t>(s.first)];
        // A count may wrap below zero here; unsigned arithmetic still makes the sums come out
        // right. last + 1 fits because of the extra slot made in reset.
        --counts_[static_cast<std::size_t>(s.last) + 1];
    }
    // Spans 0..2 and 1..3 over four frames leave the differences 1, 1, 0, -1, -1, which sum to 1,
    // 2, 2, 1, 0.
    uint32_t running = 0;
    for (uint32_t& c : counts_) {
        running += c;
        c = running;
    }
    isBuilding_ = false;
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
