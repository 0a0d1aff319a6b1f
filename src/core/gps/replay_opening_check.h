#pragma once
// Whether the program can open a replay made from tracks, asked before anything is written: the
// route data read back as the import reads it (its records and pictures within the import's limits),
// its map image prepared and its frames built as opening builds them. A refusal keeps the message
// the program would give on opening, with a first detail line saying what is wrong with the tracks.
#include "gps/track_replay.h"
#include "text/result.h"

namespace wl {

Result checkReplayOpens(const TrackReplay& replay, double stayMetres);

} // namespace wl
