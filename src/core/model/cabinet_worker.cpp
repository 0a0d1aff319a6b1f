#include "model/cabinet_worker.h"

#include "model/cabinet_checksums.h"
#include "model/cabinet_directory.h"
#include "model/cabinet_error_reason.h"
#include "model/cabinet_file_stream.h"
#include "model/cabinet_names.h"
#include "model/file_writer.h"
#include "model/inflate_memory_scope.h"
#include "model/save_problem.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// GLib headers use "signals" as an ordinary identifier.
#pragma push_macro("signals")
#undef signals
#include <libgcab.h>
#pragma pop_macro("signals")

namespace wl {
namespace {

// Every folder and name the worker is given is cut to the length the program keeps.
constexpr int kMaxMemberLength = 259;

QString kept(const QString& name) {
    return name.left(kMaxMemberLength);
}

// Cabinet header fields used before the library sees the file.
constexpr int kCabinetHeaderSize = 36;
constexpr int kFlagsOffset = 30;
constexpr unsigned kFlagPreviousCabinet = 0x0001;
constexpr unsigned kFlagNextCabinet = 0x0002;

// Folder compression types (low four bits of typeCompress).
constexpr int kCompressNone = 0;
constexpr int kCompressMszip = 1;
constexpr int kCompressQuantum = 2;
constexpr int kCompressLzx = 3;

template <typename T> struct GObjectDeleter {
    void operator()(T* object) const {
        if (object)
            g_object_unref(object);
    }
};
template <typename T> using GObjectPtr = std::unique_ptr<T, GObjectDeleter<T>>;

struct GErrorHolder {
    GError* error = nullptr;
    ~GErrorHolder() {
        if (error)
            g_error_free(error);
    }
    // Why, in the user's words.
    QString reason() const {
        return cabinetLibraryReason(error ? QString::fromUtf8(error->message) : QString());
    }
};

// msg::kExtractFailed with the reason on its own line; the reader of the file puts the file's name
// above it.
Result extractFailure(const QString& reason = {}) {
    return Result::failure(msg::kExtractFailed, reason.isEmpty() ? QString() : reason + QLatin1Char('\n'));
}

Result fileCopyFailure(const QString& reason) {
    return extractFailure(reason);
}

QString joinFolder(const QString& folder, const QString& name) {
    QString path = QDir::fromNativeSeparators(folder);
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + name;
}

QDateTime localFromCabinet(GCabFile* file) {
    GDateTime* stamp = gcab_file_get_date_time(file);
    if (!stamp)
        return QDateTime();
    // The library hands the stored DOS fields over as UTC fields; the cabinet means local time.
    const QDateTime local(
        QDate(g_date_time_get_year(stamp), g_date_time_get_month(stamp), g_date_time_get_day_of_month(stamp)),
        QTime(g_date_time_get_hour(stamp), g_date_time_get_minute(stamp), g_date_time_get_second(stamp)),
        Qt::LocalTime);
    g_date_time_unref(stamp);
    return local;
}

struct PendingFile {
    ExtractedCabinet::File info;
    QByteArray rawName;
    GCabFile* file = nullptr; // owned by the cabinet
};

// msg::kNoWriteAccess, with the information icon, saying why and naming the path.
Result saveFailure(const FileWriteProblem& problem) {
    return problem.asResult(msg::kNoWriteAccess, MessageIcon::Information);
}

Result saveFailure(SaveProblem problem, const QString& path) {
    return saveFailure(FileWriteProblem{problem, path});
}

// Makes the folders on name's path below root one component at a time, before anything else is
// written. A component already there must be a real folder of this user: a link planted in the
// working folder is never followed, so nothing is created outside it. New folders go to created.
bool makeParentFolders(const QString& root, const QString& name, QStringList& created, QString& failure) {
    const QStringList components = name.split(QLatin1Char('/'));
    QString relative;
    for (qsizetype i = 0; i + 1 < components.size(); ++i) {
        relative += (relative.isEmpty() ? QString() : QStringLiteral("/")) + components[i];
        const QString path = joinFolder(root, relative);
        const QByteArray native = QFile::encodeName(path);
        struct stat info {};
        if (::lstat(native.constData(), &info) == 0) {
            if (S_ISDIR(info.st_mode) && info.st_uid == ::geteuid())
                continue;
        } else if (errno == ENOENT && ::mkdir(native.constData(), 0700) == 0) {
            created.append(relative);
            continue;
        }
        failure = stringText(strings::kCabinetCannotMakeFolder).arg(QDir::toNativeSeparators(path));
        return false;
    }
    return true;
}

// Replaces whatever stands under target (a link itself, never what it points to); a folder stays.
bool clearTarget(const QString& target) {
    const QByteArray native = QFile::encodeName(target);
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0)
        return errno == ENOENT;
    return !S_ISDIR(info.st_mode) && ::unlink(native.constData()) == 0;
}

bool writeExtractedFile(const QString& folder, const PendingFile& pending, QStringList& createdFolders,
                        QString& failure) {
    if (!makeParentFolders(folder, pending.info.name, createdFolders, failure))
        return false;
    const QString target = joinFolder(folder, pending.info.name);
    QFile out(target);
    // NewOnly: a name that reappeared after clearing is not written through.
    if (!clearTarget(target) || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        failure = stringText(strings::kCabinetCannotCreateFile).arg(QDir::toNativeSeparators(target));
        return false;
    }
    GBytes* bytes = gcab_file_get_bytes(pending.file);
    gsize size = 0;
    const char* data = bytes ? static_cast<const char*>(g_bytes_get_data(bytes, &size)) : nullptr;
    if (qint64(size) != pending.info.size || (size > 0 && out.write(data, qint64(size)) != qint64(size)) ||
        !out.flush()) {
        out.close();
        QFile::remove(target);
        failure = stringText(strings::kCabinetCannotWriteFile).arg(QDir::toNativeSeparators(target));
        return false;
    }
    if (pending.info.modified.isValid()) {
        out.setFileTime(pending.info.modified, QFileDevice::FileModificationTime);
        out.setFileTime(pending.info.modified, QFileDevice::FileAccessTime);
    }
    out.close();
    QFile::Permissions permissions = QFile::ReadOwner | QFile::ReadUser;
    if (!(pending.info.attributes & kCabinetReadOnly))
        permissions |= QFile::WriteOwner | QFile::WriteUser;
    QFile::setPermissions(target, permissions);
    return true;
}

// A FIFO, device or folder under a cabinet's name would block or mislead the reader: only regular
// files (or links to them) are opened.
bool isRegularFile(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) != 0 || S_ISREG(info.st_mode);
}

