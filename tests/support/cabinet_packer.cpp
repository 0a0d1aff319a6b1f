/*
 * Builds a cabinet in memory with libgcab, patches the attribute bytes of its file entries and
 * only then writes it to disk. A second route leaves the packing to the gcab program, and a
 * separate helper makes damaged copies of existing files. Every function reports failure as false,
 * and a failed write can leave a partial target behind.
 */
#include "support/cabinet_packer.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#pragma push_macro("signals")
#undef signals
#include <libgcab.h>
#pragma pop_macro("signals")

namespace wl::test {

bool packWithLibgcab(const QString& path, const QList<PackedFile>& files, Packing packing) {
    GCabCabinet* cabinet = gcab_cabinet_new();
    GCabFolder* folder =
        gcab_folder_new(packing == Packing::Mszip ? GCAB_COMPRESSION_MSZIP : GCAB_COMPRESSION_NONE);
    bool ok = true;
    for (const PackedFile& f : files) {
        // The file object holds its own reference to the bytes, so this one can be released right
        // after.
        GBytes* bytes = g_bytes_new(f.content.constData(), gsize(f.content.size()));
        GCabFile* file = gcab_file_new_with_bytes(f.storedName.constData(), bytes);
        g_bytes_unref(bytes);
        gcab_file_set_attributes(file, f.attributes);
        const QDateTime& t = f.modified;
        // The date's own fields are entered as UTC, so 13:45:30 stays 13:45:30 whatever the
        // machine's time zone.
        GDateTime* stamp = g_date_time_new_utc(t.date().year(), t.date().month(), t.date().day(),
                                               t.time().hour(), t.time().minute(), t.time().second());
        gcab_file_set_date_time(file, stamp);
        g_date_time_unref(stamp);
        // After a failure nothing more is added, but the loop still creates and releases its
        // objects, so the clean-up is the same on every path.
        ok = ok && gcab_folder_add_file(folder, file, FALSE, nullptr, nullptr);
        g_object_unref(file);
    }
    ok = ok && gcab_cabinet_add_folder(cabinet, folder, nullptr);
    GOutputStream* memory = g_memory_output_stream_new_resizable();
    ok = ok && gcab_cabinet_write_simple(cabinet, memory, nullptr, nullptr, nullptr, nullptr) &&
         g_output_stream_close(memory, nullptr, nullptr);
    QByteArray bytes;
    if (ok) {
        auto* stream = G_MEMORY_OUTPUT_STREAM(memory);
        // Copies the data, because the stream's buffer goes away with the stream below.
        bytes = QByteArray(static_cast<const char*>(g_memory_output_stream_get_data(stream)),
                           qsizetype(g_memory_output_stream_get_data_size(stream)));
    }
    g_object_unref(memory);
    g_object_unref(folder);
    g_object_unref(cabinet);
    if (!ok)
        return false;

    // The library flags every name beyond ASCII as UTF-8; the platform's own tools store ANSI names
    // unflagged. Write the attributes asked for into each CFFILE entry (not covered by checksums).
    const auto u16 = [&bytes](qsizetype at) {
        // Little-endian, low byte first: 0x2C 0x01 gives 300. The quint8 casts keep bytes from
        // 0x80 up from turning negative.
        return quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8);
    };
    qsizetype entry = qsizetype(u16(16)) | qsizetype(u16(18)) << 16; // coffFiles
    for (const PackedFile& f : files) {
        // The fixed part of an entry is 16 bytes, with the attributes in its last two and the name
        // after it.
        if (entry + 16 > bytes.size())
            return false;
        bytes[entry + 14] = char(f.attributes & 0xFF);
        bytes[entry + 15] = char((f.attributes >> 8) & 0xFF);
        // The name ends with a zero byte and the next entry follows directly: an entry at 44 named
        // "a.txt" has its zero at 65, so the next starts at 66.
        const qsizetype end = bytes.indexOf('\0', entry + 16);
        if (end < 0)
            return false;
        entry = end + 1;
    }
    QFile out(path);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
}

bool packOneFile(const QString& path, const QByteArray& storedName, const QByteArray& content) {
    PackedFile file;
    file.storedName = storedName;
    file.content = content;
    return packWithLibgcab(path, {file});
}

bool gcabToolAvailable() {
    return !QStandardPaths::findExecutable(QStringLiteral("gcab")).isEmpty();
}

bool packWithGcabTool(const QString& path, const QStringList& files) {
    if (!gcabToolAvailable())
        return false;
    QProcess tool;
    tool.start(QStringLiteral("gcab"), QStringList{QStringLiteral("--create"), QStringLiteral("--zip"),
                                                   QStringLiteral("--nopath"), path} +
                                           files);
    // Waits up to 60 seconds. The exit code means something only after a normal exit, so that is
    // tested first.
    return tool.waitForFinished(60000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

bool copyWithFlippedByte(const QString& source, const QString& target, qint64 offset) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = in.readAll();
    if (offset < 0 || offset >= bytes.size())
        return false;
    // Inverting all eight bits always changes the byte, 0x4D to 0xB2 for instance, and keeps the
    // file's length.
    bytes[offset] = char(bytes[offset] ^ 0xFF);
    QFile out(target);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

} // namespace wl::test
