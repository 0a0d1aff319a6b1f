/*
 * Turns encoded bytes into pictures and back, keeping the original bytes beside the decoded
 * pixels. Stream input is gathered by pictureFromBytes and handed to pictureFromEncodedBytes,
 * which decodes without size bounds of its own; decodeBoundedPicture is the separate route that
 * checks dimensions and a pixel allowance. Saving prefers the kept bytes and encodes a BMP when
 * there are none. The process-wide state is Qt's allocation limit, raised before a decode, and the
 * document budget, an atomic that decodeBoundedPicture does not read: its caller passes the
 * remaining pixels in.
 */
#include "imaging/picture_io.h"

#include <QBuffer>
#include <QIODevice>
#include <QImageReader>
#include <QImageWriter>

#include <atomic>

namespace wl {
namespace {

// Qt refuses images over 128 MB by default; large maps need more. Raised once per process.
void raiseAllocationLimit() {
    // Initialising a local static runs the lambda once, even with several threads arriving
    // together. A limit already above 256 MB is left alone.
    static const bool raised = [] {
        if (QImageReader::allocationLimit() < kPictureAllocationLimitMb)
            QImageReader::setAllocationLimit(kPictureAllocationLimitMb);
        return true;
    }();
    (void)raised;
}

// Indexed, mono and 16-bit images cannot be painted on and read awkwardly pixel by pixel.
QImage paintableImage(QImage image) {
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        return image;
    default:
        // An indexed image with a transparent palette entry becomes ARGB32, one without becomes
        // RGB32. Premultiplied formats are converted here too, so pixel readers get plain colour
        // values.
        return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }
}

QImage decode(const QByteArray& bytes) {
    raiseAllocationLimit();
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // Rotation tags of photographs are not applied: the map and icons are drawn as stored.
    reader.setAutoTransform(false);
    QImage image;
    if (!reader.read(&image))
        return {};
    return paintableImage(std::move(image));
}

// 256 << 20 is 268,435,456 pixels, enough for four pictures of 8192 x 8192. Keeping the static
// inside a function gives the getter and the setter the same object.
std::atomic<qint64>& budget() {
    static std::atomic<qint64> pixels{qint64(256) << 20};
    return pixels;
}

qint64 pixelsOf(QSize size) {
    // Each side is widened before multiplying: 65536 x 65536 would overflow an int.
    return qint64(size.width()) * qint64(size.height());
}

// The sides are tested before the pixel count, so a picture that breaks both rules reports
// TooLarge. Values equal to a limit pass: with 100 pixels left, a 10 x 10 picture is accepted.
PictureProblem beyondBounds(QSize size, QSize largest, qint64 pixelsLeft) {
    if (size.width() > largest.width() || size.height() > largest.height())
        return PictureProblem::TooLarge;
    if (pixelsOf(size) > pixelsLeft)
        return PictureProblem::OverBudget;
    return PictureProblem::None;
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
    // Kept bytes win even when they did not decode, so an unreadable picture still survives a load
    // and save.
    if (!picture.bytes().isEmpty())
        return picture.bytes();
    if (picture.hasImage())
        return bmpEncoding(picture.image());
    return {};
}

Picture pictureFromEncodedBytes(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return {};
    return Picture(bytes, decode(bytes));
}

BoundedPicture decodeBoundedPicture(const QByteArray& bytes, QSize largest, qint64& pixelsLeft) {
    BoundedPicture result;
    if (bytes.isEmpty())
        return result;
    raiseAllocationLimit();
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return result;
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    // Unrecognised content is not a problem here: the bytes are kept and problem stays None.
    // Content that is recognised but fails later returns a null picture without its bytes.
    if (!reader.canRead()) {
        result.picture = Picture(bytes, QImage());
        return result;
    }
    // Sized before decoding: a small file can stand for an enormous picture.
    result.size = reader.size();
    if (result.size.isValid()) {
        result.problem = beyondBounds(result.size, largest, pixelsLeft);
        if (result.problem != PictureProblem::None)
            return result;
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        result.problem = PictureProblem::Undecodable;
        return result;
    }
    // The bounds are applied again when the header gave no size or the decoded image differs from
    // it, so the amount charged below is that of the real image.
    if (!result.size.isValid() || image.size() != result.size) {
        result.size = image.size();
        result.problem = beyondBounds(result.size, largest, pixelsLeft);
        if (result.problem != PictureProblem::None)
            return result;
    }
    // The conversion may need a second buffer and gives a null image if that cannot be allocated,
    // hence the test that follows.
    image = paintableImage(std::move(image));
    if (image.isNull()) {
        result.problem = PictureProblem::Undecodable;
        return result;
    }
    // Charged last, so a refused or failed picture costs nothing. The earlier check keeps the
    // subtraction from going below zero.
    pixelsLeft -= pixelsOf(result.size);
    result.picture = Picture(bytes, std::move(image));
    return result;
}

qint64 documentPicturePixelBudget() {
    return budget().load();
}

qint64 setDocumentPicturePixelBudget(qint64 pixels) {
    // The swap is a single atomic step, and the returned value lets a caller put the old budget
    // back.
    return budget().exchange(pixels);
}

Picture pictureFromBytes(QIODevice& in, qint64 count) {
    if (count <= 0)
        return {};
    QByteArray bytes;
    // The count comes from a file: grow with the data actually there instead of trusting it.
    constexpr qint64 kChunk = 1 << 20;
    while (bytes.size() < count) {
        // A count of 2.5 MiB is read as 1, 1 and 0.5 MiB. The last request is cut to the remainder
        // so that data following the picture stays in the stream.
        const qint64 want = std::min(kChunk, count - bytes.size());
        const QByteArray part = in.read(want);
        if (part.isEmpty())
            break;
        bytes.append(part);
        // A short part ends the loop only at the end of the device; otherwise the next pass asks
        // for the rest.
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
    // A partial write and the -1 of a failed one both differ from the size and give false.
    return out.write(bytes) == bytes.size();
}

qint64 pictureSavedSize(const Picture& picture) {
    if (!picture.bytes().isEmpty())
        return picture.bytes().size();
    // A picture without kept bytes is encoded in full just to be measured, so asking for the size
    // and then writing encodes it twice.
    return pictureSavedBytes(picture).size();
}

QSize pictureSizeInPixels(const Picture& picture) {
    return picture.hasImage() ? picture.image().size() : QSize(0, 0);
}

} // namespace wl
