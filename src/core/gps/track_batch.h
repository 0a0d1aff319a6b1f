#pragma once
// A file's tracks kept all or nothing, as every reader's contract asks: what a reading found joins
// the tracks only when the whole file was read, and the points it took from the replay's budget are
// given back when it was refused.
#include "gps/gps_track.h"
#include "gps/track_file_reader.h"
#include "text/result.h"

#include <functional>
#include <vector>

namespace wl {

using TrackBatchReading = std::function<Result(std::vector<GpsTrack>& found)>;

Result readTracksWhole(std::vector<GpsTrack>& tracks, TrackReading& reading, const TrackBatchReading& read);

// A track read whole: its memory trimmed and kept when it has points; a track without a name is
// named after the file (fallbackName) and its number among the file's unnamed ones (unnamed counts
// them, from 1).
void keepTrack(GpsTrack track, const QString& fallbackName, int& unnamed, std::vector<GpsTrack>& found);

} // namespace wl
