// The IGC reader on arbitrary bytes: every refusal is a value, and no line is held beyond its bound.
#include "gps/igc_reader.h"
#include "track_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return wl::fuzz::fuzzTrackReader(data, size, &wl::readIgcTrack);
}
