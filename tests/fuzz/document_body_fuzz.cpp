// The replay document body reader on arbitrary bytes.
#include "document/document_body.h"
#include "fuzz_support.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wl::ReplayState* state = wl::fuzz::sharedState();
    if (!state)
        return 0;
    QByteArray bytes = wl::fuzz::inputBytes(data, size);
    // QBuffer only points at the array, so bytes has to outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The result is dropped, since a refused body is as good an outcome here as one that was read.
    static_cast<void>(wl::readDocumentBody(buffer, *state));
    return 0;
}
