#include "imaging/picture_completeness.h"

#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace wl {
namespace {

// Fixed-width fields; the caller has checked that they lie within the bytes.
quint32 littleEndian16(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 littleEndian32(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint32 bigEndian32(const QByteArray& bytes, qsizetype at) {
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

constexpr qsizetype kBmpFileHeader = 14;
constexpr qint64 kBmpCoreHeader = 12;   // OS/2 1.x: 16-bit width and height
constexpr qint64 kBmpInfoHeader = 40;   // Windows 3 and later: 32-bit fields, compression at byte 30
constexpr quint32 kBmpUncompressed = 0; // BI_RGB
constexpr quint32 kBmpBitFields = 3;    // BI_BITFIELDS

// The BMP header's geometry, from whichever header form the file has.
struct BmpGeometry {
    qint64 headerEnd = 0;
    qint64 width = 0;
    qint64 height = 0;
    qint64 bits = 0;
    quint32 compression = kBmpUncompressed;
};

bool isBmpDepth(qint64 bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

} // namespace

bool bmpEndsEarly(const QByteArray& bytes) {
    if (bytes.size() < kBmpFileHeader + 4)
        return true;
    BmpGeometry g;
    const qint64 infoSize = littleEndian32(bytes, kBmpFileHeader);
    g.headerEnd = kBmpFileHeader + infoSize;
    if (infoSize == kBmpCoreHeader) {
        if (bytes.size() < g.headerEnd)
            return true;
        g.width = littleEndian16(bytes, 18);
        g.height = qint16(littleEndian16(bytes, 20));
        g.bits = littleEndian16(bytes, 24);
    } else if (infoSize >= kBmpInfoHeader) {
        if (bytes.size() < kBmpFileHeader + kBmpInfoHeader)
            return true;
        g.width = qint32(littleEndian32(bytes, 18));
        g.height = qint32(littleEndian32(bytes, 22));
        g.bits = littleEndian16(bytes, 28);
        g.compression = littleEndian32(bytes, 30);
    } else {
        return false;
    }
    if ((g.compression != kBmpUncompressed && g.compression != kBmpBitFields) || g.width <= 0 ||
        !isBmpDepth(g.bits))
        return false;
    // Rows are padded to four bytes; a file's offset may point anywhere, but never into its headers.
    const qint64 rowBytes = (g.width * g.bits + 31) / 32 * 4;
    const qint64 pixelStart = std::max<qint64>(littleEndian32(bytes, 10), g.headerEnd);
    const qint64 available = qint64(bytes.size()) - pixelStart;
    // Divided, not multiplied: a header may claim 2^31 rows of 2^31 pixels.
    return available < 0 || std::abs(g.height) > available / rowBytes;
}

bool pngEndsEarly(const QByteArray& bytes) {
    constexpr qsizetype kSignature = 8;
    constexpr qint64 kChunkFrame = 12; // length, type and CRC around the data
    qint64 at = kSignature;
    while (qint64(bytes.size()) - at >= kChunkFrame) {
        const qint64 length = bigEndian32(bytes, at);
        if (length > qint64(bytes.size()) - at - kChunkFrame)
            return true;
        if (std::memcmp(bytes.constData() + at + 4, "IEND", 4) == 0)
            return false;
        at += kChunkFrame + length;
    }
    return true;
}

bool jpegEndsEarly(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const qint64 size = bytes.size();
    qint64 at = 2; // after the start-of-image marker
    // The marker segments before the first scan, each skipped by its length.
    for (;;) {
        while (at + 1 < size && p[at] == 0xFF && p[at + 1] == 0xFF)
            ++at; // fill bytes before a marker
        if (size - at < 4)
            return true;
        if (p[at] != 0xFF)
            return false; // not a marker: a decoder refuses it anyway
        const uchar marker = p[at + 1];
        if (marker == 0xDA)
            break;
        if (marker == 0xD9)
            return false; // no scan at all: nothing to be cut
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2; // markers without a length
            continue;
        }
        const qint64 length = (qint64(p[at + 2]) << 8) | p[at + 3];
        if (length < 2)
            return false;
        at += 2 + length;
    }
    // Inside the scans a 0xFF byte of data is always followed by 0 or a restart marker: the first
    // 0xFF 0xD9 is the end of the image.
    for (qint64 i = at + 2; i + 1 < size; ++i)
        if (p[i] == 0xFF && p[i + 1] == 0xD9)
            return false;
    return true;
}

namespace {

// Skips the data sub-blocks at at (each a length byte and that many bytes, ended by a zero length);
// false when the bytes end first.
bool skipGifSubBlocks(const uchar* p, qint64 size, qint64& at) {
    while (at < size) {
        const qint64 length = p[at];
        at += 1 + length;
        if (length == 0)
            return at <= size;
    }
    return false;
}

qint64 gifColourTableBytes(uchar flags) {
    return (flags & 0x80) ? 3 * (qint64(1) << ((flags & 0x07) + 1)) : 0;
}

} // namespace

bool gifEndsEarly(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const qint64 size = bytes.size();
    constexpr qint64 kHeader = 6 + 7; // signature and version, logical screen descriptor
    if (size < kHeader)
        return true;
    qint64 at = kHeader + gifColourTableBytes(p[10]);
    while (at < size) {
        switch (p[at]) {
        case 0x3B: // trailer
            return false;
        case 0x21: // extension: introducer, label, sub-blocks
            at += 2;
            if (!skipGifSubBlocks(p, size, at))
                return true;
            break;
        case 0x2C: { // image: descriptor, local colour table, LZW code size, sub-blocks
            constexpr qint64 kDescriptor = 10;
            if (size - at < kDescriptor)
                return true;
            at += kDescriptor + gifColourTableBytes(p[at + 9]) + 1;
            if (!skipGifSubBlocks(p, size, at))
                return true;
            break;
        }
        default:
            return false; // not a block: a decoder refuses it or stops here
        }
    }
    return true;
}

bool tiffAsksForMoreThanItsPixels(const QByteArray& bytes) {
    constexpr quint16 kBitsPerSample = 258;
    constexpr quint16 kSamplesPerPixel = 277;
    constexpr unsigned kMostSamples = 8;
    constexpr unsigned kMostBits = 32;
    if (bytes.size() < 8)
        return false;
    const bool little = bytes.startsWith("II*\0");
    if (!little && !bytes.startsWith(QByteArray("MM\0*", 4)))
        return false;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const auto word = [&](qint64 at) -> quint16 {
        return little ? qFromLittleEndian<quint16>(data + at) : qFromBigEndian<quint16>(data + at);
    };
    const auto dword = [&](qint64 at) -> quint32 {
        return little ? qFromLittleEndian<quint32>(data + at) : qFromBigEndian<quint32>(data + at);
    };
    const qint64 directory = dword(4);
    if (directory < 8 || directory + 2 > bytes.size())
        return false;
    const int entries = word(directory);
    for (int i = 0; i < entries; ++i) {
        const qint64 entry = directory + 2 + qint64(i) * 12;
        if (entry + 12 > bytes.size())
            return false;
        const quint16 tag = word(entry);
        if (tag != kBitsPerSample && tag != kSamplesPerPixel)
            continue;
        // SHORT or LONG values: in the entry itself when they fit in its four bytes, else where it points.
        const quint16 type = word(entry + 2);
        if (type != 3 && type != 4)
            continue;
        const qint64 width = type == 4 ? 4 : 2;
        const qint64 count = dword(entry + 4);
        const qint64 at = count * width <= 4 ? entry + 8 : qint64(dword(entry + 8));
        if (count < 1 || at + width > bytes.size())
            continue;
        const unsigned value = type == 4 ? dword(at) : word(at);
        if ((tag == kSamplesPerPixel && value > kMostSamples) || (tag == kBitsPerSample && value > kMostBits))
            return true;
    }
    return false;
}

bool pictureEndsEarly(const QByteArray& bytes, const QByteArray& format) {
    if (format == "bmp")
        return bmpEndsEarly(bytes);
    if (format == "png")
        return pngEndsEarly(bytes);
    if (format == "jpeg" || format == "jpg")
        return jpegEndsEarly(bytes);
    if (format == "gif")
        return gifEndsEarly(bytes);
    return false;
}

} // namespace wl
