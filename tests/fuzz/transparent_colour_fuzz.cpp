// The transparent-colour readers over any bytes: a BMP's first see-through pixel and a PNG's tRNS or
// bKGD colour, whatever the offsets, lengths and counts in the file say.
#include "fuzz_support.h"
#include "imaging/transparent_colour.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = wl::fuzz::inputBytes(data, size);
    const wl::TransparentColourRead bmp = wl::bmpTransparentColourOf(bytes);
    const wl::TransparentColourRead png = wl::pngTransparentColourOf(bytes);
    static_cast<void>(bmp.colour + png.colour);
    return 0;
}
