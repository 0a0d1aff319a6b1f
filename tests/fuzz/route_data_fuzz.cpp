// The route data reader on arbitrary bytes: every refusal is a value, nothing is read out of bounds.
#include "fuzz_support.h"
#include "model/replay_state.h"
#include "model/route_data_reader.h"

#include <QBuffer>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    wl::fuzz::initialise(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wl::ReplayState state;
    static const bool allocated = bool(wl::allocateStore(state));
    if (!allocated)
        return 0;
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    int version = 0;
    static_cast<void>(wl::readRouteDataFile(buffer, state, &version));
    return 0;
}
