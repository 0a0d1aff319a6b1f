/*
 * Turns the layers and nodes of a replay into list rows and a table of what each frame shows.
 * RebuildFrames runs the whole build: AllocateFrameTable settles the data range and the markers,
 * FillList fills the rows and hands those of each layer to BuildLayerFrames, and ComputeStatistics
 * closes the build. The order matters, as BuildLayerFrames measures the range from the
 * dataFirstTime and markers set in the first step. The first failure ends the build and comes back
 * as a Result.
 */
#include "replay/rebuild.h"

#include "list/ole_date.h"
#include "list/value_formats.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace wl {
namespace {

// Reproduction times run from 1200 to 7200 frames; a stored count far outside that cannot be a
// replay and is refused like a table that does not fit in memory.
constexpr int kMaxTotalFrames = 100000;

} // namespace

// A marker whose status is not Valid counts as set, so AllocateFrameTable leaves it alone.
bool isUnsetMarker(const TimeValue& value) {
    if (value.status != static_cast<int32_t>(TimeStatus::Valid))
        return false;
    return wholeSeconds(value.date - kUnsetDate) == 0;
}

// A stored frame count that cannot be a replay: the message that asks for a shorter time, with the
// field and what it may be.
Result refuseTotalFrames(int totalFrames) {
    if (totalFrames >= 1 && totalFrames <= kMaxTotalFrames)
        return Result::success();
    return Result::failure(
        msg::kMemoryFailedShortenTime,
        stringText(strings::kDetailTotalFramesOutOfRange).arg(totalFrames).arg(1).arg(kMaxTotalFrames) +
            QLatin1Char('\n'),
        MessageIcon::Information);
}

QString rangeTooShortDetail(const TimeValue& replayStart, const TimeValue& replayEnd) {
    return stringText(strings::kDetailRangeStart).arg(FormatDate(replayStart, 1)) + QLatin1Char('\n') +
           stringText(strings::kDetailRangeEnd).arg(FormatDate(replayEnd, 1)) + QStringLiteral("\n\n");
}

// The frame count is checked first because it sizes the table and is the divisor of
// secondsPerFrame. Both failures release the table and return before any setting is changed.
Result ReplayFrames::AllocateFrameTable(ReplayState& state) {
    ReplaySettings& s = state.settings;
    if (Result outOfRange = refuseTotalFrames(s.totalFrames); !outOfRange) {
        table_.release();
        return outOfRange;
    }
    try {
        table_.reset(s.totalFrames);
    } catch (const std::bad_alloc&) {
        table_.release();
        return Result::failure(msg::kMemoryFailedShortenTime, QString(), MessageIcon::Information);
    }

    // The data range: earliest base time, latest arrival at a layer's last node.
    const int layerCount = std::clamp(state.layerCount, 0, static_cast<int>(state.layers.size()));
    const int nodeCount = std::clamp(state.nodeCount, 0, static_cast<int>(state.nodes.size()));
    // Later nodes overwrite earlier ones, so each entry ends as the highest node index of its
    // layer. A layer without nodes keeps -1 and ends at its own base time.
    std::vector<int> lastNode(static_cast<std::size_t>(layerCount), -1);
    for (int n = 0; n < nodeCount; ++n) {
        const int layer = state.nodes[static_cast<std::size_t>(n)].layer;
        if (layer < layerCount)
            lastNode[static_cast<std::size_t>(layer)] = n;
    }
    for (int i = 0; i < layerCount; ++i) {
        const TimeValue& base = state.layers[static_cast<std::size_t>(i)].baseTime;
        TimeValue end = base;
        if (lastNode[static_cast<std::size_t>(i)] >= 0)
            end.date = addSeconds(
                base.date,
                state.nodes[static_cast<std::size_t>(lastNode[static_cast<std::size_t>(i)])].arrivalSeconds);
        if (i == 0) {
            s.dataFirstTime = base;
            s.dataLastTime = end;
        } else {
            if (base.date < s.dataFirstTime.date)
                s.dataFirstTime = base;
            if (end.date > s.dataLastTime.date)
                s.dataLastTime = end;
        }
    }

    // Comes after the loop, which has just worked out the data range. Without layers that range
    // keeps its earlier values, and an unset marker takes those.
    if (isUnsetMarker(s.replayStart))
        s.replayStart = s.dataFirstTime;
    if (isUnsetMarker(s.replayEnd))
        s.replayEnd = s.dataLastTime;

    // A range of 7200 seconds over 1200 frames gives 6 seconds per frame.
    const int64_t span = wholeSeconds(s.replayEnd.date - s.replayStart.date);
    s.secondsPerFrame = static_cast<float>(span) / static_cast<float>(s.totalFrames);
    return Result::success();
}

