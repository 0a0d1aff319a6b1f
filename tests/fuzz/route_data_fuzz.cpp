// The route data reader on arbitrary bytes: every refusal is a value, nothing is read out of bounds.
#include "fuzz_support.h"
#include "model/route_data_reader.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wl::ReplayState* state = wl::fuzz::sharedState();
    if (!state)
        return 0;
    QByteArray bytes = wl::fuzz::inputBytes(data, size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    int version = 0;
    static_cast<void>(wl::readRouteDataFile(buffer, *state, &version));
    return 0;
}
