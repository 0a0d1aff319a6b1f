// Picture decoding with every format the image library reads, as pictures in files are decoded:
// sized first, within a slip picture's bounds and the document's budget.
#include "fuzz_support.h"
#include "imaging/picture_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qint64 pixelsLeft = wl::documentPicturePixelBudget();
    const wl::BoundedPicture read =
        wl::decodeBoundedPicture(wl::fuzz::inputBytes(data, size),
                                 QSize(wl::kLargestPictureSide, wl::kLargestPictureSide), pixelsLeft);
    static_cast<void>(wl::pictureSizeInPixels(read.picture));
    return 0;
}
