#pragma once
// Where the folders and files of a cabinet are: what reading one file as it is decoded needs, taken
// from the header, folder and file entries (nothing is decoded here).
#include <QByteArray>
#include <QList>
#include <optional>

class QIODevice;

namespace wl {

struct CabinetDirectory {
    struct Folder {
        qint64 dataOffset = 0; // of its first data block
        int blockCount = 0;
        int method = 0; // the low four bits of the compression type
    };
    struct File {
        QByteArray rawName;
        quint32 size = 0;
        quint32 folderOffset = 0; // where its bytes start in the folder's decoded stream
        int folder = 0;           // index into folders
    };
    int blockReserve = 0; // bytes reserved in every data block header
    QList<Folder> folders;
    QList<File> files; // in the order of the cabinet's entries
};

// Reads the directory of the cabinet open in cabinet (random access). Nothing when the header, an
// entry or a file's folder index cannot be right.
std::optional<CabinetDirectory> readCabinetDirectory(QIODevice& cabinet);

} // namespace wl
