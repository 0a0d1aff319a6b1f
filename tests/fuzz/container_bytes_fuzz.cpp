// The whole import of a time-series container from raw bytes: cabinet checks, extraction into the
// working folder, the route data reader, and the removal of what was extracted.
#include "fuzz_support.h"
#include "model/container_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wl::ReplayState* state = wl::fuzz::sharedState();
    if (!state)
        return 0;
    const QString path =
        wl::fuzz::writeScratchFile(QStringLiteral("input.txa"), wl::fuzz::inputBytes(data, size));
    static_cast<void>(wl::importTimeSeriesFile(path, *state));
    return 0;
}
