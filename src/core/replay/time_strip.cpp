/*
 * Converts between dates, strip pixels and frames by straight proportion. stripX and placeMarkers
 * go from dates to pixels; the dragged offsets go through markerDate back to dates, and
 * frameAtCurrentMarker turns a pixel into a frame. Ratios are single precision and results are
 * truncated, so a round trip may lose a little.
 */
#include "replay/time_strip.h"

#include "list/ole_date.h"

#include <algorithm>
#include <cmath>

namespace wl {
namespace {

// The markers keep at least this many pixels between them.
constexpr int kMarkerGap = 220;

int truncToInt(float v) {
    // A float outside int's range must not be cast, so infinities and NaN become 0 and large
    // values are limited first.
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(std::clamp(v, -2.0e9f, 2.0e9f));
}

} // namespace

int64_t stripSpanSeconds(const ReplaySettings& s) {
    return wholeSeconds(s.dataLastTime.date - s.dataFirstTime.date);
}

int stripX(const ReplaySettings& s, const StripArea& strip, double date, int width) {
    const int64_t span = stripSpanSeconds(s);
    if (span == 0)
        return strip.left;
    // With width 512 and a span of 1024 seconds k is 0.5, so a date 301 seconds after the first
    // lies 150 pixels from the left.
    const float k = static_cast<float>(width) / static_cast<float>(span);
    const int64_t seconds = wholeSeconds(date - s.dataFirstTime.date);
    return strip.left + truncToInt(k * static_cast<float>(seconds));
}

MarkerPlaces placeMarkers(const ReplaySettings& s, const StripArea& strip, bool loaded) {
    if (!loaded)
        return {strip.left, strip.right};
    return {stripX(s, strip, s.replayStart.date, strip.width()),
            stripX(s, strip, s.replayEnd.date, strip.width())};
}

int currentMarkerX(int xs, int xe, int shownFrame, int totalFrames) {
    if (totalFrames <= 0)
        return xs;
    const float ratio = static_cast<float>(xe - xs) / static_cast<float>(totalFrames);
    return xs + truncToInt(static_cast<float>(shownFrame) * ratio);
}

std::vector<ActivityBar> activityBars(const std::vector<int>& iconCounts, int maxIconCount,
                                      const StripArea& strip, int startCentre, int endCentre) {
    const int h = strip.height();
    const int half = h / 2;
    // Pixels per icon, from 1 to 5. For a strip 40 high half is 20: a maximum of 3 icons gives 6,
    // limited to 5, and a maximum of 30 gives 0, raised to 1. The cap of 16 then keeps the tallest
    // bars inside the strip.
    const int scale = maxIconCount > 0 ? std::clamp(half / maxIconCount, 1, 5) : 1;
    const int cap = 8 * h / 20;
    const int a = startCentre - strip.left;
    const int total = static_cast<int>(iconCounts.size());
    const float step =
        total > 0 ? static_cast<float>(endCentre - startCentre) / static_cast<float>(total) : 0.0f;
    std::vector<ActivityBar> bars;
    bars.reserve(iconCounts.size());
    for (int i = 0; i < total; ++i) {
        const int reach = std::min(iconCounts[static_cast<std::size_t>(i)] * scale, cap);
        // Each x is computed from the index, not summed up, so rounding errors do not build up
        // along the strip.
        bars.push_back({a + truncToInt(static_cast<float>(i) * step), reach});
    }
    return bars;
}

int draggedStartOffset(const StripArea& strip, int x, int endCentre) {
    int t = std::max(x - strip.left, 0);
    // With left 10 and the end centre at 500 the offset is at most 270. If the limits conflict,
    // the gap wins over the strip's left edge.
    return std::min(t, endCentre - strip.left - kMarkerGap); // the upper limit is applied last
}

int draggedEndOffset(const StripArea& strip, int x, int startCentre) {
    int t = std::max(x - strip.left, startCentre - strip.left + kMarkerGap);
    // Here the strip's right edge wins over the gap.
    return std::min(t, strip.width()); // the upper limit is applied last
}

double markerDate(const ReplaySettings& s, const StripArea& strip, int offset) {
    // Seconds per pixel; a strip without width gives the first date for every offset.
    const float f = strip.width() > 0
                        ? static_cast<float>(stripSpanSeconds(s)) / static_cast<float>(strip.width())
                        : 0.0f;
    return addSeconds(s.dataFirstTime.date, static_cast<int64_t>(f * static_cast<float>(offset)));
}

StripDates stripDates(const ReplaySettings& s) {
    return {s.dataFirstTime.date, addSeconds(s.dataFirstTime.date, stripSpanSeconds(s) / 2),
            s.dataLastTime.date};
}

int frameAtCurrentMarker(int x, int cs, int ce, int totalFrames) {
    if (ce <= cs || totalFrames <= 0)
        return 0;
    const int p = std::clamp(x, cs, ce);
    const float ratio = static_cast<float>(totalFrames) / static_cast<float>(ce - cs);
    // The right end would give totalFrames itself, one past the last frame. With cs 100, ce 300
    // and 400 frames, x 300 gives 400, limited to 399.
    return std::clamp(truncToInt(ratio * static_cast<float>(p - cs)), 0, totalFrames - 1);
}

} // namespace wl
