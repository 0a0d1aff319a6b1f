// The last file of a cabinet read as it is decoded: the same bytes as an extraction, and a cabinet
// that claims far more than its body holds costs no more than the body, and a damaged data block
// stops the read where it lies.
#include "model/cabinet_file_reading.h"
#include "model/cabinet_file_stream.h"
#include "model/cabinet_worker.h"
#include "model/container_import.h"
#include "model/replay_state.h"
#include "model/route_data_reader.h"
#include "model/working_folder.h"
#include "support/cabinet_packer.h"
#include "support/fixtures.h"
#include "support/route_data_builder.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

namespace wl {
namespace {

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Result openLast(const QString& cabinet, const QString& folder, LastCabinetFile& file) {
    const QFileInfo info(cabinet);
    return openLastCabinetFile(info.absolutePath() + '/', info.fileName(), folder, file);
}

// The bytes of the last file, read as it is decoded, equal those an extraction writes; only LZX is
// extracted first, into the folder given.
TEST(CabinetFileStream, GivesTheBytesAnExtractionWrites) {
    for (const char* fixture :
         {"python-cabarchive/multi-folder-compressed.cab", "libarchive/test_read_format_cab_2.cab",
          "libmspack/normal_2files_2folders.cab", "libarchive/test_read_format_cab_3.cab"}) {
        const QString cabinet = test::thirdPartyFixture(fixture);
        if (cabinet.isEmpty())
            GTEST_SKIP() << "third-party fixture not available: " << fixture;
        QTemporaryDir extracted;
        ExtractedCabinet whole;
        ASSERT_TRUE(extractCabinet(QFileInfo(cabinet).absolutePath() + '/', QFileInfo(cabinet).fileName(),
                                   extracted.path() + '/', whole));
        QTemporaryDir spare;
        LastCabinetFile last;
        ASSERT_TRUE(openLast(cabinet, spare.path() + '/', last)) << fixture;
        EXPECT_EQ(last.name, whole.innerFileName()) << fixture;
        EXPECT_EQ(last.device->size(), whole.files.last().size) << fixture;
        EXPECT_EQ(last.device->readAll(), fileBytes(extracted.filePath(whole.innerFileName()))) << fixture;
        const bool streamed = dynamic_cast<CabinetFileStream*>(last.device.get()) != nullptr;
        EXPECT_EQ(streamed, last.extracted.files.isEmpty()) << fixture;
        EXPECT_EQ(QDir(spare.path()).isEmpty(), streamed) << fixture;
        last.device->close();
        last.extracted.remove();
        EXPECT_TRUE(QDir(spare.path()).isEmpty()) << fixture;
    }
}

TEST(CabinetFileStream, StoredFoldersAndLaterFilesOfAFolder) {
    QTemporaryDir temp;
    test::PackedFile first{"first.dat", QByteArray(70000, 'a')};
    test::PackedFile second{"second.dat", QByteArray("the second file")};
    ASSERT_TRUE(test::packWithLibgcab(temp.filePath("stored.cab"), {first, second}, test::Packing::None));
    ASSERT_TRUE(test::packWithLibgcab(temp.filePath("zipped.cab"), {first, second}, test::Packing::Mszip));
    for (const char* name : {"stored.cab", "zipped.cab"}) {
        LastCabinetFile last;
        ASSERT_TRUE(openLast(temp.filePath(name), temp.path() + '/', last));
        EXPECT_EQ(last.name, "second.dat");
        EXPECT_EQ(last.device->readAll(), second.content) << name;
    }
}

// A valid body followed by 64 MB of zeros that MSZIP packs into a few hundred kilobytes: refused
// once the records tell where the body ends, having decoded little more than the body.
TEST(CabinetFileStream, ACabinetClaimingMoreThanItsBodyCostsOnlyTheBody) {
    QTemporaryDir temp;
    test::RouteDataBuilder b;
    b.layers = QList<test::BuiltLayer>(2);
    const QByteArray body = b.build();
    constexpr qint64 kPadding = qint64(64) << 20;
    const QString cabinet = temp.filePath("padded.txa");
    ASSERT_TRUE(test::packOneFile(cabinet, "route.dat", body + QByteArray(kPadding, '\0')));
    ASSERT_LT(QFileInfo(cabinet).size(), 1 << 20);

    LastCabinetFile last;
    ASSERT_TRUE(openLast(cabinet, temp.path() + '/', last));
    ReplayState state;
    ASSERT_TRUE(allocateStore(state));
    const Result read = readRouteDataFile(*last.device, state);
    EXPECT_EQ(read.messageId(), msg::kWrongFileFormat);
    EXPECT_EQ(read.detail(),
              QStringLiteral("本体のあとに余分なデータが %1 バイトあります（本体は %2 バイト）\n")
                  .arg(kPadding)
                  .arg(body.size()));
    const auto* stream = dynamic_cast<const CabinetFileStream*>(last.device.get());
    ASSERT_NE(stream, nullptr);
    EXPECT_LE(stream->decodedBytes(), body.size() + 32768) << "at most the block that holds the body's end";

    // The whole import says the same.
    const QString previousRoot = setWorkingFolderRoot(temp.path());
    EXPECT_EQ(importTimeSeriesFile(cabinet, state).detail(), read.detail());
    setWorkingFolderRoot(previousRoot);
}

// A folder whose data blocks end before its file does: the cabinet's failure, not the reader's.
TEST(CabinetFileStream, DataThatEndsEarlyIsTheCabinetsFailure) {
    QTemporaryDir temp;
    const QString cabinet = temp.filePath("cut.txa");
    test::RouteDataBuilder b;
    ASSERT_TRUE(test::packOneFile(cabinet, "route.dat", b.build()));
    // The one folder entry follows the 36-byte header: its block count is set to none.
    QByteArray bytes = fileBytes(cabinet);
    bytes[40] = 0;
    bytes[41] = 0;
    QFile out(cabinet);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();

    const QString previousRoot = setWorkingFolderRoot(temp.path());
    ReplayState state;
    ASSERT_TRUE(allocateStore(state));
    const Result result = importTimeSeriesFile(cabinet, state);
    setWorkingFolderRoot(previousRoot);
    EXPECT_EQ(result.messageId(), msg::kExtractFailed);
    EXPECT_EQ(result.detail(), QDir::toNativeSeparators(cabinet) +
                                   QStringLiteral("\nファイルが壊れているか途中で切れています（ファイルが途"
                                                  "中で切れています）\n"));
}

// Hand-corrupted cabinets: one MSZIP folder of four data blocks (three of 32768 bytes and one of
// 1696) holding one file, damaged in one place. The damaged block's checksum is set to 0 ("none"),
// so that only the block itself can give the damage away.
struct CabinetBlocks {
    QByteArray bytes;
    int folderEntry = 36; // the one folder entry follows the header (no reserve)
    QList<int> blockAt;   // where each data block's header starts

