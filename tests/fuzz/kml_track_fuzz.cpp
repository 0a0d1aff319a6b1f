// The KML track reader on arbitrary bytes: every refusal is a value, and memory stays within the
// reader's bounds (nesting, one token's bytes, one list of coordinates, the points kept).
#include "gps/kml_reader.h"
#include "track_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return wl::fuzz::fuzzTrackReader(data, size, &wl::readKmlTracks);
}