// What the checks before decoding found: the library's view of the cabinet, every file to be
// written, and where the files are.
struct InspectedCabinet {
    GObjectPtr<GCabCabinet> cabinet;
    std::vector<PendingFile> pending;
    int lastFolderMethod = 0;
};

// The worker behind every operation: one cabinet, by its folder and name cut to the length the
// program keeps, read into a folder, read file by file, or written from bytes.
class CabinetWorker {
public:
    CabinetWorker(const QString& cabinetFolder, const QString& cabinetName)
        : cabinetFolder_(kept(cabinetFolder)), cabinetName_(kept(cabinetName)),
          cabinetPath_(joinFolder(cabinetFolder_, cabinetName_)) {}

    Result extract(const QString& extractFolder, ExtractedCabinet& extracted) const;
    Result openLastFile(const QString& extractFolder, LastCabinetFile& file) const;
    Result create(const QByteArray& content, const QDateTime& modified) const;

private:
    Result inspect(InspectedCabinet& inspected) const;
    Result decodeInto(const QString& extractFolder, InspectedCabinet& inspected,
                      ExtractedCabinet& extracted) const;
    bool streamLastFile(const InspectedCabinet& inspected, LastCabinetFile& file) const;

    QString cabinetFolder_;
    QString cabinetName_;
    QString cabinetPath_;
};

