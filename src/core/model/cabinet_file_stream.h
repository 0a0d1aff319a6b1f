#pragma once
// One file of a cabinet read as it is decoded: the data blocks of its folder are inflated one at a
// time, only as far as the reader asks, so that a cabinet costs what is read of it rather than what
// it claims to hold. Folders stored as they are and MSZIP folders are read this way.
#include "model/cabinet_directory.h"
#include "text/result.h"

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <memory>

namespace wl {

class CabinetFileStream : public QIODevice {
public:
    // The file of fileSize bytes at fileOffset in the decoded stream of folder, in the cabinet at
    // cabinetPath whose data blocks reserve blockReserve bytes.
    CabinetFileStream(const QString& cabinetPath, const CabinetDirectory::Folder& folder, int blockReserve,
                      quint32 fileOffset, quint32 fileSize);
    ~CabinetFileStream() override;

    // Whether the folder's method can be read this way (stored or MSZIP).
    static bool canRead(int method);

    bool open(OpenMode mode) override;
    void close() override;
    bool isSequential() const override { return true; }
    // The size the cabinet declares for the file.
    qint64 size() const override { return fileSize_; }
    qint64 bytesAvailable() const override;

    // Why a read ended early when the cabinet was at fault (msg::kExtractFailed with the reason in
    // Japanese); success otherwise.
    const Result& failure() const { return failure_; }
    // Bytes decoded from the folder so far, the file's own and those before it.
    qint64 decodedBytes() const { return blockStart_ + block_.size(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    struct Inflater;
    bool decodeNextBlock();
    bool fail(const QString& reason);

    QFile cabinet_;
    CabinetDirectory::Folder folder_;
    int blockReserve_;
    quint32 fileOffset_;
    quint32 fileSize_;
    std::unique_ptr<Inflater> inflater_;
    qint64 nextBlockAt_ = 0; // in the cabinet
    int blocksRead_ = 0;
    QByteArray block_;      // the decoded bytes of the current block
    qint64 blockStart_ = 0; // where block_ starts in the folder's decoded stream
    qint64 takenInBlock_ = 0;
    qint64 delivered_ = 0; // bytes of the file handed out
    Result failure_;
};

} // namespace wl