    void setDeclaredSize(int block, int size) {
        qToLittleEndian<quint16>(quint16(size), bytes.data() + blockAt[block] + 6);
        dropChecksum(block);
    }
    int declaredSize(int block) const {
        return qFromLittleEndian<quint16>(bytes.constData() + blockAt[block] + 6);
    }
    void setSignatureByte(int block, int index, char value) {
        bytes[blockAt[block] + 8 + index] = value;
        dropChecksum(block);
    }
    void setFolderBlockCount(int count) {
        qToLittleEndian<quint16>(quint16(count), bytes.data() + folderEntry + 4);
    }
    void dropChecksum(int block) { qToLittleEndian<quint32>(0, bytes.data() + blockAt[block]); }
};

CabinetBlocks blocksOf(const QByteArray& cabinet) {
    CabinetBlocks b;
    b.bytes = cabinet;
    int at = int(qFromLittleEndian<quint32>(cabinet.constData() + b.folderEntry));
    const int count = qFromLittleEndian<quint16>(cabinet.constData() + b.folderEntry + 4);
    for (int i = 0; i < count; ++i) {
        b.blockAt.append(at);
        at += 8 + qFromLittleEndian<quint16>(cabinet.constData() + at + 4);
    }
    return b;
}

// Bytes that deflate hardly at all, so that each data block holds 32768 of them.
QByteArray scrambled(int size) {
    QByteArray out(size, '\0');
    quint32 state = 12345;
    for (char& c : out) {
        state = state * 1103515245u + 12345u;
        c = char(state >> 24);
    }
    return out;
}

struct DamageCase {
    const char* name;
    std::function<void(CabinetBlocks&)> damage;
    int reason;          // the string id of why the cabinet is refused
    int deliveredBlocks; // the blocks before the damage, handed to the reader whole
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedCabinet : public ::testing::TestWithParam<DamageCase> {};

// The reader gets the blocks before the damage, never a byte of the damaged one, and the read fails
// with the cabinet's reason, whatever the reader made of the bytes.
TEST_P(DamagedCabinet, IsRefusedAtTheDamagedBlock) {
    const DamageCase& c = GetParam();
    QTemporaryDir temp;
    const QByteArray content = scrambled(3 * 32768 + 1696);
    const QString cabinet = temp.filePath("damaged.txa");
    ASSERT_TRUE(test::packOneFile(cabinet, "route.dat", content));
    CabinetBlocks blocks = blocksOf(fileBytes(cabinet));
    ASSERT_EQ(blocks.blockAt.size(), 4);
    ASSERT_EQ(blocks.declaredSize(0), 32768);
    ASSERT_EQ(blocks.declaredSize(3), 1696);
    c.damage(blocks);
    QFile out(cabinet);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(blocks.bytes);
    out.close();

    const QString previousRoot = setWorkingFolderRoot(temp.path());
    QByteArray delivered;
    const Result result = readLastFileOfCabinet(cabinet, [&delivered](QIODevice& file, const QString&) {
        delivered = file.readAll();
        return Result::success();
    });
    setWorkingFolderRoot(previousRoot);
    EXPECT_EQ(result.messageId(), msg::kExtractFailed);
    EXPECT_EQ(result.detail(), QDir::toNativeSeparators(cabinet) + QLatin1Char('\n') +
                                   stringText(strings::kCabinetDamagedOrCut).arg(stringText(c.reason)) +
                                   QLatin1Char('\n'));
    EXPECT_EQ(delivered, content.left(c.deliveredBlocks * 32768));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedCabinet,
    ::testing::Values(
        DamageCase{"BlockInflatesToMoreThanItsHeaderSays",
                   [](CabinetBlocks& b) { b.setDeclaredSize(1, 32767); }, strings::kCabinetReasonInflate, 1},
        DamageCase{"BlockClaimsMoreThanABlockHolds", [](CabinetBlocks& b) { b.setDeclaredSize(1, 32769); },
                   strings::kCabinetReasonBlockTooLarge, 1},
        DamageCase{"LastBlockInflatesToLessThanItsHeaderSays",
                   [](CabinetBlocks& b) { b.setDeclaredSize(3, 1697); }, strings::kCabinetReasonInflate, 3},
        DamageCase{"LastBlockInflatesToMoreThanItsHeaderSays",
                   [](CabinetBlocks& b) { b.setDeclaredSize(3, 1695); }, strings::kCabinetReasonInflate, 3},
        DamageCase{"FirstBlockClaimsNothing", [](CabinetBlocks& b) { b.setDeclaredSize(0, 0); },
                   strings::kCabinetReasonInflate, 0},
        DamageCase{"SignatureIsNotCK", [](CabinetBlocks& b) { b.setSignatureByte(2, 1, 'X'); },
                   strings::kCabinetReasonBlock, 2},
        DamageCase{"SignatureIsLowerCase", [](CabinetBlocks& b) { b.setSignatureByte(0, 0, 'c'); },
                   strings::kCabinetReasonBlock, 0},
        DamageCase{"MoreBlocksThanTheFolderHolds", [](CabinetBlocks& b) { b.setFolderBlockCount(2); },
                   strings::kCabinetReasonStreamCut, 2},
        DamageCase{"MoreBlocksThanTheFolderHoldsByOne", [](CabinetBlocks& b) { b.setFolderBlockCount(3); },
                   strings::kCabinetReasonStreamCut, 3}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wl
