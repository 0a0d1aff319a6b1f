#pragma once
// Zip archives made for tests (KMZ files): entries stored deflated, or written raw with the sizes
// and checksum a hostile archive would claim.
#include <QByteArray>
#include <QString>
#include <vector>

namespace wl::test {

// How an entry's name is written: UTF-8 with the flag that says so, UTF-8 without it, or CP932 (as
// Japanese archivers write names).
enum class ZipNames { Utf8Flagged, Utf8, Cp932 };

struct ZipEntry {
    QString name;
    QByteArray bytes;
    // Claimed instead of the true ones (a bomb that lies about its size, a damaged checksum); the
    // deflated bytes are written as they are.
    qint64 claimedSize = -1;
    bool wrongChecksum = false;
    QByteArray password = {}; // non-empty: the entry is encrypted
    ZipNames names = ZipNames::Utf8Flagged;
};

// The archive at path; false when it could not be written.
bool writeZip(const QString& path, const std::vector<ZipEntry>& entries);

} // namespace wl::test
