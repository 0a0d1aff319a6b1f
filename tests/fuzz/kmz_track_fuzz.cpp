// The KMZ track reader on arbitrary bytes: a damaged or hostile archive is refused as a value, and
// memory stays within the bounds of the archive and of the KML inside it.
#include "gps/kmz_reader.h"
#include "track_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return wl::fuzz::fuzzTrackReader(data, size, &wl::readKmzTracks);
}
