#pragma once
// Whether the bytes of a picture end before the pixels their header describes. Some decoders give a
// whole picture for a cut file (a BMP's missing rows left as they were in memory, a JPEG's missing
// scan painted grey, a PNG read without its end, a GIF's first frame of a cut animation): these checks look
// at the bytes only, never decode, and stay within the bytes whatever the file's sizes and offsets say.
#include <QByteArray>

namespace wl {

// A BMP of uncompressed or bit-field rows (the forms whose length the header gives) is cut when its
// rows, from the pixel-data offset (never before the end of the headers), do not all fit in the bytes.
// Run-length and other encodings, and headers no BMP reader takes, are not judged here (false); bytes
// too short for the headers are cut.
bool bmpEndsEarly(const QByteArray& bytes);

// A PNG is cut unless its chunks, walked by their lengths from byte 8, reach an IEND chunk whole.
bool pngEndsEarly(const QByteArray& bytes);

// A JPEG is cut unless its marker segments, walked by their lengths from byte 2, reach a scan (SOS)
// and an end-of-image marker follows it. Segments that hold other pictures (an EXIF thumbnail) are
// skipped whole, so their markers never count.
bool jpegEndsEarly(const QByteArray& bytes);

// A GIF is cut unless its blocks (extensions and images with their sub-blocks), walked from the end
// of its colour table, reach the trailer: a cut later frame of an animation counts too.
bool gifEndsEarly(const QByteArray& bytes);

// A TIFF whose first directory gives more samples per pixel than any picture has (more than 8), or
// more bits per sample (more than 32): its decoder would make room for every such sample of every
// row, hundreds of megabytes for a picture its header says is small. The directory is walked within
// the bytes only; a directory that cannot be read is not judged here (false).
bool tiffAsksForMoreThanItsPixels(const QByteArray& bytes);

// The check for format as the image reader names it ("bmp", "png", "jpeg", "gif"); false for other
// formats, whose decoders fail on cut bytes or ask for bytes past the end.
bool pictureEndsEarly(const QByteArray& bytes, const QByteArray& format);

} // namespace wl