Result CabinetWorker::inspect(InspectedCabinet& inspected) const {
    // The header is checked first so that a spanned set gets a clear refusal of its own.
    {
        if (!isRegularFile(cabinetPath_))
            return fileCopyFailure(stringText(strings::kNotRegularFile));
        QFile probe(cabinetPath_);
        if (!probe.open(QIODevice::ReadOnly))
            return fileCopyFailure(
                stringText(strings::kCabinetCannotOpen).arg(QDir::toNativeSeparators(cabinetPath_)));
        const QByteArray header = probe.read(kCabinetHeaderSize);
        if (header.size() < kCabinetHeaderSize || !header.startsWith("MSCF"))
            return fileCopyFailure(stringText(strings::kCabinetNotCabinet));
        const unsigned flags = static_cast<unsigned char>(header[kFlagsOffset]) |
                               (static_cast<unsigned char>(header[kFlagsOffset + 1]) << 8);
        if (flags & (kFlagPreviousCabinet | kFlagNextCabinet))
            return fileCopyFailure(stringText(strings::kCabinetSpanned));
    }

    leaveChecksumsToTheProgram();
    inspected.cabinet.reset(gcab_cabinet_new());
    if (!inspected.cabinet)
        return extractFailure();
    const QByteArray nativePath = QFile::encodeName(cabinetPath_);
    GObjectPtr<GFile> source(g_file_new_for_path(nativePath.constData()));
    GErrorHolder openError;
    GObjectPtr<GFileInputStream> stream(g_file_read(source.get(), nullptr, &openError.error));
    if (!stream)
        return fileCopyFailure(
            stringText(strings::kCabinetCannotOpen).arg(QDir::toNativeSeparators(cabinetPath_)));
    GErrorHolder loadError;
    if (!gcab_cabinet_load(inspected.cabinet.get(), G_INPUT_STREAM(stream.get()), nullptr, &loadError.error))
        return fileCopyFailure(stringText(strings::kCabinetDamaged).arg(loadError.reason()));

    // Every name and method is checked before anything is decoded or written.
    qint64 totalBytes = 0;
    GPtrArray* folders = gcab_cabinet_get_folders(inspected.cabinet.get());
    for (guint i = 0; folders && i < folders->len; ++i) {
        auto* folder = static_cast<GCabFolder*>(g_ptr_array_index(folders, i));
        GSList* files = gcab_folder_get_files(folder);
        const int method = gcab_folder_get_comptype(folder) & 0x0F;
        if (files && method != kCompressNone && method != kCompressMszip && method != kCompressLzx) {
            g_slist_free(files);
            return fileCopyFailure(stringText(method == kCompressQuantum ? strings::kCabinetQuantum
                                                                         : strings::kCabinetUnknownMethod));
        }
        if (files)
            inspected.lastFolderMethod = method;
        for (GSList* node = files; node; node = node->next) {
            auto* file = static_cast<GCabFile*>(node->data);
            PendingFile entry;
            entry.file = file;
            const unsigned attributes = gcab_file_get_attributes(file);
            entry.rawName = QByteArray(gcab_file_get_name(file));
            const std::optional<QString> name = safeRelativeCabinetName(entry.rawName, attributes);
            if (!name) {
                g_slist_free(files);
                return fileCopyFailure(stringText(strings::kCabinetUnsafeName));
            }
            entry.info.name = *name;
            entry.info.size = gcab_file_get_size(file);
            entry.info.attributes =
                attributes & (kCabinetReadOnly | kCabinetHidden | kCabinetSystem | kCabinetArchive);
            entry.info.modified = localFromCabinet(file);
            totalBytes += entry.info.size;
            inspected.pending.push_back(entry);
        }
        g_slist_free(files);
    }
    if (inspected.pending.empty())
        return fileCopyFailure(stringText(strings::kCabinetEmpty));
    if (totalBytes > kMaxExtractedCabinetBytes)
        return fileCopyFailure(stringText(strings::kCabinetTooLarge));

    // The library's own check is off (it refuses the "no checksum" value 0): mismatches are found here.
    QFile blocks(cabinetPath_);
    if (!blocks.open(QIODevice::ReadOnly))
        return fileCopyFailure(
            stringText(strings::kCabinetCannotOpen).arg(QDir::toNativeSeparators(cabinetPath_)));
    if (!cabinetChecksumsHold(blocks))
        return fileCopyFailure(
            stringText(strings::kCabinetDamagedOrCut).arg(stringText(strings::kCabinetReasonChecksum)));
    return Result::success();
}

