// The whole import of a time-series container from raw bytes: cabinet checks, extraction into the
// working folder, the route data reader, and the removal of what was extracted.
#include "fuzz_support.h"
#include "model/container_import.h"
#include "model/replay_state.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    wl::fuzz::initialise(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wl::ReplayState state;
    static const bool allocated = bool(wl::allocateStore(state));
    if (!allocated)
        return 0;
    const QString path = wl::fuzz::writeScratchFile(
        QStringLiteral("input.txa"), QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    static_cast<void>(wl::importTimeSeriesFile(path, state));
    return 0;
}
