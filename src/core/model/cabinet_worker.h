#pragma once
// The cabinet worker (established name CShoriDlg): one extraction or creation of a Microsoft Cabinet,
// run to completion. It is shared by the time-series import (extract) and the replay document
// (extract and create).
#include "text/result.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace wl {

class CabinetWorker {
public:
    enum Mode : int { kExtract = 0, kCreate = 1 };

    // Cabinet attribute bits kept on extraction and written on creation.
    static constexpr unsigned kReadOnly = 0x01;
    static constexpr unsigned kHidden = 0x02;
    static constexpr unsigned kSystem = 0x04;
    static constexpr unsigned kArchive = 0x20;

    // The largest total of extracted bytes accepted from one cabinet. A route data file of the
    // largest model with large pictures stays far below; a cabinet claiming more is refused before
    // anything is decoded.
    static constexpr qint64 kMaxExtractedBytes = qint64(1) << 30;

    int mode = kExtract;
    // Create mode.
    QString sourceFilePath; // full path of the file put into the cabinet
    QString cabinetName;    // file name of the cabinet, also the name of the file inside it
    QString cabinetFolder;  // folder of the cabinet, ending in a separator
    // Extract mode.
    QString extractFolder;       // folder extracted into, ending in a separator
    QString sourceCabinetName;   // file name of the cabinet read
    QString sourceCabinetFolder; // folder of the cabinet read, ending in a separator

    struct ExtractedFile {
        QString name; // relative path inside extractFolder, '/' between folders
        qint64 size = 0;
        QDateTime modified;      // the cabinet's DOS date and time, as local time; invalid when absent
        unsigned attributes = 0; // read-only, hidden, system, archive bits as the cabinet holds them
    };
    // After a successful extraction: every file written, in cabinet order.
    QList<ExtractedFile> extractedFiles;
    // After a successful extraction: the folders made for them (relative, outermost first).
    QStringList createdFolders;
    // After a successful extraction: the name of the last file extracted.
    QString innerFileName;

    // Removes every file and folder the extraction made (a folder only when empty).
    void removeExtracted();

    // Does the whole operation. Extraction fails with msg::kExtractFailed, its detail "[Make Context]\n" or
    // "[File Copy]\n" followed by a line saying why in Japanese; creation fails with msg::kNoWriteAccess, an
    // empty detail and the information icon.
    Result run();

private:
    Result extract();
    Result create();
};

} // namespace wl