Result CabinetWorker::decodeInto(const QString& extractFolder, InspectedCabinet& inspected,
                                 ExtractedCabinet& extracted) const {
    extracted = ExtractedCabinet{};
    extracted.folder = kept(extractFolder);
    // Decoded into memory first: a damaged cabinet leaves nothing behind in the folder. The scope
    // frees the inflate state the library forgets.
    GErrorHolder decodeError;
    bool decoded = false;
    {
        InflateMemoryScope inflateMemory;
        decoded = gcab_cabinet_extract(inspected.cabinet.get(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                       &decodeError.error);
    }
    if (!decoded)
        return fileCopyFailure(stringText(strings::kCabinetDamagedOrCut).arg(decodeError.reason()));

    for (const PendingFile& entry : inspected.pending) {
        QString failure;
        if (!writeExtractedFile(extracted.folder, entry, extracted.createdFolders, failure)) {
            extracted.remove();
            return fileCopyFailure(failure);
        }
        extracted.files.append(entry.info);
    }
    return Result::success();
}

Result CabinetWorker::extract(const QString& extractFolder, ExtractedCabinet& extracted) const {
    extracted = ExtractedCabinet{};
    extracted.folder = kept(extractFolder);
    InspectedCabinet inspected;
    if (Result checked = inspect(inspected); !checked)
        return checked;
    return decodeInto(extractFolder, inspected, extracted);
}

bool CabinetWorker::streamLastFile(const InspectedCabinet& inspected, LastCabinetFile& file) const {
    // The directory is read again here for the offsets the library keeps to itself; the file must be
    // the one the library names last, else the library decodes it.
    QFile cabinet(cabinetPath_);
    if (!cabinet.open(QIODevice::ReadOnly))
        return false;
    const std::optional<CabinetDirectory> directory = readCabinetDirectory(cabinet);
    if (!directory)
        return false;
    const PendingFile& last = inspected.pending.back();
    const CabinetDirectory::File* entry = nullptr;
    for (const CabinetDirectory::File& candidate : directory->files)
        if (!entry || candidate.folder >= entry->folder)
            entry = &candidate;
    if (!entry || entry->rawName != last.rawName || qint64(entry->size) != last.info.size ||
        !CabinetFileStream::canRead(directory->folders[entry->folder].method))
        return false;
    auto stream =
        std::make_unique<CabinetFileStream>(cabinetPath_, directory->folders[entry->folder],
                                            directory->blockReserve, entry->folderOffset, entry->size);
    if (!stream->open(QIODevice::ReadOnly))
        return false;
    file.name = last.info.name;
    file.device = std::move(stream);
    return true;
}

Result CabinetWorker::openLastFile(const QString& extractFolder, LastCabinetFile& file) const {
    file = LastCabinetFile{};
    InspectedCabinet inspected;
    if (Result checked = inspect(inspected); !checked)
        return checked;
    if (CabinetFileStream::canRead(inspected.lastFolderMethod) && streamLastFile(inspected, file))
        return Result::success();

    // Other methods (and a directory that does not agree with the library's) are decoded whole by the
    // library, into the caller's folder.
    if (Result decoded = decodeInto(extractFolder, inspected, file.extracted); !decoded)
        return decoded;
    file.name = file.extracted.innerFileName();
    auto extractedFile = std::make_unique<QFile>(joinFolder(file.extracted.folder, file.name));
    if (!extractedFile->open(QIODevice::ReadOnly)) {
        file.extracted.remove();
        return fileCopyFailure(
            stringText(strings::kCabinetCannotOpen).arg(QDir::toNativeSeparators(extractedFile->fileName())));
    }
    file.device = std::move(extractedFile);
    return Result::success();
}

Result CabinetWorker::create(const QByteArray& content, const QDateTime& modified) const {
    const QString target = cabinetPath_;
    if (const FileWriteProblem refused = refusedWriteTarget(target); refused.failed())
        return saveFailure(refused);

    // A name beyond ASCII is stored as UTF-8 with the attribute that says so, which every reader of
    // the format honours.
    unsigned attributes = kCabinetArchive;
    const QByteArray storedName = cabinetName_.toUtf8();
    for (char c : storedName)
        if (static_cast<unsigned char>(c) >= 0x80)
            attributes |= kCabinetNameIsUtf8;

    GBytes* bytes = g_bytes_new(content.constData(), gsize(content.size()));
    GObjectPtr<GCabFile> file(gcab_file_new_with_bytes(storedName.constData(), bytes));
    g_bytes_unref(bytes);
    if (!file)
        return saveFailure(SaveProblem::CannotWrite, target);
    gcab_file_set_attributes(file.get(), attributes);
    const QDateTime local = modified.toLocalTime();
    // The cabinet holds the local date and time; the library stores the fields it is given.
    GDateTime* stamp = g_date_time_new_utc(local.date().year(), local.date().month(), local.date().day(),
                                           local.time().hour(), local.time().minute(), local.time().second());
    if (stamp) {
        gcab_file_set_date_time(file.get(), stamp);
        g_date_time_unref(stamp);
    }

    GObjectPtr<GCabFolder> folder(gcab_folder_new(GCAB_COMPRESSION_MSZIP));
    GObjectPtr<GCabCabinet> cabinet(gcab_cabinet_new());
    GErrorHolder error;
    if (!gcab_folder_add_file(folder.get(), file.get(), FALSE, nullptr, &error.error) ||
        !gcab_cabinet_add_folder(cabinet.get(), folder.get(), &error.error))
        return saveFailure(SaveProblem::CannotWrite, target);
    GObjectPtr<GOutputStream> memory(g_memory_output_stream_new_resizable());
    if (!gcab_cabinet_write_simple(cabinet.get(), memory.get(), nullptr, nullptr, nullptr, &error.error) ||
        !g_output_stream_close(memory.get(), nullptr, &error.error))
        return saveFailure(SaveProblem::CannotWrite, target);
    auto* memoryStream = G_MEMORY_OUTPUT_STREAM(memory.get());
    const char* data = static_cast<const char*>(g_memory_output_stream_get_data(memoryStream));
    const qint64 size = qint64(g_memory_output_stream_get_data_size(memoryStream));

    // The cabinet replaces the target only once it is complete: every byte made was written, the
    // count compared with the write's own answer.
    const FileWriteProblem written =
        writeFile(target, [data, size](QIODevice& out) { return out.write(data, size) == size; });
    return written.failed() ? saveFailure(written) : Result::success();
}
} // namespace

void ExtractedCabinet::remove() {
    for (const File& file : std::as_const(files))
        QFile::remove(joinFolder(folder, file.name));
    for (auto it = createdFolders.crbegin(); it != createdFolders.crend(); ++it)
        QDir().rmdir(joinFolder(folder, *it));
    files.clear();
    createdFolders.clear();
}

Result extractCabinet(const QString& cabinetFolder, const QString& cabinetName, const QString& extractFolder,
                      ExtractedCabinet& extracted) {
    return CabinetWorker(cabinetFolder, cabinetName).extract(extractFolder, extracted);
}

Result openLastCabinetFile(const QString& cabinetFolder, const QString& cabinetName,
                           const QString& extractFolder, LastCabinetFile& file) {
    return CabinetWorker(cabinetFolder, cabinetName).openLastFile(extractFolder, file);
}

Result createCabinet(const QByteArray& content, const QDateTime& modified, const QString& cabinetFolder,
                     const QString& cabinetName) {
    return CabinetWorker(cabinetFolder, cabinetName).create(content, modified);
}

} // namespace wl
