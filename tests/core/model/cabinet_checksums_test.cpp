// Data block checksums, verified by the program since the library is told to skip its own check.
#include "model/cabinet_checksums.h"
#include "support/cabinet_packer.h"
#include "support/fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wl {
namespace {

bool holds(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && cabinetChecksumsHold(file);
}

TEST(CabinetChecksums, WordsAreXoredAndTheTailTakenMostSignificantFirst) {
    EXPECT_EQ(cabinetChecksum("", 0, 0x12345678u), 0x12345678u);
    EXPECT_EQ(cabinetChecksum("\x01\x02\x03\x04", 4, 0), 0x04030201u);
    EXPECT_EQ(cabinetChecksum("\x01\x02\x03\x04\x05", 5, 0), 0x04030201u ^ 0x05u);
    EXPECT_EQ(cabinetChecksum("\x01\x02\x03\x04\x05\x06\x07", 7, 0), 0x04030201u ^ 0x050607u);
    EXPECT_EQ(cabinetChecksum("\x05\x06", 2, 0xFF000000u), 0xFF000506u);
}

// Every non-zero checksum of real producers' cabinets and of libgcab's matches; one changed data
// byte does not.
TEST(CabinetChecksums, RealCabinetsHoldAndAChangedByteDoesNot) {
    for (const char* name : {"libarchive/test_read_format_cab_2.cab", "libarchive/test_read_format_cab_3.cab",
                             "python-cabarchive/multi-folder-compressed.cab", "gcab/test-signed.cab",
                             "libmspack/normal_2files_2folders.cab", "libmspack/reserve_HFD.cab"}) {
        const QString path = test::thirdPartyFixture(name);
        if (path.isEmpty())
            GTEST_SKIP() << "third-party fixture not available: " << name;
        EXPECT_TRUE(holds(path)) << name;
    }
    QTemporaryDir temp;
    const QString packed = temp.filePath("packed.cab");
    ASSERT_TRUE(test::packOneFile(packed, "route.dat", QByteArray(100000, 'r') + QByteArray("tail", 4)));
    EXPECT_TRUE(holds(packed));
    // Header 36, one folder entry 8, one file entry 16 + name: the first block's data is further on.
    QFile file(packed);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const quint32 firstBlock = quint8(bytes[36]) | quint8(bytes[37]) << 8 | quint8(bytes[38]) << 16 |
                               quint32(quint8(bytes[39])) << 24;
    ASSERT_TRUE(test::copyWithFlippedByte(packed, temp.filePath("bad.cab"), firstBlock + 8 + 3));
    EXPECT_FALSE(holds(temp.filePath("bad.cab")));
}

} // namespace
} // namespace wl
