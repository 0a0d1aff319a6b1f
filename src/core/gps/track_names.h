#pragma once
// Tracks of one replay that would carry the same layer name told apart, so that the layer list and
// the labels can name each: the name of the file a track came from before its name
// ("ride-1: Morning Ride") where the files differ, then a number after it ("Morning Ride (2)") where
// names still collide. Names are compared as the layer stores them (layerNameBytes: CP932, 100
// bytes), and what is added always fits in those bytes.
#include "gps/gps_track.h"

#include <QStringList>
#include <vector>

namespace wl {

// fileNames[i] is the name (without folder and extension) of the file tracks[i] came from. A name
// shared by tracks from different files gets the file's name in front, in each of them; the second
// and later of the names that still collide (the same file, or files of the same name) get " (N)",
// the smallest N from 2 that no other track is named, the name before it cut at a character to make
// room. Names that no other track carries stay as they are.
void distinguishTrackNames(std::vector<GpsTrack>& tracks, const QStringList& fileNames);

} // namespace wl
