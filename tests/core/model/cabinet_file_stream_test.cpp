// The last file of a cabinet read as it is decoded: the same bytes as an extraction, and a cabinet
// that claims far more than its body holds costs no more than the body.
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

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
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

} // namespace
} // namespace wl
