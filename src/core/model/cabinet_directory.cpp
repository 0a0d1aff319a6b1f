/*
 * Reads a cabinet's folder and file tables into a CabinetDirectory without touching the compressed
 * data. The header gives the counts, the flags and the position of the file table; the folder
 * entries are read first because the file entries refer to them by index. A failed seek, a short
 * entry, a bad index or an unterminated name gives nothing at all, so a caller never gets a
 * partial directory.
 */
#include "model/cabinet_directory.h"

#include <QIODevice>
#include <QtEndian>

namespace wl {
namespace {

constexpr int kHeaderSize = 36;
constexpr int kFilesOffsetAt = 16;
constexpr int kFolderCountAt = 26;
constexpr int kFileCountAt = 28;
constexpr int kFlagsAt = 30;
constexpr unsigned kFlagReservePresent = 0x0004;
constexpr int kFolderEntrySize = 8;
constexpr int kFileEntrySize = 16;
constexpr int kLongestName = 256;

quint16 u16At(const char* bytes) {
    return qFromLittleEndian<quint16>(bytes);
}
quint32 u32At(const char* bytes) {
    return qFromLittleEndian<quint32>(bytes);
}

bool readAt(QIODevice& device, qint64 offset, qint64 size, QByteArray& out) {
    if (!device.seek(offset))
        return false;
    out = device.read(size);
    return out.size() == size;
}

} // namespace

std::optional<CabinetDirectory> readCabinetDirectory(QIODevice& cabinet) {
    QByteArray header;
    if (!readAt(cabinet, 0, kHeaderSize, header) || !header.startsWith("MSCF"))
        return std::nullopt;
    CabinetDirectory directory;
    const unsigned flags = u16At(header.constData() + kFlagsAt);
    const int folderCount = u16At(header.constData() + kFolderCountAt);
    const int fileCount = u16At(header.constData() + kFileCountAt);
    qint64 at = kHeaderSize;
    int folderReserve = 0;
    if (flags & kFlagReservePresent) {
        QByteArray sizes;
        if (!readAt(cabinet, at, 4, sizes))
            return std::nullopt;
        // Each folder entry is followed by this many reserved bytes, which the loop below steps
        // over; blockReserve is only handed on in the result.
        folderReserve = static_cast<unsigned char>(sizes[2]);
        directory.blockReserve = static_cast<unsigned char>(sizes[3]);
        at += 4 + u16At(sizes.constData());
    }
    for (int f = 0; f < folderCount; ++f) {
        QByteArray entry;
        if (!readAt(cabinet, at, kFolderEntrySize, entry))
            return std::nullopt;
        at += kFolderEntrySize + folderReserve;
        // The low four bits of the last field name the compression method; the upper bits carry
        // its parameters and are masked off.
        directory.folders.append(CabinetDirectory::Folder{
            u32At(entry.constData()), u16At(entry.constData() + 4), u16At(entry.constData() + 6) & 0x0F});
    }
    // The file table is found through its offset in the header, not by reading on after the
    // folders, as other bytes may lie between them.
    at = u32At(header.constData() + kFilesOffsetAt);
    for (int i = 0; i < fileCount; ++i) {
        QByteArray entry;
        if (!readAt(cabinet, at, kFileEntrySize, entry))
            return std::nullopt;
        CabinetDirectory::File file;
        file.size = u32At(entry.constData());
        file.folderOffset = u32At(entry.constData() + 4);
        file.folder = u16At(entry.constData() + 8);
        // Guarantees that the folder of every returned file is a valid index into
        // directory.folders.
        if (file.folder >= directory.folders.size())
            return std::nullopt;
        QByteArray name;
        if (!cabinet.seek(at + kFileEntrySize))
            return std::nullopt;
        // Room for 256 name bytes and the terminator. Near the end of the cabinet fewer bytes may
        // come back, which is fine as long as a terminator is among them, so readAt with its exact
        // size would be too strict.
        name = cabinet.read(kLongestName + 1);
        const qsizetype end = name.indexOf('\0');
        if (end < 0)
            return std::nullopt;
        file.rawName = name.left(end);
        // Entries vary in length with their names: "a.txt" takes 16 + 5 + 1 = 22 bytes, and the
        // next entry starts right after.
        at += kFileEntrySize + end + 1;
        directory.files.append(file);
    }
    return directory;
}

} // namespace wl
