#include "gps/kmz_reader.h"

#include "gps/kml_reader.h"
#include "gps/track_batch.h"
#include "gps/track_text.h"
#include "text/cp932.h"
#include "text/string_table.h"

#include <QIODevice>
#include <QStringDecoder>
#include <unzip.h>

namespace wl {
namespace {

// minizip's file functions over a QIODevice: the device is the stream, never a path.
voidpf ZCALLBACK openDevice(voidpf opaque, const void*, int) {
    return opaque;
}
uLong ZCALLBACK readDevice(voidpf, voidpf stream, void* buffer, uLong size) {
    const qint64 read = static_cast<QIODevice*>(stream)->read(static_cast<char*>(buffer), qint64(size));
    return read < 0 ? 0 : uLong(read);
}
uLong ZCALLBACK writeDevice(voidpf, voidpf, const void*, uLong) {
    return 0;
}
ZPOS64_T ZCALLBACK tellDevice(voidpf, voidpf stream) {
    return ZPOS64_T(static_cast<QIODevice*>(stream)->pos());
}
long ZCALLBACK seekDevice(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* device = static_cast<QIODevice*>(stream);
    qint64 base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = device->pos();
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = device->size();
    return device->seek(base + qint64(offset)) ? 0 : -1;
}
int ZCALLBACK closeDevice(voidpf, voidpf) {
    return 0;
}
int ZCALLBACK deviceError(voidpf, voidpf) {
    return 0;
}

// The archive opened over a device, closed when it goes.
class ZipArchive {
public:
    explicit ZipArchive(QIODevice& device) {
        zlib_filefunc64_def functions{openDevice, readDevice,  writeDevice, tellDevice,
                                      seekDevice, closeDevice, deviceError, &device};
        zip_ = unzOpen2_64("kmz", &functions);
    }
    ~ZipArchive() {
        if (zip_)
            unzClose(zip_);
    }
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;
    unzFile get() const { return zip_; }

private:
    unzFile zip_ = nullptr;
};

Result zipRefused(int error) {
    return refusedTrackFile(
        stringText(strings::kKmzUnreadable).arg(stringText(strings::kKmzZipError).arg(error)));
}

// The entry that holds the KML, as the directory lists it.
struct KmlEntry {
    unz64_file_pos position{};
    QString name;
    unz_file_info64 info{};
};

// Names flagged as UTF-8, or that are UTF-8, read as such; others as the code page Japanese
// archivers write (the zip format's own, CP437, agrees with it on ASCII).
QString entryName(const QByteArray& bytes, const unz_file_info64& info) {
    constexpr uLong kUtf8Names = 1u << 11;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8.decode(bytes);
    const bool isUtf8 = (info.flag & kUtf8Names) || !utf8.hasError();
    return shownTrackValue(isUtf8 ? decoded : fromCp932(bytes));
}

// The root doc.kml, else the first entry ending in .kml (in any case).
Result findKml(unzFile zip, KmlEntry& found) {
    unz_global_info64 global{};
    if (int error = unzGetGlobalInfo64(zip, &global); error != UNZ_OK)
        return zipRefused(error);
    if (global.number_entry > ZPOS64_T(kMaxKmzEntries))
        return refusedTrackFile(stringText(strings::kKmzTooManyEntries).arg(kMaxKmzEntries));
    bool haveAny = false;
    int error = unzGoToFirstFile(zip);
    for (int listed = 0; error == UNZ_OK && listed < kMaxKmzEntries; ++listed) {
        unz_file_info64 info{};
        char name[1024] = {};
        if ((error = unzGetCurrentFileInfo64(zip, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0)) !=
            UNZ_OK)
            break;
        const QByteArray bytes(name, qsizetype(std::min<ZPOS64_T>(info.size_filename, sizeof name - 1)));
        const bool root = bytes.compare("doc.kml", Qt::CaseInsensitive) == 0;
        if (root || (!haveAny && bytes.toLower().endsWith(".kml"))) {
            unzGetFilePos64(zip, &found.position);
            found.name = entryName(bytes, info);
            found.info = info;
            haveAny = true;
            if (root)
                return Result::success();
        }
        error = unzGoToNextFile(zip);
    }
    if (error != UNZ_OK && error != UNZ_END_OF_LIST_OF_FILE)
        return zipRefused(error);
    return haveAny ? Result::success() : refusedTrackFile(stringText(strings::kKmzNoKml));
}

// The current entry's bytes inflated as they are read. The zip library never unpacks past the size
// the directory claims, which checkEntry has held to the bounds.
class ZipEntryDevice final : public QIODevice {
public:
    explicit ZipEntryDevice(unzFile zip) : zip_(zip) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }
    bool atEnd() const override { return zipError_ != 0 || unzeof(zip_) == 1; }
    qint64 bytesAvailable() const override { return atEnd() ? 0 : 1; }
    // The zip library's error while inflating (damaged data); 0 when none.
    int zipError() const { return zipError_; }

