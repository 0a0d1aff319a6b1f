// The whole import of a sound cabinet around arbitrary route data: the bytes reach the reader
// through the cabinet layer instead of stopping at its checks.
#include "fuzz_support.h"
#include "model/cabinet_worker.h"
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
    const QString inner = wl::fuzz::writeScratchFile(
        QStringLiteral("route.dat"), QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QString folder = wl::fuzz::scratchFolder() + QLatin1Char('/');
    const QString name = QStringLiteral("input.txa");
    if (!wl::createCabinet(inner, folder, name))
        return 0;
    static_cast<void>(wl::importTimeSeriesFile(folder + name, state));
    return 0;
}
