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
        GBytes* bytes = g_bytes_new(f.content.constData(), gsize(f.content.size()));
        GCabFile* file = gcab_file_new_with_bytes(f.storedName.constData(), bytes);
        g_bytes_unref(bytes);
        gcab_file_set_attributes(file, f.attributes);
        const QDateTime& t = f.modified;
        GDateTime* stamp = g_date_time_new_utc(t.date().year(), t.date().month(), t.date().day(),
                                               t.time().hour(), t.time().minute(), t.time().second());
        gcab_file_set_date_time(file, stamp);
        g_date_time_unref(stamp);
        ok = ok && gcab_folder_add_file(folder, file, FALSE, nullptr, nullptr);
        g_object_unref(file);
    }
    ok = ok && gcab_cabinet_add_folder(cabinet, folder, nullptr);
    GFile* target = g_file_new_for_path(QFile::encodeName(path).constData());
    GFileOutputStream* out =
        ok ? g_file_replace(target, nullptr, FALSE, G_FILE_CREATE_NONE, nullptr, nullptr) : nullptr;
    ok = out &&
         gcab_cabinet_write_simple(cabinet, G_OUTPUT_STREAM(out), nullptr, nullptr, nullptr, nullptr) &&
         g_output_stream_close(G_OUTPUT_STREAM(out), nullptr, nullptr);
    if (out)
        g_object_unref(out);
    g_object_unref(target);
    g_object_unref(folder);
    g_object_unref(cabinet);
    return ok;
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
    return tool.waitForFinished(60000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

bool copyWithFlippedByte(const QString& source, const QString& target, qint64 offset) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = in.readAll();
    if (offset < 0 || offset >= bytes.size())
        return false;
    bytes[offset] = char(bytes[offset] ^ 0xFF);
    QFile out(target);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

} // namespace wl::test
