/*
 * Makes pictures in memory: encodedPicture goes through Qt's writer, while hostileMng assembles
 * its chunks by hand with pngChunk and bigEndian, because the frame size it declares has no pixels
 * behind it.
 */
#include "support/picture_bytes.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>
#include <zlib.h>

namespace wl::test {
namespace {

QByteArray bigEndian(quint32 value) {
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray pngChunk(const char* type, const QByteArray& data) {
    // The checksum covers the type and the data but not the length in front. An empty chunk takes
    // 4 + 4 + 0 + 4 = 12 bytes.
    const QByteArray typed = QByteArray(type, 4) + data;
    const auto crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size())));
    return bigEndian(quint32(data.size())) + typed + bigEndian(crc);
}

} // namespace

QImage gradientImage(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    // For example, pixel (1, 2) gets red 1 * 7 + 2 * 3 = 13, green 1 * 2 = 2 and blue 2 * 5 + 17 =
    // 27.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x * y) % 256, (y * 5 + 17) % 256));
    return image;
}

QByteArray encodedPicture(const QImage& image, const char* format, bool progressive) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

QByteArray hostileMng(int side) {
    const QByteArray header = bigEndian(quint32(side)) + bigEndian(quint32(side)) + bigEndian(1) +
                              bigEndian(0) + bigEndian(0) + bigEndian(0) + bigEndian(0);
    // A 1 x 1 RGB picture of 8 bits a sample, its one row unfiltered.
    const QByteArray pngHeader = bigEndian(1) + bigEndian(1) + QByteArray::fromHex("0802000000");
    QByteArray row = QByteArray::fromHex("00000000");
    QByteArray packed(64, '\0');
    // On the call this is the room in packed, on return the bytes used; without the resize below,
    // the chunk would carry trailing zeros.
    uLongf packedSize = uLongf(packed.size());
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
             reinterpret_cast<const Bytef*>(row.constData()), uLong(row.size()));
    packed.resize(qsizetype(packedSize));
    return QByteArray("\x8aMNG\r\n\x1a\n", 8) + pngChunk("MHDR", header) + pngChunk("IHDR", pngHeader) +
           pngChunk("IDAT", packed) + pngChunk("IEND", {}) + pngChunk("MEND", {});
}

} // namespace wl::test
