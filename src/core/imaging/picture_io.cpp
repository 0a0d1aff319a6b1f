/*
 * Turns encoded bytes into pictures and back, keeping the original bytes beside the decoded image
 * so that a save can return them as they came. Reading collects the bytes, then passes them to the
 * bounded decoder with the document's pixel budget, a single atomic value shared by the whole
 * process.
 */
#include "imaging/picture_io.h"

#include <QBuffer>
#include <QIODevice>
#include <QImageWriter>

#include <atomic>

namespace wl {
namespace {

std::atomic<qint64>& budget() {
    // 256 << 20 is 268,435,456 pixels, room for four pictures of 8192 x 8192.
    static std::atomic<qint64> pixels{qint64(256) << 20};
    return pixels;
}

QByteArray bmpEncoding(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    QImageWriter writer(&buffer, "bmp");
    if (!writer.write(image))
        return {};
    return bytes;
}

} // namespace

QByteArray pictureSavedBytes(const Picture& picture) {
    if (!picture.bytes().isEmpty())
        return picture.bytes();
    if (picture.hasImage())
        return bmpEncoding(picture.image());
    return {};
}

Picture pictureFromEncodedBytes(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return {};
    // A local copy: what the decoder takes from it is dropped on return, so each call starts with
    // the full budget.
    qint64 pixelsLeft = documentPicturePixelBudget();
    const BoundedPicture read =
        decodeBoundedPicture(bytes, QSize(kLargestPictureSide, kLargestPictureSide), pixelsLeft);
    // The reason for a refusal is not kept; the picture just has bytes and no image.
    return Picture(bytes, read.picture.image());
}

qint64 documentPicturePixelBudget() {
    return budget().load();
}

qint64 setDocumentPicturePixelBudget(qint64 pixels) {
    return budget().exchange(pixels);
}

Picture pictureFromBytes(QIODevice& in, qint64 count) {
    if (count <= 0)
        return {};
    QByteArray bytes;
    // The count comes from a file: grow with the data actually there instead of trusting it.
    constexpr qint64 kChunk = 1 << 20;
    while (bytes.size() < count) {
        const qint64 want = std::min(kChunk, count - bytes.size());
        const QByteArray part = in.read(want);
        if (part.isEmpty())
            break;
        bytes.append(part);
        // A short part alone does not end the loop, since a device may deliver less than asked
        // before its end.
        if (part.size() < want && in.atEnd())
            break;
    }
    if (bytes.size() != count)
        return {};
    return pictureFromEncodedBytes(bytes);
}

bool writePictureBytes(const Picture& picture, QIODevice& out) {
    const QByteArray bytes = pictureSavedBytes(picture);
    if (bytes.isEmpty())
        return false;
    return out.write(bytes) == bytes.size();
}

qint64 pictureSavedSize(const Picture& picture) {
    // Only a picture without kept bytes costs a BMP encoding here, and writing it encodes it
    // again.
    if (!picture.bytes().isEmpty())
        return picture.bytes().size();
    return pictureSavedBytes(picture).size();
}

QSize pictureSizeInPixels(const Picture& picture) {
    return picture.hasImage() ? picture.image().size() : QSize(0, 0);
}

} // namespace wl
