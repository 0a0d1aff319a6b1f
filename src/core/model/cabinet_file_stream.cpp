/*
 * Decodes a cabinet folder block by block and hands out the bytes of one file in it. Reading takes
 * what is left of the current block and decodes the next one when that is used up. Blocks are
 * decoded strictly in order, since an MSZIP block can refer back to earlier output, so reaching a
 * file late in a folder means decoding all before it. The stream must be opened before it is read:
 * opening sets the first block's position and creates the inflate state.
 */
#include "model/cabinet_file_stream.h"

#include "text/message_ids.h"
#include "text/string_table.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <zlib.h>

namespace wl {
namespace {

constexpr int kBlockHeaderSize = 8;
constexpr int kLargestBlock = 32768; // decoded bytes of one data block
constexpr int kHistory = 32768;      // the inflate window MSZIP carries from block to block
constexpr int kMethodStored = 0;
constexpr int kMethodMszip = 1;

} // namespace

// The inflate state of an MSZIP folder and the history it carries from block to block.
struct CabinetFileStream::Inflater {
    z_stream stream{};
    // Set once inflateInit2 has succeeded; only then is there a state to reset or end.
    bool ready = false;
    QByteArray history;

    ~Inflater() {
        if (ready)
            inflateEnd(&stream);
    }

    // Inflates one block's deflate stream (after its "CK") into out; false when it is damaged or does
    // not give exactly size bytes.
    bool inflateBlock(const QByteArray& compressed, int size, QByteArray& out) {
        if (!ready) {
            // Negative window bits mean raw deflate data, without a zlib header or trailer.
            if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
                return false;
            ready = true;
        } else if (inflateReset(&stream) != Z_OK) {
            // The reset keeps the allocated state but forgets the window, which is why the history
            // is handed over again below.
            return false;
        }
        if (!history.isEmpty() &&
            inflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(history.constData()),
                                 uInt(history.size())) != Z_OK)
            return false;
        out.resize(kLargestBlock);
        // Skips "CK"; the caller has made sure that both bytes are there.
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()) + 2);
        stream.avail_in = uInt(compressed.size() - 2);
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = uInt(out.size());
        const int status = inflate(&stream, Z_FINISH);
        const int produced = kLargestBlock - int(stream.avail_out);
        out.resize(produced);
        // A stream that would give more than 32768 bytes runs out of room before its end, so it
        // fails here too.
        if (status != Z_STREAM_END || produced != size)
            return false;
        // With 32768 bytes kept and a block of 1000 added, the oldest 1000 are dropped.
        history += out;
        if (history.size() > kHistory)
            history.remove(0, history.size() - kHistory);
        return true;
    }
};

CabinetFileStream::CabinetFileStream(const QString& cabinetPath, const CabinetDirectory::Folder& folder,
                                     int blockReserve, quint32 fileOffset, quint32 fileSize)
    : cabinet_(cabinetPath), folder_(folder), blockReserve_(blockReserve), fileOffset_(fileOffset),
      fileSize_(fileSize) {}

CabinetFileStream::~CabinetFileStream() = default;

bool CabinetFileStream::canRead(int method) {
    return method == kMethodStored || method == kMethodMszip;
}

bool CabinetFileStream::open(OpenMode mode) {
    if ((mode & ReadWrite) != ReadOnly || !canRead(folder_.method) || !cabinet_.open(QIODevice::ReadOnly))
        return false;
    inflater_ = std::make_unique<Inflater>();
    nextBlockAt_ = folder_.dataOffset;
    return QIODevice::open(ReadOnly | Unbuffered);
}

void CabinetFileStream::close() {
    QIODevice::close();
    cabinet_.close();
    inflater_.reset();
}

// Counts what the cabinet declares and has not yet been handed out, whether or not it can be
// decoded.
qint64 CabinetFileStream::bytesAvailable() const {
    return qint64(fileSize_) - delivered_ + QIODevice::bytesAvailable();
}

qint64 CabinetFileStream::writeData(const char*, qint64) {
    return -1;
}

// Always returns false, so that a caller can record the reason and give up in one statement.
bool CabinetFileStream::fail(const QString& reason) {
    failure_ = Result::failure(msg::kExtractFailed,
                               stringText(strings::kCabinetDamagedOrCut).arg(reason) + QLatin1Char('\n'));
    setErrorString(reason);
    return false;
}

bool CabinetFileStream::decodeNextBlock() {
    // The first failure is final: later reads decode nothing and its reason is kept.
    if (!failure_.ok())
        return false;
    if (blocksRead_ >= folder_.blockCount)
        return fail(stringText(strings::kCabinetReasonStreamCut));
    QByteArray header;
    if (cabinet_.seek(nextBlockAt_))
        header = cabinet_.read(kBlockHeaderSize + blockReserve_);
    // A failed seek leaves the header empty and is reported as a cut cabinet as well.
    if (header.size() != kBlockHeaderSize + blockReserve_)
        return fail(stringText(strings::kCabinetReasonStreamCut));
    // Bytes 4 and 5 hold the stored length, 6 and 7 the decoded length.
    const int stored = qFromLittleEndian<quint16>(header.constData() + 4);
    const int size = qFromLittleEndian<quint16>(header.constData() + 6);
    const QByteArray data = cabinet_.read(stored);
    if (data.size() != stored)
        return fail(stringText(strings::kCabinetReasonBlockCut).arg(stored).arg(data.size()));
    if (size > kLargestBlock)
        return fail(stringText(strings::kCabinetReasonBlockTooLarge));
    nextBlockAt_ += header.size() + stored;
    ++blocksRead_;
    // Must come before block_ is replaced, as it adds the size of the block just finished; for the
    // first block that is 0.
    blockStart_ += block_.size();
    takenInBlock_ = 0;
    if (folder_.method == kMethodStored) {
        if (stored != size)
            return fail(stringText(strings::kCabinetReasonBlock));
        block_ = data;
        return true;
    }
    if (stored < 2 || data[0] != 'C' || data[1] != 'K')
        return fail(stringText(strings::kCabinetReasonBlock));
    if (!inflater_->inflateBlock(data, size, block_)) {
        // A failed inflate can leave partial output, which must not be taken for file data.
        block_.clear();
        return fail(stringText(strings::kCabinetReasonInflate));
    }
    return true;
}

qint64 CabinetFileStream::readData(char* data, qint64 maxSize) {
    qint64 done = 0;
    while (done < maxSize && delivered_ < qint64(fileSize_)) {
        if (takenInBlock_ >= block_.size()) {
            // Bytes already copied are returned first; the next call then reports the error with
            // -1.
            if (!decodeNextBlock())
                return done > 0 ? done : -1;
            continue;
        }
        // The folder's bytes before the file are decoded and passed over.
        const qint64 at = blockStart_ + takenInBlock_;
        if (at < qint64(fileOffset_)) {
            // For a file at offset 40000, the first block of 32768 is passed over whole, then 7232
            // bytes of the second.
            takenInBlock_ += std::min<qint64>(qint64(fileOffset_) - at, block_.size() - takenInBlock_);
            continue;
        }
        // The last limit keeps the bytes of a following file in the same block from being handed
        // out.
        const qint64 count =
            std::min({maxSize - done, qint64(block_.size()) - takenInBlock_, qint64(fileSize_) - delivered_});
        std::memcpy(data + done, block_.constData() + takenInBlock_, size_t(count));
        takenInBlock_ += count;
        delivered_ += count;
        done += count;
    }
    return done;
}

} // namespace wl
