#pragma once
// The KMZ reader: a zip archive holding a KML, the root doc.kml or else the first .kml entry, read
// by the KML reader as a stream inflated a piece at a time. The archive is read through the device
// itself (zip keeps its directory at the end, so the device must be able to seek: a file or bytes
// in memory). Bounded against hostile archives: the entries it may list, the bytes the KML may take
// unpacked and the ratio it may be packed at, as the directory claims them: a zip bomb is refused
// before a byte is unpacked, and an entry is never unpacked past its claimed size (one that claims
// less than it holds fails its checksum). Entry names are only compared, never used as paths.
#include "gps/track_file_reader.h"

namespace wl {

constexpr int kMaxKmzEntries = 10000;
constexpr qint64 kMaxKmzKmlBytes = qint64(256) << 20;
// KML packs about 6 to 30 times; a bomb packs a thousand times. Small entries are not held to it.
constexpr int kMaxKmzRatio = 100;
constexpr qint64 kKmzRatioFloorBytes = qint64(1) << 20;

// Tracks, names and refusals as readKmlTracks' (a refusal of the KML names its entry); an archive
// without a KML, damaged, or past the bounds is refused with msg::kWrongFileFormat saying why.
Result readKmzTracks(QIODevice& device, const QString& fallbackName, std::vector<GpsTrack>& tracks,
                     TrackReading& reading);

} // namespace wl
