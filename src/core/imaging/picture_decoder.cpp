#include "imaging/picture_decoder.h"

#include "imaging/picture_completeness.h"

#include <QBuffer>
#include <QImageReader>

namespace wl {
namespace {

// The bytes of one picture as the readers see them. It notes when a decoder asks for bytes after the
// last one: the picture ends before its pixels do, whatever the decoder makes of it.
class WatchedBytes final : public QBuffer {
public:
    explicit WatchedBytes(const QByteArray& bytes) {
        setData(bytes);
        open(QIODevice::ReadOnly);
    }
    bool askedPastTheEnd() const { return askedPastTheEnd_; }
    void forgetAsks() { askedPastTheEnd_ = false; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 read = QBuffer::readData(data, maxSize);
        if (maxSize > 0 && read <= 0)
            askedPastTheEnd_ = true;
        return read;
    }

private:
    bool askedPastTheEnd_ = false;
};

void setAllocationLimit() {
    if (QImageReader::allocationLimit() != kPictureAllocationLimitMb)
        QImageReader::setAllocationLimit(kPictureAllocationLimitMb);
}

void prepare(QImageReader& reader) {
    setAllocationLimit();
    reader.setDecideFormatFromContent(true);
    // Rotation tags of photographs are not applied: the map and icons are drawn as stored.
    reader.setAutoTransform(false);
}

// The header of the reader's picture, read before anything is decoded.
PictureHeader headerOf(QImageReader& reader) {
    PictureHeader header;
    if (!reader.canRead())
        return header;
    header.format = reader.format();
    // Readers that cannot tell the size before decoding (MNG, ICNS) answer an invalid one.
    if (!reader.supportsOption(QImageIOHandler::Size))
        return header;
    header.size = reader.size();
    // The BMP reader gives a top-down picture's height as stored: negative.
    if (header.size.width() > 0 && header.size.height() < -1)
        header.size.setHeight(-header.size.height());
    return header;
}

qint64 pixelsOf(QSize size) {
    return qint64(size.width()) * qint64(size.height());
}

PictureProblem beyondBounds(QSize size, QSize largest, qint64 pixelsLeft) {
    if (!size.isValid() || size.isEmpty())
        return PictureProblem::Undecodable;
    if (size.width() > largest.width() || size.height() > largest.height())
        return PictureProblem::TooLarge;
    if (pixelsOf(size) > pixelsLeft)
        return PictureProblem::OverBudget;
    return PictureProblem::None;
}

// Indexed, mono and 16-bit images cannot be painted on and read awkwardly pixel by pixel.
QImage paintableImage(QImage image) {
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        return image;
    default:
        return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }
}

// The pixels of a picture whose header was read and found within bounds; null when the bytes end
// before them or the decoder fails or decodes another size.
QImage decodedPixels(const QByteArray& bytes, const PictureHeader& header, QImageReader& reader,
                     WatchedBytes& device) {
    if (pictureEndsEarly(bytes, header.format) ||
        (header.format == "tiff" && tiffAsksForMoreThanItsPixels(bytes)))
        return {};
    device.forgetAsks();
    QImage image;
    if (!reader.read(&image) || image.size() != header.size || device.askedPastTheEnd())
        return {};
    return paintableImage(std::move(image));
}

} // namespace

PictureHeader readPictureHeader(const QByteArray& bytes) {
    WatchedBytes device(bytes);
    QImageReader reader(&device);
    prepare(reader);
    return headerOf(reader);
}

BoundedPicture decodeBoundedPicture(const QByteArray& bytes, QSize largest, qint64& pixelsLeft) {
    BoundedPicture result;
    if (bytes.isEmpty())
        return result;
    WatchedBytes device(bytes);
    QImageReader reader(&device);
    prepare(reader);
    const PictureHeader header = headerOf(reader);
    if (header.format.isEmpty()) {
        result.picture = Picture(bytes, QImage());
        return result;
    }
    result.size = header.size;
    result.problem = beyondBounds(header.size, largest, pixelsLeft);
    if (result.problem != PictureProblem::None)
        return result;
    QImage image = decodedPixels(bytes, header, reader, device);
    if (image.isNull()) {
        result.problem = PictureProblem::Undecodable;
        return result;
    }
    pixelsLeft -= pixelsOf(result.size);
    result.picture = Picture(bytes, std::move(image));
    return result;
}

} // namespace wl
