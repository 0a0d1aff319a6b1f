#pragma once
// Pictures to and from encoded bytes. A picture keeps the bytes it was decoded from so that saving
// writes them back unchanged; bytes no decoder understands are kept as well.
#include "imaging/picture.h"

#include <QSize>

class QIODevice;

namespace wl {

// Reads exactly count bytes from in and decodes them with every image format Qt reads (the format
// is told from the content). The bytes are consumed whether or not they decode. count <= 0 or a
// short read gives a null picture; bytes that do not decode give a picture with bytes and no image.
// Decoded images come in a format QPainter can paint on and read pixels from: Format_RGB32, or
// Format_ARGB32 when the file carries alpha.
Picture pictureFromBytes(QIODevice& in, qint64 count);

// Decodes bytes already in memory, with the same rules as pictureFromBytes.
Picture pictureFromEncodedBytes(const QByteArray& bytes);

// The bytes a save writes: the kept ones unchanged, or a fresh BMP encoding of a picture made from
// pixels; empty for a null picture.
QByteArray pictureSavedBytes(const Picture& picture);

// Writes the kept bytes unchanged; a picture made from pixels is encoded as BMP. True when
// something was written in full.
bool writePictureBytes(const Picture& picture, QIODevice& out);

// The number of bytes writePictureBytes would write; 0 for a null picture.
qint64 pictureSavedSize(const Picture& picture);

// Natural size in pixels; 0 x 0 without a decoded image.
QSize pictureSizeInPixels(const Picture& picture);

// The largest decoded image accepted, in megabytes: room for an 8192 x 8192 map (a 4000 x 3000 map
// needs about 46), while a hostile file claiming gigantic dimensions is refused before decoding.
constexpr int kPictureAllocationLimitMb = 256;

} // namespace wl
