// The checks that tell a cut picture from its bytes alone (BMP rows, PNG chunks, JPEG segments, GIF
// blocks) over any bytes, whatever the lengths and offsets in them say.
#include "fuzz_support.h"
#include "imaging/picture_completeness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = wl::fuzz::inputBytes(data, size);
    const int cut = int(wl::bmpEndsEarly(bytes)) + int(wl::pngEndsEarly(bytes)) +
                    int(wl::jpegEndsEarly(bytes)) + int(wl::gifEndsEarly(bytes));
    static_cast<void>(cut);
    return 0;
}
