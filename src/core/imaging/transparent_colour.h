#pragma once
// The transparent colour an image file names for itself: the first see-through pixel of a 32-bit BMP,
// or the colour a PNG's tRNS or bKGD chunk gives. Both readers look at the bytes only, never decode
// the image, and stay within the bytes read whatever the file's offsets and lengths say.
#include "model/records.h"
#include "text/result.h"

#include <QByteArray>
#include <QString>

namespace wl {

struct TransparentColourRead {
    bool found = false;
    Colour colour = kNoColour; // 0x00BBGGRR
    // Why the file could not be read (msg::kBitmapInfoFailed and its detail for a BMP); success when
    // it could, whether or not it named a colour.
    Result problem;
};

// findBmpTransparentColor over the bytes of a file: only a 32-bit image ("BM", bit count 32 at byte
// 28) is searched, from the pixel-data offset (byte 10) over the image-size field (byte 34) / 4
// pixels, cut at the end of the bytes; the first pixel whose fourth byte is 0 or 237 gives its colour.
// Any other bit count, an image size of 0 or no such pixel: not found, no problem. Bytes that do not
// start with "BM": msg::kBitmapInfoFailed with "形式判別エラー".
TransparentColourRead bmpTransparentColourOf(const QByteArray& bytes);
// The same over a file; one that cannot be opened or read whole is msg::kBitmapInfoFailed with the
// reason as detail.
TransparentColourRead findBmpTransparentColor(const QString& path);

// readPngTransparentColor over the bytes of a file. They must start with the PNG signature and hold an
// "IHDR"; each tag is the first place its four letters occur from byte 8 on (the chunks are not
// walked). By colour type: grey with alpha (4) and RGBA (6): the first "bKGD", white without one;
// palette (3): the palette entry of the first "tRNS" entry that is not opaque, none when all are;
// grey (0) and RGB (2): the first "tRNS" value, none without one. Sample values deeper than 8 bits
// give their top 8 bits, shallower grey is scaled to 0..255, so the colour is the one the image shows.
// For 16-bit "tRNS" and "bKGD" samples alike this is the high byte, not the low one a byte-wise
// reading of the sample would take: the low byte of a 16-bit sample is its least significant part, and
// taking it would key out an unrelated colour.
// Found is true once the colour type was read (the colour may still be none); false for anything that
// is not such a PNG or whose chunks reach past the end. Never a problem to show: the reader is silent.
TransparentColourRead pngTransparentColourOf(const QByteArray& bytes);
TransparentColourRead readPngTransparentColor(const QString& path);

} // namespace wl