    // The rest of the entry read and dropped, so that its checksum is checked.
    void drain() {
        char buffer[16384];
        while (read(buffer, sizeof buffer) > 0) {
        }
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (zipError_ != 0)
            return -1;
        const int read = unzReadCurrentFile(zip_, data, unsigned(std::min<qint64>(maxSize, 1 << 20)));
        if (read < 0)
            zipError_ = read;
        return read < 0 ? -1 : read;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    unzFile zip_;
    int zipError_ = 0;
};

// What the directory says of the entry, checked before a byte is unpacked.
Result checkEntry(const KmlEntry& entry) {
    constexpr uLong kEncrypted = 1;
    const bool packedKnown =
        entry.info.compression_method == 0 || entry.info.compression_method == Z_DEFLATED;
    if ((entry.info.flag & kEncrypted) || !packedKnown)
        return refusedTrackFile(stringText(strings::kKmzUnsupportedEntry).arg(entry.name));
    if (entry.info.uncompressed_size > ZPOS64_T(kMaxKmzKmlBytes))
        return refusedTrackFile(
            stringText(strings::kKmzEntryTooLarge).arg(entry.name, QString::number(kMaxKmzKmlBytes >> 20)));
    if (entry.info.uncompressed_size > ZPOS64_T(kKmzRatioFloorBytes) &&
        entry.info.uncompressed_size > entry.info.compressed_size * kMaxKmzRatio)
        return refusedTrackFile(
            stringText(strings::kKmzEntryRatio).arg(entry.name, QString::number(kMaxKmzRatio)));
    return Result::success();
}

Result damaged(const KmlEntry& entry, int error) {
    return refusedTrackFile(
        stringText(strings::kKmzEntryDamaged).arg(entry.name, stringText(strings::kKmzZipError).arg(error)));
}

// The KML of the entry; damaged data comes before what the KML reader made of it.
Result readEntry(unzFile zip, const KmlEntry& entry, const QString& fallbackName,
                 std::vector<GpsTrack>& found, TrackReading& reading) {
    if (int error = unzOpenCurrentFile(zip); error != UNZ_OK)
        return damaged(entry, error);
    ZipEntryDevice device(zip);
    const Result read = readKmlTracks(device, fallbackName, found, reading);
    if (read.ok())
        device.drain();
    const int closed = unzCloseCurrentFile(zip);
    if (device.zipError() != 0)
        return damaged(entry, device.zipError());
    if (closed == UNZ_CRCERROR)
        return damaged(entry, closed);
    if (!read.ok() && read.messageId() != 0)
        return refusedTrackFile(
            stringText(strings::kKmzEntryDetail).arg(entry.name, read.detail().trimmed()));
    return read;
}

} // namespace

Result readKmzTracks(QIODevice& device, const QString& fallbackName, std::vector<GpsTrack>& tracks,
                     TrackReading& reading) {
    if (device.isSequential())
        return refusedTrackFile(stringText(strings::kKmzNeedsFile));
    ZipArchive zip(device);
    if (!zip.get())
        return zipRefused(UNZ_BADZIPFILE);
    KmlEntry entry;
    Result found = findKml(zip.get(), entry);
    if (found.ok())
        found = checkEntry(entry);
    if (found.ok()) {
        if (int error = unzGoToFilePos64(zip.get(), &entry.position); error != UNZ_OK)
            found = zipRefused(error);
    }
    if (!found.ok())
        return found;
    return readTracksWhole(tracks, reading, [&](std::vector<GpsTrack>& kept) {
        return readEntry(zip.get(), entry, fallbackName, kept, reading);
    });
}

} // namespace wl