Result ReplayFrames::BuildLayerFrames(const ReplayState& state, int firstRow, int rowCount, int layer) {
    const ReplaySettings& s = state.settings;
    const int frames = table_.totalFrames();
    const int64_t span = wholeSeconds(s.replayEnd.date - s.replayStart.date);
    FrameClock clock;
    clock.spf = static_cast<float>(span) / static_cast<float>(frames > 0 ? frames : 1);
    // Over 1200 frames a range of 1 second gives about 0.0008 and is refused, while 2 seconds give
    // about 0.0017 and pass. An end at or before the start is refused here too.
    if (!(clock.spf >= 0.001))
        return Result::failure(msg::kRangeTooShort, rangeTooShortDetail(s.replayStart, s.replayEnd),
                               MessageIcon::Information);
    const int64_t g = clock.spf < 0.01 ? 1000 : clock.spf < 0.1 ? 100 : clock.spf < 1 ? 10 : 1;
    // The range limits in seconds from the start of the data, the scale on which the rows'
    // arrivals and departures are compared below. With s0 at 600 and 6 seconds per frame, f0 is
    // 100.
    const int64_t s0 = wholeSeconds(s.replayStart.date - s.dataFirstTime.date);
    const int64_t e0 = wholeSeconds(s.replayEnd.date - s.dataFirstTime.date);
    clock.f0 = truncToInt64(static_cast<float>(s0) / clock.spf);
    const int64_t passModulus = truncToInt64(clock.spf + static_cast<float>(g));
    table_.beginLayer(layer, clock);

    // Each row becomes at most an arrival frame, a travel and a stay; the table keeps the first entry
    // written to a frame and leaves out frames outside the table and negative positions.
    const auto& rows = list_.rows();
    const int64_t last = static_cast<int64_t>(frames) - 1;
    int pX = 0, pY = 0;
    int64_t pDep = 0;
    int slip = -1; // the slip field starts with no slip
    for (int k = 0; k < rowCount; ++k) {
        const ListRow& row = rows[static_cast<std::size_t>(firstRow + k)];
        const int64_t a = row.arrival;
        const int64_t d = row.departure;
        const int X = row.x, Y = row.y, dir = row.direction;
        const TravelLeg leg{pX, pY, X, Y, pDep, a};
        // The first row has nowhere to travel from, and a row left by s0 is over before the replay
        // starts. A row reached before s0 but left after it goes on to the next branch, so a stay
        // across the start is kept.
        if (k == 0 || d <= s0) {
            // Writes nothing, but is where the next travel starts.
        } else if (a < e0) {
            slip = row.slip;
            const FrameEntry here = FrameEntry::make(X, Y, dir, layer, slip);
            const int64_t fa = clock.frameOf(a);
            // Written before the travel and the stay because the first entry in a frame wins. At 6
            // seconds per frame g is 1 and the modulus 7, so an arrival at 13 gets its own frame
            // and one at 14 does not. The modulus is at least 2, so it never divides by zero.
            if ((a + g) % passModulus == 0)
                table_.appendStay(fa, fa, here);
            if (fa <= last)
                table_.appendTravel(clock.frameOf(pDep), fa - 1, leg, here);
            if (a != d) {
                const int64_t fd = clock.frameOf(d);
                // A stay that begins and ends in the same frame adds nothing here.
                if (fa < fd)
                    table_.appendStay(fa, fd, here);
            }
        } else {
            // The layer reaches this node after the range: travel up to it, then the layer is done.
            const int64_t fs = clock.frameOf(pDep);
            const int64_t fl = clock.frameOf(a);
            // The slip is still that of the last row shown, or -1, as this row lies past the
            // range. Returning here relies on the rows being in time order.
            if (fs < fl)
                table_.appendTravel(fs, fl, leg, FrameEntry::make(X, Y, dir, layer, slip));
            return Result::success();
        }
        pX = X;
        pY = Y;
        pDep = d;
    }
    return Result::success();
}

// Can run without AllocateFrameTable, so it checks the count and empties the table itself. Called
// alone, it leaves the statistics and generation_ as they were until ComputeStatistics runs.
Result ReplayFrames::FillList(const ReplayState& state, const ListStyles& styles,
                              const RebuildEvents& events) {
    Result built = refuseTotalFrames(state.settings.totalFrames);
    if (!built)
        table_.release();
    else {
        try {
            table_.reset(state.settings.totalFrames);
            wl::FillList(
                list_, state, styles,
                [this, &state, &built](const ListTable&, int firstRow, int rowCount, int layer) {
                    // A later layer would overwrite built, so the false returned for a failure has
                    // to end the fill.
                    built = BuildLayerFrames(state, firstRow, rowCount, layer);
                    return built.ok();
                },
                [&events](int layer, int count) {
                    if (events.progress)
                        events.progress(layer, count);
                });
            table_.finish();
        } catch (const std::bad_alloc&) {
            table_.release();
            built = Result::failure(msg::kMemoryFailedShortenTime, QString(), MessageIcon::Information);
        }
    }
    // Told on every path, a refused frame count included.
    if (events.listFilled)
        events.listFilled();
    return built;
}

void ReplayFrames::ComputeStatistics() {
    const IconStatistics stats = frameStatistics(table_);
    maxIconCount_ = stats.maxIconCount;
    maxIconFrame_ = stats.maxIconFrame;
    ++generation_;
}

// A failure returns before ComputeStatistics, so generation_ moves on only for a completed build.
Result ReplayFrames::RebuildFrames(ReplayState& state, const ListStyles& styles,
                                   const RebuildEvents& events) {
    if (Result allocated = AllocateFrameTable(state); !allocated)
        return allocated;
    if (events.rangeComputed)
        events.rangeComputed();
    if (Result filled = FillList(state, styles, events); !filled)
        return filled;
    ComputeStatistics();
    return Result::success();
}

void ReplayFrames::clear() {
    table_.release();
    list_.clear();
    maxIconCount_ = 0;
    maxIconFrame_ = 0;
    ++generation_;
}

} // namespace wl
