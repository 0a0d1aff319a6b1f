#pragma once
// The one place where pictures that come from outside (icons, slip pictures, maps, image files the
// user chooses) are decoded. A picture is sized from its header before any pixel is decoded, refused
// when its header announces no size or more than the caller allows, and refused when its bytes end
// before its pixels do: a small file can stand for an enormous picture, and some decoders give a
// whole picture for a cut file.
#include "imaging/picture.h"

#include <QByteArray>
#include <QSize>

namespace wl {

// Why a picture was not decoded.
enum class PictureProblem {
    None,
    TooLarge,    // wider or taller than it may be
    OverBudget,  // more pixels than the document has left
    Undecodable, // a reader took it but it announces no size, ends before its pixels do, or its
                 // pixels could not be decoded
    FileNotRead, // a file that could not be opened or read
};

// A picture decoded with bounds: the picture, its size in pixels when its header gave one, and why it
// was not decoded.
struct BoundedPicture {
    Picture picture;
    QSize size;
    PictureProblem problem = PictureProblem::None;
};

// What a picture's header says without decoding it: the reader's format (empty when no reader
// recognises the bytes) and the size (invalid when the header announces none or cannot be read).
struct PictureHeader {
    QByteArray format;
    QSize size;
};
PictureHeader readPictureHeader(const QByteArray& bytes);

// Decodes bytes with every image format the library reads (told from the content; rotation tags are
// not applied). Its size is read from the header first: no size, one wider or taller than largest, or
// more pixels than pixelsLeft, and nothing is decoded (problem says which; the picture is null). Then
// bytes that end before the pixels (pictureEndsEarly, or a decoder asking for more than there is), a
// decoder that fails or gives another size than announced: Undecodable. A decoded picture takes its
// pixels from pixelsLeft and comes in a format QPainter can paint on and read pixels from:
// Format_RGB32, or Format_ARGB32 when the file carries alpha. Bytes that no reader recognises give a
// picture that keeps the bytes and has no image (problem None): they are written back unchanged.
BoundedPicture decodeBoundedPicture(const QByteArray& bytes, QSize largest, qint64& pixelsLeft);

// The largest decoded image any reader may allocate, in megabytes, set before every decode: room for
// an 8192 x 8192 picture (a 4000 x 3000 map needs about 46).
constexpr int kPictureAllocationLimitMb = 256;

} // namespace wl
