// The replay document body reader on arbitrary bytes.
#include "document/document_body.h"
#include "fuzz_support.h"
#include "model/replay_state.h"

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
    static_cast<void>(wl::readDocumentBody(buffer, state));
    return 0;
}
