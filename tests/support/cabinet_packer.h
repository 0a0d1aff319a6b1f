#pragma once
// Packs cabinets for tests, independently of the program's cabinet worker: with libgcab directly,
// or with the gcab command-line tool.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace wl::test {

struct PackedFile {
    QByteArray storedName; // raw bytes of the name inside the cabinet ('\\' between folders)
    QByteArray content;
    unsigned attributes = 0x20;
    QDateTime modified = QDateTime(QDate(2024, 5, 17), QTime(13, 45, 30)); // local time, stored as is
};

enum class Packing { None, Mszip };

// Writes a one-folder cabinet holding files to path. False on any failure.
bool packWithLibgcab(const QString& path, const QList<PackedFile>& files, Packing packing = Packing::Mszip);

// Convenience: one file.
bool packOneFile(const QString& path, const QByteArray& storedName, const QByteArray& content);

// Runs "gcab --create --zip --nopath" on the given files (full paths) writing path. False when the
// tool is missing or fails; tests skip in the first case (see gcabToolAvailable).
bool packWithGcabTool(const QString& path, const QStringList& files);
bool gcabToolAvailable();

// Flips one byte of a copy of source at offset, written to target.
bool copyWithFlippedByte(const QString& source, const QString& target, qint64 offset);

} // namespace wl::test
