#pragma once
// The geometry of the playback bar's time strip: where a date lies on the strip, where the start, end
// and current markers stand, the activity bar of every frame, and what dragging a marker to x means.
// Pure arithmetic over the replay settings and the strip rectangle, so the bar only paints it.
#include "model/records.h"

#include <cstdint>
#include <vector>

namespace wl {

// The strip's rectangle in bar coordinates, with the edges the bar's rules use: right and bottom are
// exclusive (R = left + width, B = top + height) and the middle line is T + H / 2.
struct StripArea {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    int middle() const { return top + height() / 2; }
};

// S: the whole seconds from dataFirstTime to dataLastTime (halves away from zero).
int64_t stripSpanSeconds(const ReplaySettings& s);

// stripX of a date: L + trunc(k x s(date)) with k = width / S in single precision. Painting passes
// W - 1 as width, placeMarkers passes W. A span of 0 seconds puts every date at L.
int stripX(const ReplaySettings& s, const StripArea& strip, double date, int width);

// placeMarkers: the start and end marker positions (xs, xe); the whole strip without data.
struct MarkerPlaces {
    int start = 0;
    int end = 0;
};
MarkerPlaces placeMarkers(const ReplaySettings& s, const StripArea& strip, bool loaded);

// The current marker: xs + trunc(shownFrame x (xe - xs) / totalFrames), the ratio in single precision.
int currentMarkerX(int xs, int xe, int shownFrame, int totalFrames);

// drawActivityBars, in strip coordinates: for every frame the x of its 1-pixel bar and the half height
// it reaches above and below the strip's half line.
struct ActivityBar {
    int x = 0;
    int halfHeight = 0;
};
// iconCounts: icons per frame (totalFrames of them); startCentre and endCentre: the marker centres in
// bar coordinates when the image is drawn.
std::vector<ActivityBar> activityBars(const std::vector<int>& iconCounts, int maxIconCount,
                                      const StripArea& strip, int startCentre, int endCentre);

// Dragging the start marker to bar x: the marker stays at least 220 pixels left of the end marker's
// centre. Returns the marker's new offset t from L; replayStart becomes dataFirstTime +
// trunc(S / W x t) seconds (markerDate).
int draggedStartOffset(const StripArea& strip, int x, int endCentre);
int draggedEndOffset(const StripArea& strip, int x, int startCentre);
double markerDate(const ReplaySettings& s, const StripArea& strip, int offset);

// The three dates above the strip: the first, the middle (first + trunc(S / 2) seconds) and the last
// date of the data.
struct StripDates {
    double first = 0.0;
    double middle = 0.0;
    double last = 0.0;
};
StripDates stripDates(const ReplaySettings& s);

// Dragging the current marker to bar x between the marker centres cs and ce: the frame shown.
int frameAtCurrentMarker(int x, int cs, int ce, int totalFrames);

} // namespace wl
