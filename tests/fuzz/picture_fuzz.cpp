// Picture decoding with every format the image library reads, as pictures in files are decoded.
#include "fuzz_support.h"
#include "imaging/picture_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const wl::Picture picture = wl::pictureFromEncodedBytes(wl::fuzz::inputBytes(data, size));
    static_cast<void>(wl::pictureSizeInPixels(picture));
    return 0;
}
