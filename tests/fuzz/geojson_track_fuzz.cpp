// The GeoJSON track reader on arbitrary bytes: every refusal is a value, and memory stays within the
// size a file may take and the points kept.
#include "gps/geojson_reader.h"
#include "track_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return wl::fuzz::fuzzTrackReader(data, size, &wl::readGeoJsonTracks);
}
