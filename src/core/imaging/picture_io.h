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

// Why a picture from a file was not decoded.
enum class PictureProblem {
    None,
    TooLarge,    // wider or taller than it may be
    OverBudget,  // more pixels than the document has left
    Undecodable, // its format and size were read but its pixels could not be
};

// A picture decoded with bounds: the picture, its size in pixels when it could be read, and why it
// was not decoded.
struct BoundedPicture {
    Picture picture;
    QSize size;
    PictureProblem problem = PictureProblem::None;
};

// Decodes bytes as pictureFromEncodedBytes does, after reading the picture's size from its header:
// one wider or taller than largest, or with more pixels than pixelsLeft, is not decoded, and neither
// is one whose pixels cannot be decoded (problem says which; the picture is null). A decoded picture
// takes its pixels from pixelsLeft. Bytes that no decoder recognises give, as before, a picture with
// bytes and no image. A format that cannot tell its size before decoding is held to the same bounds
// once decoded.
BoundedPicture decodeBoundedPicture(const QByteArray& bytes, QSize largest, qint64& pixelsLeft);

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

// The largest decoded image accepted, in megabytes: room for an 8192 x 8192 map (a 4000 x 3000 map
// needs about 46), while a hostile file claiming gigantic dimensions is refused before decoding.
constexpr int kPictureAllocationLimitMb = 256;

// The widest and tallest picture decoded for a slip: the largest square within that limit.
constexpr int kLargestPictureSide = 8192;

} // namespace wl
