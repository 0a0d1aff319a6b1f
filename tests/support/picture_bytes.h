#pragma once
// Encoded pictures for tests: any image in a format the library writes, an image whose every pixel
// differs from its neighbours, and an MNG whose header declares an enormous frame.
#include <QByteArray>
#include <QImage>

namespace wl::test {

// w x h pixels, each of its own colour (opaque).
QImage gradientImage(int w, int h);

// image encoded as format ("bmp", "png", "jpeg" ...); progressive JPEG when asked.
QByteArray encodedPicture(const QImage& image, const char* format, bool progressive = false);

// 121 bytes: the MNG signature, an MHDR declaring a side x side frame, one 1 x 1 PNG and MEND. The
// MNG reader allocates the whole frame while decoding; its header tells the size to no one.
QByteArray hostileMng(int side);

} // namespace wl::test
