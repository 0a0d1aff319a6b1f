/*
 * Writes zip archives entry by entry through minizip. An ordinary entry is deflated by minizip,
 * which works out size and checksum itself. An entry that must claim something false is deflated
 * by rawDeflate and passed on raw, so that writeEntry can state the numbers when closing it.
 */
#include "support/zip_builder.h"
#include "text/cp932.h"

#include <QFile>
#include <zip.h>
#include <zlib.h>

namespace wl::test {
namespace {

QByteArray rawDeflate(const QByteArray& bytes) {
    z_stream stream{};
    // Negative window bits leave out the zlib header and trailer, which a zip entry does not have.
    deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    // deflateBound() is the worst case, so a single deflate() call with Z_FINISH has enough room.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(bytes.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

bool writeEntry(zipFile zip, const ZipEntry& entry) {
    const QByteArray name = entry.names == ZipNames::Cp932 ? toCp932Lossy(entry.name) : entry.name.toUtf8();
    zip_fileinfo info{};
    // A claimed size of 0 is a claim too; only a negative one means the true size.
    const bool raw = entry.claimedSize >= 0 || entry.wrongChecksum;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(entry.bytes.constData()), uInt(entry.bytes.size()));
    if (entry.wrongChecksum)
        crc ^= 1;
    const char* password = entry.password.isEmpty() ? nullptr : entry.password.constData();
    if (zipOpenNewFileInZip4(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9,
                             raw ? 1 : 0, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY, password, password ? crc : 0, 0,
                             entry.names == ZipNames::Utf8Flagged ? 1u << 11 : 0) != ZIP_OK)
        return false;
    const QByteArray data = raw ? rawDeflate(entry.bytes) : entry.bytes;
    if (zipWriteInFileInZip(zip, data.constData(), unsigned(data.size())) != ZIP_OK)
        return false;
    // The claim goes in here: 1000 bytes with claimedSize 10 are recorded as 10.
    if (raw)
        return zipCloseFileInZipRaw(zip,
                                    uLong(entry.claimedSize >= 0 ? entry.claimedSize : entry.bytes.size()),
                                    crc) == ZIP_OK;
    return zipCloseFileInZip(zip) == ZIP_OK;
}

} // namespace

bool writeZip(const QString& path, const std::vector<ZipEntry>& entries) {
    QFile::remove(path);
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    // After a failure the remaining entries are skipped, but zipClose() must still run to release
    // the handle.
    bool written = true;
    for (const ZipEntry& entry : entries)
        written = written && writeEntry(zip, entry);
    return zipClose(zip, nullptr) == ZIP_OK && written;
}

} // namespace wl::test
