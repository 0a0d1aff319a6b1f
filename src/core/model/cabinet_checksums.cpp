/*
 * Computes cabinet block checksums and compares them with the stored ones. cabinetChecksumsHold
 * walks from the header to the folder entries and from each entry along its chain of data blocks,
 * seeking in the device as it goes, so the device's position is changed afterwards. Whatever stops
 * the walk early counts as a pass; a mismatch is the one result that returns false.
 * leaveChecksumsToTheProgram is separate and touches the process environment, not the cabinet.
 */
#include "model/cabinet_checksums.h"

#include <QByteArray>
#include <QIODevice>
#include <QtEndian>

#include <glib.h>

namespace wl {
namespace {

constexpr int kHeaderSize = 36;
constexpr int kFlagsOffset = 30;
constexpr int kFolderCountOffset = 26;
constexpr unsigned kFlagReservePresent = 0x0004;
constexpr int kBlockHeaderSize = 8;

quint16 u16At(const QByteArray& bytes, int offset) {
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}
quint32 u32At(const QByteArray& bytes, int offset) {
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

// A short read counts as failure, so after true the field readers can use offsets within size
// without further checks.
bool readExactly(QIODevice& device, qint64 offset, qint64 size, QByteArray& out) {
    if (!device.seek(offset))
        return false;
    out = device.read(size);
    return out.size() == size;
}

} // namespace

quint32 cabinetChecksum(const char* data, qsizetype size, quint32 seed) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    quint32 sum = seed;
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4)
        sum ^= quint32(bytes[i]) | quint32(bytes[i + 1]) << 8 | quint32(bytes[i + 2]) << 16 |
               quint32(bytes[i + 3]) << 24;
    quint32 tail = 0;
    // The tail runs in the opposite byte order to the full words: 01 02 03 gives 0x010203, while
    // 01 02 03 04 as a word gives 0x04030201. With no bytes at all the seed comes back.
    for (; i < size; ++i)
        tail = (tail << 8) | bytes[i];
    return sum ^ tail;
}

bool cabinetChecksumsHold(QIODevice& cabinet) {
    QByteArray header;
    if (!readExactly(cabinet, 0, kHeaderSize, header))
        return true;
    const unsigned flags = u16At(header, kFlagsOffset);
    const int folderCount = u16At(header, kFolderCountOffset);
    qint64 at = kHeaderSize;
    int folderReserve = 0;
    int blockReserve = 0;
    if (flags & kFlagReservePresent) {
        QByteArray sizes;
        if (!readExactly(cabinet, at, 4, sizes))
            return true;
        // The cast keeps sizes above 127 positive where char is signed; a negative reserve would
        // move the offsets backwards.
        folderReserve = static_cast<unsigned char>(sizes[2]);
        blockReserve = static_cast<unsigned char>(sizes[3]);
        // Skips the four size bytes and the header's own reserved area, whose length is the first
        // 16-bit value, to reach the first folder entry.
        at += 4 + u16At(sizes, 0);
    }
    // Spanned sets (previous or next cabinet names here) are refused before this is asked.
    const qint64 fileSize = cabinet.size();
    qint64 blockBytesRead = 0;
    for (int f = 0; f < folderCount; ++f) {
        QByteArray folder;
        if (!readExactly(cabinet, at + qint64(f) * (8 + folderReserve), 8, folder))
            return true;
        qint64 blockAt = u32At(folder, 0);
        const int blockCount = u16At(folder, 4);
        for (int b = 0; b < blockCount; ++b) {
            QByteArray blockHeader;
            if (!readExactly(cabinet, blockAt, kBlockHeaderSize, blockHeader))
                return true;
            const quint32 stored = u32At(blockHeader, 0);
            const int dataSize = u16At(blockHeader, 4);
            const qint64 dataAt = blockAt + kBlockHeaderSize + blockReserve;
            // Moved on before any of the skips below, so a block without a checksum still leads to
            // its successor.
            blockAt = dataAt + dataSize;
            // Blocks of a sound cabinet do not overlap: more bytes than the file holds means folders
            // pointing at the same blocks, which would only cost time here.
            blockBytesRead += kBlockHeaderSize + blockReserve + dataSize;
            // Blocks that are not verified count as well, which bounds the walk by the file size
            // however many folders and blocks the header claims.
            if (blockBytesRead > fileSize)
                return true;
            if (stored == 0)
                continue;
            QByteArray data;
            if (!readExactly(cabinet, dataAt, dataSize, data))
                return true;
            const quint32 sum = cabinetChecksum(data.constData(), data.size(), 0);
            // The checksum covers the data first and then the four header bytes after the checksum
            // field, which hold the block's sizes; the data's sum is the seed for them, and the
            // reserved bytes are left out.
            if (cabinetChecksum(blockHeader.constData() + 4, 4, sum) != stored)
                return false;
        }
    }
    return true;
}

void leaveChecksumsToTheProgram() {
    // The static initialiser runs once even when several threads call this together; TRUE replaces
    // a value already in the environment.
    static const bool done = [] { return g_setenv("GCAB_SKIP_CHECKSUM", "1", TRUE); }();
    static_cast<void>(done);
}

} // namespace wl
