/*
 * Searches the raw bytes of BMP and PNG files for the colour that stands for transparency, without
 * decoding the image. Each format has a path function that loads the file through wholeFile and a
 * byte function that does the parsing, so bytes already in memory can skip the first step. For
 * BMP, a file that cannot be loaded or lacks the signature is reported in problem; the PNG side
 * returns an unfilled result instead. In PNG results, found can be set while colour keeps its
 * initial value, meaning the file was understood but names no such colour. The byte helpers check
 * no bounds, so callers establish the length first.
 */
#include "imaging/transparent_colour.h"

#include "text/message_ids.h"
#include "text/string_table.h"

#include <QFile>
#include <optional>

namespace wl {
namespace {

// Files larger than this are not read into memory to look for a colour: no icon comes near it.
constexpr qint64 kLargestFileRead = qint64(256) << 20;

unsigned byteAt(const QByteArray& bytes, qsizetype at) {
    // The cast through unsigned char matters where char is signed: 0xED must read as 237, not -19,
    // for the alpha test and the shifts to work.
    return static_cast<unsigned char>(bytes[at]);
}

// The caller guarantees four bytes from at. The bytes 36 04 00 00 give 0x436, or 1078.
quint32 littleEndian32(const QByteArray& bytes, qsizetype at) {
    return byteAt(bytes, at) | (byteAt(bytes, at + 1) << 8) | (byteAt(bytes, at + 2) << 16) |
           (quint32(byteAt(bytes, at + 3)) << 24);
}

// PNG stores its numbers with the high byte first: 00 00 03 00 gives 768.
quint32 bigEndian32(const QByteArray& bytes, qsizetype at) {
    return (quint32(byteAt(bytes, at)) << 24) | (byteAt(bytes, at + 1) << 16) | (byteAt(bytes, at + 2) << 8) |
           byteAt(bytes, at + 3);
}

Colour colourOf(unsigned red, unsigned green, unsigned blue) {
    // Red sits in the low byte, the reverse of QRgb: pure red is 0x0000FF and pure blue 0xFF0000.
    return static_cast<Colour>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

TransparentColourRead bmpFailure(int detailId) {
    TransparentColourRead read;
    read.problem = Result::failure(msg::kBitmapInfoFailed, stringText(detailId), MessageIcon::Error);
    return read;
}

// Reads a whole file, or says why it could not (a detail id).
std::optional<QByteArray> wholeFile(const QString& path, int* failureDetail) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *failureDetail = strings::kDetailFileOpenError;
        return std::nullopt;
    }
    const qint64 length = file.size();
    // Tested before reading so that a huge file costs no memory; exactly 256 MiB still passes.
    if (length > kLargestFileRead) {
        *failureDetail = strings::kDetailMemoryError;
        return std::nullopt;
    }
    QByteArray bytes = file.read(length);
    // Catches a read error as well as a file that shrank after its size was taken.
    if (bytes.size() != length) {
        *failureDetail = strings::kDetailDataReadError;
        return std::nullopt;
    }
    return bytes;
}

// A sample of a PNG chunk (16 bits, big-endian) as the 8-bit value the image shows.
unsigned pngSample(const QByteArray& bytes, qsizetype at, unsigned depth) {
    const unsigned value = (byteAt(bytes, at) << 8) | byteAt(bytes, at + 1);
    if (depth == 16)
        return value >> 8;
    // Depth 0 has to leave here, because the scaling below would divide by zero for it.
    if (depth >= 8 || depth == 0)
        return value & 0xFF;
    const unsigned largest = (1u << depth) - 1;
    // Spreads the sample over 0 to 255: at depth 2, the value 2 becomes 2 * 255 / 3 = 170. Larger
    // values than the depth allows are held to the maximum first.
    return std::min(value, largest) * 255 / largest;
}

// Where the data of the first tag starts, when the tag and size bytes of data lie within the file.
enum class Tag { Missing, Cut };
// Either at is a valid position and absent is empty, or at is -1 and absent tells why. Callers
// must test absent before using at.
struct TagData {
    qsizetype at = -1;
    std::optional<Tag> absent;
};
TagData tagData(const QByteArray& bytes, const char* tag, qsizetype size) {
    // The search starts after the 8-byte signature, so the returned position is at least 12. That
    // leaves room to step back to the chunk's length, which precedes the tag.
    const qsizetype found = bytes.indexOf(tag, 8);
    if (found < 0)
        return {-1, Tag::Missing};
    // Data that ends exactly at the end of the file is accepted.
    if (found + 4 + size > bytes.size())
        return {-1, Tag::Cut};
    return {found + 4, std::nullopt};
}

} // namespace

