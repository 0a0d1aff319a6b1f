#pragma once
// Pictures to and from encoded bytes. A picture keeps the bytes it was decoded from so that saving
// writes them back unchanged; bytes no decoder understands are kept as well.
#include "imaging/picture.h"
#include "imaging/picture_decoder.h"

#include <QSize>

class QIODevice;

namespace wl {

// Reads exactly count bytes from in and decodes them (decodeBoundedPicture) within the bounds of the
// largest picture and the whole document budget. The bytes are consumed whether or not they decode.
// count <= 0 or a short read gives a null picture; bytes that do not decode, or are refused, give a
// picture with bytes and no image.
Picture pictureFromBytes(QIODevice& in, qint64 count);

// Decodes bytes already in memory, with the same rules as pictureFromBytes.
Picture pictureFromEncodedBytes(const QByteArray& bytes);

// The pixels every picture of one document may have together, decoded (256 M pixels unless set).
qint64 documentPicturePixelBudget();
// Sets that budget (runs with less memory, such as the fuzz targets, set a lower one); returns the
// previous value.
qint64 setDocumentPicturePixelBudget(qint64 pixels);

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

// The widest and tallest picture decoded for a slip: the largest square within that limit.
constexpr int kLargestPictureSide = 8192;

} // namespace wl
