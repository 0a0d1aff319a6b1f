#pragma once
// The TCX reader (the training files of sports watches and bike computers): one track per activity,
// its laps and their tracks joined in order, and one per course. Trackpoints without a position
// (heart rate only, while the receiver had no fix) are left out; times are UTC instants as the
// format writes them (a time without a zone is taken as UTC).
#include "gps/track_file_reader.h"

namespace wl {

// A course is named by its Name. An activity has no name in the format: it is named by its sport
// and its Id (the start time as the device wrote it, e.g. "Biking 2012-04-12T12:53:58Z"), which is
// how people find it among the activities of a history. Without either it is named after the file
// (fallbackName) and its number among the file's unnamed tracks, from 1. Refusals as readGpxTracks'.
Result readTcxTracks(QIODevice& device, const QString& fallbackName, std::vector<GpsTrack>& tracks,
                     TrackReading& reading);

} // namespace wl