TransparentColourRead bmpTransparentColourOf(const QByteArray& bytes) {
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M')
        return bmpFailure(strings::kDetailFormatError);
    TransparentColourRead read;
    // The header fields used below reach up to byte 37, so 38 bytes are needed to read them.
    if (bytes.size() < 38)
        return read;
    const unsigned bitCount = byteAt(bytes, 28) | (byteAt(bytes, 29) << 8);
    if (bitCount != 32)
        return read;
    const quint64 dataOffset = littleEndian32(bytes, 10);
    // The stored image size is in bytes and a pixel takes four. A stored size of 0 gives no pixels
    // to search.
    const quint64 pixels = littleEndian32(bytes, 34) / 4;
    for (quint64 i = 0; i < pixels; ++i) {
        // The 64-bit sum cannot wrap, even with the largest offset and size a header can hold, so
        // the end-of-file test below sees the true position.
        const quint64 at = dataOffset + 4 * i;
        if (at + 3 >= static_cast<quint64>(bytes.size()))
            break;
        const auto p = static_cast<qsizetype>(at);
        const unsigned alpha = byteAt(bytes, p + 3);
        // The first pixel in file order with either alpha value decides the colour, and the search
        // stops there.
        if (alpha == 0 || alpha == 237) {
            read.found = true;
            // Pixels are stored as blue, green, red, alpha: the bytes 10 20 30 00 give red 0x30,
            // green 0x20 and blue 0x10, hence the colour 0x102030.
            read.colour = colourOf(byteAt(bytes, p + 2), byteAt(bytes, p + 1), byteAt(bytes, p));
            return read;
        }
    }
    return read;
}

TransparentColourRead findBmpTransparentColor(const QString& path) {
    int failure = 0;
    const std::optional<QByteArray> bytes = wholeFile(path, &failure);
    // The detail id set by wholeFile becomes the text of the reported problem.
    if (!bytes)
        return bmpFailure(failure);
    return bmpTransparentColourOf(*bytes);
}

TransparentColourRead pngTransparentColourOf(const QByteArray& bytes) {
    static const QByteArray kSignature("\x89PNG\r\n\x1a\n", 8);
    TransparentColourRead read;
    if (!bytes.startsWith(kSignature))
        return read;
    // Ten bytes cover width, height, depth and colour type, the last two being at offsets 8 and 9.
    const TagData header = tagData(bytes, "IHDR", 10);
    if (header.absent)
        return read;
    const unsigned depth = byteAt(bytes, header.at + 8);
    const unsigned colourType = byteAt(bytes, header.at + 9);
    const Colour white = 0xFFFFFF;
    switch (colourType) {
    case 4:
    case 6: {
        const bool grey = colourType == 4;
        // Types 4 and 6 carry alpha per pixel, so no key colour exists and the background chunk
        // supplies one: one 16-bit sample for grey, three for RGB. Without the chunk the answer is
        // white.
        const TagData background = tagData(bytes, "bKGD", grey ? 2 : 6);
        if (background.absent == Tag::Cut)
            return read;
        read.found = true;
        if (background.absent) {
            read.colour = white;
        } else if (grey) {
            const unsigned g = pngSample(bytes, background.at, depth);
            read.colour = colourOf(g, g, g);
        } else {
            read.colour =
                colourOf(pngSample(bytes, background.at, depth), pngSample(bytes, background.at + 2, depth),
                         pngSample(bytes, background.at + 4, depth));
        }
        return read;
    }
    case 3: {
        // Size 0 merely locates the chunk; its entries are checked against the file once their
        // count is known.
        const TagData alphas = tagData(bytes, "tRNS", 0);
        if (alphas.absent == Tag::Cut)
            return read;
        if (alphas.absent) {
            read.found = true;
            return read;
        }
        // The entry count is the low byte of the chunk's length, the byte just before the tag.
        const qsizetype count = byteAt(bytes, alphas.at - 5);
        if (alphas.at + count > bytes.size())
            return read;
        qsizetype index = -1;
        // The first palette entry that is not fully opaque wins. Alphas FF FF 80 give index 2, so
        // the palette must hold at least 9 bytes and the colour starts at its byte 6.
        for (qsizetype i = 0; i < count && index < 0; ++i)
            if (byteAt(bytes, alphas.at + i) != 255)
                index = i;
        if (index < 0) {
            read.found = true;
            return read;
        }
        const TagData palette = tagData(bytes, "PLTE", 3 * (index + 1));
        if (palette.absent == Tag::Cut)
            return read;
        // The entry must lie within the palette as its chunk declares it, not in the bytes after it.
        if (!palette.absent && qsizetype(bigEndian32(bytes, palette.at - 8)) < 3 * (index + 1))
            return read;
        read.found = true;
        if (!palette.absent) {
            const qsizetype entry = palette.at + 3 * index;
            read.colour = colourOf(byteAt(bytes, entry), byteAt(bytes, entry + 1), byteAt(bytes, entry + 2));
        }
        return read;
    }
    case 0:
    case 2: {
        const bool grey = colourType == 0;
        // Types 0 and 2 name a single transparent colour in tRNS, as one 16-bit sample for grey or
        // three for RGB. No chunk means no such colour, yet the file still counts as read.
        const TagData key = tagData(bytes, "tRNS", grey ? 2 : 6);
        if (key.absent == Tag::Cut)
            return read;
        read.found = true;
        if (key.absent)
            return read;
        if (grey) {
            const unsigned g = pngSample(bytes, key.at, depth);
            read.colour = colourOf(g, g, g);
        } else {
            read.colour = colourOf(pngSample(bytes, key.at, depth), pngSample(bytes, key.at + 2, depth),
                                   pngSample(bytes, key.at + 4, depth));
        }
        return read;
    }
    default:
        read.found = true;
        return read;
    }
}

TransparentColourRead readPngTransparentColor(const QString& path) {
    int failure = 0;
    const std::optional<QByteArray> bytes = wholeFile(path, &failure);
    // The failure id is dropped here: a PNG that cannot be loaded gives the same unfilled result
    // as one without the signature.
    if (!bytes)
        return {};
    return pngTransparentColourOf(*bytes);
}

} // namespace wl
