#pragma once
// The cabinet worker (established name CShoriDlg): one reading, extraction or creation of a Microsoft
// Cabinet, run to completion. It is shared by the time-series import and the replay document (the
// last file read, extraction, creation). Every folder and name it is given is cut to 259 characters
// first, as the program keeps them.
#include "text/result.h"

#include <QDateTime>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace wl {

// Cabinet attribute bits kept on extraction and written on creation.
constexpr unsigned kCabinetReadOnly = 0x01;
constexpr unsigned kCabinetHidden = 0x02;
constexpr unsigned kCabinetSystem = 0x04;
constexpr unsigned kCabinetArchive = 0x20;

// The largest total of extracted bytes accepted from one cabinet. A route data file of the largest
// model with large pictures stays far below; a cabinet claiming more is refused before anything is
// decoded.
constexpr qint64 kMaxExtractedCabinetBytes = qint64(1) << 30;

// What one extraction wrote into its folder: it is read, then removed.
struct ExtractedCabinet {
    struct File {
        QString name; // relative path inside folder, '/' between folders
        qint64 size = 0;
        QDateTime modified;      // the cabinet's DOS date and time, as local time; invalid when absent
        unsigned attributes = 0; // read-only, hidden, system, archive bits as the cabinet holds them
    };

    QString folder;             // the folder extracted into, ending in a separator
    QList<File> files;          // every file written, in cabinet order
    QStringList createdFolders; // the folders made for them (relative, outermost first)

    // The name of the last file extracted (empty when there is none).
    QString innerFileName() const { return files.isEmpty() ? QString() : files.last().name; }
    // Removes every file and folder the extraction made (a folder only when empty).
    void remove();
};

// Extracts the cabinet cabinetName in cabinetFolder (ending in a separator) into extractFolder (ending
// in a separator); extracted then tells what was written. Fails with msg::kExtractFailed, its detail a
// line saying why in Japanese; after a failure nothing of the cabinet is left in the folder and
// extracted holds no files.
Result extractCabinet(const QString& cabinetFolder, const QString& cabinetName, const QString& extractFolder,
                      ExtractedCabinet& extracted);

// The last file of a cabinet, open for reading.
struct LastCabinetFile {
    QString name;                      // its name inside the cabinet
    std::unique_ptr<QIODevice> device; // its bytes; size() is the size the cabinet declares for it
    ExtractedCabinet extracted;        // what had to be extracted to read it; the caller removes it
};

// Opens the last file of the cabinet cabinetName in cabinetFolder (ending in a separator) after the
// same checks as extractCabinet. A file of a stored or MSZIP folder is decoded as it is read, never
// further than read, and nothing is written; a file of another method (LZX) is extracted with the
// rest of the cabinet into extractFolder first. When a read of the device fails because the cabinet
// is damaged, the device's failure (a CabinetFileStream) says why. Fails as extractCabinet does.
Result openLastCabinetFile(const QString& cabinetFolder, const QString& cabinetName,
                           const QString& extractFolder, LastCabinetFile& file);

// Puts content into a new one-file MSZIP cabinet cabinetName in cabinetFolder (ending in a
// separator), stored under the cabinet's own name with modified as its date; the cabinet replaces
// what was there only once every byte of it was written. A link that another user planted in a
// shared sticky folder is not followed. Fails with msg::kNoWriteAccess and the information icon,
// the detail one line naming the cause and its path (no name, no folder, a folder under the name,
// the link refused, read-only, no permission, disk full).
Result createCabinet(const QByteArray& content, const QDateTime& modified, const QString& cabinetFolder,
                     const QString& cabinetName);

} // namespace wl
