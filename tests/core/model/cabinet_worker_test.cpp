/*
 * Checks that cabinets are unpacked with the right names, contents, dates and attributes, that a
 * refused one leaves no file behind, and that a created one can be read back. The extraction tests
 * go through extractInto, either directly or by building an Extraction, which does the whole run
 * in its constructor. They then compare three things: the Result returned, the ExtractedCabinet
 * filled in, and what filesUnder finds on the disk. Tables of fixtures drive the good, refused and
 * truncated cases, and a last table feeds raw stored names straight to the name decoder without a
 * cabinet.
 */
#include "model/cabinet_names.h"
#include "model/cabinet_worker.h"
#include "support/cabinet_packer.h"
#include "support/fixtures.h"
#include "support/message_recorder.h"
#include "text/message_ids.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wl {
namespace {

using test::MessageRecorder;

// Gives the same empty array for a file that cannot be opened and for one that is empty, so a
// caller that expects no bytes has to show by other means that the file exists.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A missing file hashes like an empty one, to d41d8cd98f00b204e9800998ecf8427e. That is also the
// sum expected for the fixture file "empty", so a matching sum does not prove that the file is
// there; the comparison with filesUnder does.
QByteArray md5Of(const QString& path) {
    return QCryptographicHash::hash(fileBytes(path), QCryptographicHash::Md5).toHex();
}

// Lists files by path relative to root, hidden and special ones included so that odd leftovers
// show up. Folders are not listed, so an empty folder left behind goes unnoticed here. The order
// in which a directory is read is not defined, hence the sort; an expected list has to be sorted
// too.
QStringList filesUnder(const QString& root) {
    QStringList found;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(QDir(root).relativeFilePath(it.next()));
    found.sort();
    return found;
}

// The detail of a refused extraction: one line that says why in Japanese (the reader of the file puts
// the file's name above it). The cabinet library's English never reaches the user.
bool isJapaneseReasonLine(const QString& detail) {
    // A detail ends in a line feed, so "reason\n" splits into the reason and an empty string.
    // Without the line feed there would be one part, with a second line three, and both fail.
    const QStringList lines = detail.split('\n');
    if (lines.size() != 2 || !lines[1].isEmpty())
        return false;
    // Three Latin letters in a row count as an English word; shorter runs pass. The terms removed
    // below would otherwise match.
    static const QRegularExpression latinWord(QStringLiteral("[A-Za-z]{3,}"));
    QString reason = lines[0];
    reason.remove(QStringLiteral("Quantum")); // the name of the method, not English prose
    reason.remove(QStringLiteral(".wlm"));    // the endings that name the two kinds of file
    reason.remove(QStringLiteral(".txa"));
    // The cut comes at the first ASCII colon followed by a space, because a path may hold Latin
    // words. A reason that begins with the colon is left empty and fails.
    const int colon = reason.indexOf(QStringLiteral(": "));
    if (colon >= 0)
        reason.truncate(colon); // what follows names a path
    return !reason.isEmpty() && !reason.contains(latinWord);
}

// The worker takes the folder, with its closing slash, and the file name apart. Both come from the
// path alone, so the cabinet need not exist, which the test of a missing one relies on.
Result extractInto(const QString& cabinet, const QString& folder, ExtractedCabinet& extracted) {
    const QFileInfo info(cabinet);
    return extractCabinet(info.absolutePath() + '/', info.fileName(), folder, extracted);
}

// Extracts cabinet into a fresh folder "out" of a temporary root, so that anything written beside or
// above that folder would show up under the root.
struct Extraction {
    // Deletes the whole tree when the Extraction goes out of scope, so the files have to be
    // examined while the object is still alive.
    QTemporaryDir root;
    QString folder;
    ExtractedCabinet extracted;
    Result result;

    // The extract folder lies two levels below root to leave room for names that climb:
    // "..\\..\\x" would end up as root/x, still inside the tree that filesUnder(root.path())
    // searches.
    explicit Extraction(const QString& cabinet) {
        folder = root.path() + "/deep/out/";
        QDir().mkpath(folder);
        result = extractInto(cabinet, folder, extracted);
    }
};

struct CabinetCase {
    const char* name;
    const char* fixture;
    QStringList files; // expected files, relative to the extract folder
    // md5s[i] belongs to files[i], so the order of files matters, and this list must not be longer
    // than that one. When it is shorter or empty, the remaining files are checked by name only.
    QStringList md5s;  // of the first files, as far as they are known
};

class CabinetExtractGood : public ::testing::TestWithParam<CabinetCase> {};

TEST_P(CabinetExtractGood, ExtractsEveryFileWithItsContent) {
    const CabinetCase& c = GetParam();
    WL_REQUIRE_FIXTURE(cabinet, c.fixture);
    Extraction x(cabinet);
    ASSERT_TRUE(x.result.ok()) << x.result.fullText().toStdString();
    // Sorts a copy, since c.files has to keep its order for the pairing with md5s below.
    QStringList expected = c.files;
    expected.sort();
    EXPECT_EQ(filesUnder(x.folder), expected);
    for (int i = 0; i < c.md5s.size(); ++i)
        EXPECT_EQ(md5Of(x.folder + c.files[i]), QByteArray(c.md5s[i].toLatin1())) << c.files[i].toStdString();
    EXPECT_EQ(x.extracted.innerFileName(), x.extracted.files.last().name);
}

// The two libarchive cabinets hold the same four files with the same sums, so both ways of
// compressing must give identical bytes. The long name is 50 times the five letters of "Hello"
// plus "!.txt", which makes 255 characters. The last function turns each case's name into the
// test's suffix, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, CabinetExtractGood,
    ::testing::Values(
        // Microsoft-made, MSZIP history carried over 18 blocks.
        CabinetCase{"MakecabMultiBlock",
                    "python-cabarchive/multi-folder-compressed.cab",
                    {"test/example.jpg", "test/test.txt"},
                    {"4d5461fb38765fe9f662d03efdbe3987", "cc03e747a6afbbcbf8be7668acfebee5"}},
        CabinetCase{"MakecabTwoBlocks",
                    "libarchive/test_read_format_cab_2.cab",
                    {"empty", "zero", "dir1/file1", "dir2/file2"},
                    {"d41d8cd98f00b204e9800998ecf8427e", "d7ea97d313b83e91efbb901cc558bea4",
                     "9f348626c6a84b91537327656c98e113", "cc38402d8b50f75cdb7279e90ee33b39"}},
        CabinetCase{"Lzx",
                    "libarchive/test_read_format_cab_3.cab",
                    {"empty", "zero", "dir1/file1", "dir2/file2"},
                    {"d41d8cd98f00b204e9800998ecf8427e", "d7ea97d313b83e91efbb901cc558bea4",
                     "9f348626c6a84b91537327656c98e113", "cc38402d8b50f75cdb7279e90ee33b39"}},
        CabinetCase{"MszipAndLzxFolders",
                    "libmspack/normal_2files_2folders.cab",
                    {"mszip1.txt", "mszip2.txt", "lzx1.txt", "lzx2.txt"},
                    {"59571918d5be925ad8aec9f5d7369cf5", "cb18e329a9effc70aa07a7061844b584"}},
        // Data after the declared end of the cabinet (a signature) is allowed.
        CabinetCase{"TrailingSignature", "gcab/test-signed.cab", {"test.sh", "test.txt"}, {}},
        // Data checksums of 0 ("no checksum"), with and without reserved areas.
        CabinetCase{"NoChecksumReserveAll",
                    "libmspack/reserve_HFD.cab",
                    {"test1.txt", "test2.txt"},
                    {"2debfdcf79f03e4a65a667d21ef9de14", "d8e8fca2dc0f896fd7cb4cb0031ba249"}},
        CabinetCase{"NoChecksumReserveNone",
                    "libmspack/reserve_---.cab",
                    {"test1.txt", "test2.txt"},
                    {"2debfdcf79f03e4a65a667d21ef9de14", "d8e8fca2dc0f896fd7cb4cb0031ba249"}},
        CabinetCase{"NoChecksumLongName",
                    "libmspack/normal_255c_filename.cab",
                    {QString(QStringLiteral("Hello")).repeated(50) + QStringLiteral("!.txt")},
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CabinetWorker, CabinetOfTwoFilesKeepsDatesAndNamesTheLastExtracted) {
    WL_REQUIRE_FIXTURE(cabinet, "libmspack/normal_2files_1folder.cab");
    Extraction x(cabinet);
    ASSERT_TRUE(x.result.ok());
    ASSERT_EQ(x.extracted.files.size(), 2);
    EXPECT_EQ(x.extracted.innerFileName(), QStringLiteral("welcome.c"));
    EXPECT_EQ(md5Of(x.folder + "hello.c"), "c2535936b8908b1f8a28b7724a2c2045");
    EXPECT_EQ(md5Of(x.folder + "welcome.c"), "67c981a019c21f3f4bb8f92efe4d95a1");
    // DOS date and time are local time; they become the file's modification time.
    const QDateTime expected(QDate(1997, 3, 12), QTime(11, 13, 52), Qt::LocalTime);
    // DOS times count in steps of two seconds, so an even second such as 52 comes back exactly. As
    // both sides are taken as local time, the comparison does not depend on the machine's time
    // zone.
    EXPECT_EQ(QFileInfo(x.folder + "hello.c").lastModified(), expected);
    EXPECT_EQ(x.extracted.files[0].modified, expected);
    EXPECT_EQ(x.extracted.files[0].attributes, kCabinetArchive);
}

TEST(CabinetWorker, Cp932NameWithBackslashTrailByteStaysOneName) {
    WL_REQUIRE_FIXTURE(cabinet, "libarchive/test_read_format_cab_filename_cp932.cab");
    Extraction x(cabinet);
    ASSERT_TRUE(x.result.ok());
    ASSERT_EQ(x.extracted.files.size(), 2);
    // 表 is 0x95 0x5C: its trail byte must not split the name.
    EXPECT_EQ(x.extracted.files[0].name, QStringLiteral("表だよ/漢字.txt"));
    EXPECT_EQ(x.extracted.files[1].name, QStringLiteral("表だよ/一覧表.txt"));
    // The extracted list keeps the cabinet's order, with 漢字 first, while filesUnder sorts by code
    // unit: 一 (U+4E00) comes before 漢 (U+6F22).
    EXPECT_EQ(filesUnder(x.folder),
              (QStringList{QStringLiteral("表だよ/一覧表.txt"), QStringLiteral("表だよ/漢字.txt")}));
}

TEST(CabinetWorker, ReadOnlyAndOtherAttributesAreApplied) {
    QTemporaryDir source;
    test::PackedFile locked;
    locked.storedName = "locked.dat";
    locked.content = "keep me";
    locked.attributes = kCabinetReadOnly | kCabinetHidden | kCabinetArchive;
    test::PackedFile open;
    open.storedName = "sub\\open.dat";
    open.content = "change me";
    open.attributes = kCabinetSystem;
    ASSERT_TRUE(test::packWithLibgcab(source.filePath("attrs.cab"), {locked, open}));
    Extraction x(source.filePath("attrs.cab"));
    ASSERT_TRUE(x.result.ok());
    // Permission bits, not isWritable(): the tests may run as the superuser.
    EXPECT_FALSE(QFileInfo(x.folder + "locked.dat").permissions() & QFile::WriteOwner);
    // The backslash in the stored name "sub\\open.dat" has become a folder separator, and a file
    // without the read-only attribute stays writable for its owner.
    EXPECT_TRUE(QFileInfo(x.folder + "sub/open.dat").permissions() & QFile::WriteOwner);
    // Hidden and system are checked in the reported attributes, not on the disk; read-only is
    // checked in both places.
    EXPECT_EQ(x.extracted.files[0].attributes, locked.attributes);
    EXPECT_EQ(x.extracted.files[1].attributes, open.attributes);
    EXPECT_EQ(QFileInfo(x.folder + "locked.dat").lastModified(), locked.modified);

    // A second extraction replaces the read-only file.
    ExtractedCabinet again;
    EXPECT_TRUE(extractInto(source.filePath("attrs.cab"), x.folder, again).ok());
    EXPECT_EQ(fileBytes(x.folder + "locked.dat"), QByteArray("keep me"));
}

// Whatever was planted in the folder an extraction writes into, nothing is created outside it: a
// link standing for a folder on a member's path refuses the extraction before anything is made, and
// a link standing under a member's own name is replaced, not written through.
TEST(CabinetWorker, LinksInTheExtractFolderAreNeverFollowed) {
    QTemporaryDir temp;
    QTemporaryDir outside;
    const QString folder = temp.filePath("out/");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::link(outside.path(), folder + "d"));
    // The first part of this path, "d", is the planted link. If it were followed, the folders x
    // and y and the file would appear in outside, which is why the check below wants that folder
    // entirely empty, not merely free of files.
    ASSERT_TRUE(test::packOneFile(temp.filePath("deep.cab"), "d\\x\\y\\route.dat", "data"));
    ExtractedCabinet deep;
    const Result refused = extractInto(temp.filePath("deep.cab"), folder, deep);
    EXPECT_EQ(refused.messageId(), msg::kExtractFailed);
    EXPECT_TRUE(refused.detail().contains(QStringLiteral("フォルダ"))) << refused.detail().toStdString();
    EXPECT_TRUE(QDir(outside.path()).isEmpty());

    const QString victim = outside.filePath("victim.txt");
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep");
    file.close();
    ASSERT_TRUE(QFile::link(victim, folder + "route.dat"));
    ASSERT_TRUE(test::packOneFile(temp.filePath("plain.cab"), "route.dat", "data"));
    ExtractedCabinet plain;
    ASSERT_TRUE(extractInto(temp.filePath("plain.cab"), folder, plain));
    // The two halves of the proof: the link's target still holds "keep", and route.dat is now a
    // plain file with the new data. Reading route.dat alone would not tell, because a write
    // through the link would give "data" there as well.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("keep"));
    EXPECT_FALSE(QFileInfo(folder + "route.dat").isSymLink());
    EXPECT_EQ(fileBytes(folder + "route.dat"), QByteArray("data"));
}

// One cabinet that must be refused. reasonPart is UTF-8 and is looked for anywhere in the detail,
// so it may be a single word or the whole reason.
struct RefusalCase {
    const char* name;
    const char* fixture;
    const char* reasonPart; // a piece of the detail line
};

class CabinetExtractRefused : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(CabinetExtractRefused, ReportsFileCopyAndWritesNothing) {
    const RefusalCase& c = GetParam();
    WL_REQUIRE_FIXTURE(cabinet, c.fixture);
    // Has to exist before the extraction runs, or a message shown during it would not be recorded.
    MessageRecorder messages;
    Extraction x(cabinet);
    const QString detail = x.result.detail();
    EXPECT_FALSE(x.result.ok());
    EXPECT_TRUE(messages.empty()); // reported by value only
    EXPECT_EQ(x.result.messageId(), msg::kExtractFailed);
    EXPECT_EQ(x.result.icon(), MessageIcon::Error);
    EXPECT_TRUE(detail.contains(QString::fromUtf8(c.reasonPart))) << detail.toStdString();
    EXPECT_TRUE(isJapaneseReasonLine(detail)) << detail.toStdString();
    // Searches from the temporary root, not from the extract folder, so it finds half-written
    // files as well as anything that landed beside or above that folder.
    EXPECT_EQ(filesUnder(x.root.path()), QStringList());
    EXPECT_TRUE(x.extracted.files.isEmpty());
    EXPECT_TRUE(x.extracted.createdFolders.isEmpty());
}

// The Quantum case and the one that names .wlm and .txa depend on isJapaneseReasonLine removing
// those terms before it looks for Latin words. OverlongUtf8 is expected to fail because several of
// its files share a name, not because a name cannot be decoded.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, CabinetExtractRefused,
    ::testing::Values(
        RefusalCase{"HostileNames", "cabextract/dirwalk-vulns.cab", "ファイル名"},
        RefusalCase{"Quantum", "libmspack/mszip_lzx_qtm.cab", "Quantum"},
        RefusalCase{"Spanned", "cabextract/split-1.cab", "分割"},
        RefusalCase{"SpannedLast", "libarchive/test_read_format_cab_multi.p2.cab", "分割"},
        RefusalCase{"NoData", "libmspack/partial_nodata.cab",
                    "壊れているか途中で切れています（ファイルが途中で切れています）"},
        RefusalCase{"ShortHeader", "libmspack/partial_shortheader.cab", "ファイル"},
        RefusalCase{"CutFileName", "libmspack/partial_str_shortfname.cab", "ファイル"},
        RefusalCase{"MszipEndless", "libmspack/cve-2010-2800-mszip-infinite-loop.cab", "壊れて"},
        RefusalCase{"MszipOverRead", "libmspack/cve-2015-4470-mszip-over-read.cab", "壊れて"},
        RefusalCase{"LzxBroken", "libmspack/lzx-premature-matches.cab", "壊れて"},
        RefusalCase{"OverlongUtf8", "cabextract/utf8-stresstest.cab", "同じ名前のファイルが複数あります"},
        RefusalCase{"NotACabinet", "pngsuite/basi0g08.png", "ではないか、壊れています"},
        // The library's own refusals, each in the user's words.
        RefusalCase{"BadSignature", "libmspack/bad_signature.cab",
                    "再現ファイル（.wlm）や移動経路データファイル（.txa）ではないか、壊れています"},
        RefusalCase{"BadFolderIndex", "libmspack/bad_folderindex.cab", "フォルダの番号が正しくありません"},
        RefusalCase{"CutEntryList", "libmspack/partial_shortfile1.cab", "ファイルが途中で切れています"}),
    [](const auto& info) { return std::string(info.param.name); });

// Its data checksum is 0, "none": the library used to refuse it for that alone. Its LZX stream
// reaches before its start, which the library decodes as zeros; whatever such a cabinet holds, the
// readers after the extraction bound and refuse on their own.
TEST(CabinetWorker, BlockWithoutChecksumIsNotRefusedForIt) {
    WL_REQUIRE_FIXTURE(cabinet, "libarchive/test_read_format_cab_lzx_invalid_history.cab");
    Extraction x(cabinet);
    ASSERT_TRUE(x.result.ok()) << x.result.fullText().toStdString();
    ASSERT_EQ(x.extracted.files.size(), 1);
    EXPECT_EQ(x.extracted.files[0].size, 2);
}

TEST(CabinetWorker, BadChecksumAndMissingCabinetAreRefused) {
    WL_REQUIRE_FIXTURE(good, "libarchive/test_read_format_cab_2.cab");
    QTemporaryDir temp;
    // The first compressed byte of the first data block: a checksum mismatch.
    const QByteArray bytes = fileBytes(good);
    // Bytes 36 to 39 open the first folder entry, right after a fixed header of 36 bytes without
    // optional fields, and hold the offset of its first data block, lowest byte first. The quint8
    // casts keep bytes from 0x80 up from being sign-extended. In the offset passed below, 8 skips
    // the block's own header (checksum 4, packed size 2, unpacked size 2) and 4 more lands in the
    // packed data that the checksum covers.
    const quint32 firstData =
        quint8(bytes[36]) | quint8(bytes[37]) << 8 | quint8(bytes[38]) << 16 | quint8(bytes[39]) << 24;
    ASSERT_TRUE(test::copyWithFlippedByte(good, temp.filePath("bad.cab"), firstData + 8 + 4));
    Extraction corrupt(temp.filePath("bad.cab"));
    EXPECT_FALSE(corrupt.result.ok());
    EXPECT_EQ(corrupt.result.messageId(), msg::kExtractFailed);
    EXPECT_EQ(
        corrupt.result.detail(),
        QStringLiteral("ファイルが壊れているか途中で切れています（データのチェックサムが一致しません）\n"));
    EXPECT_EQ(filesUnder(corrupt.root.path()), QStringList());

    // Nothing was written under this name, so the worker has to report a file it cannot find in
    // the same form as a broken one.
    Extraction missing(temp.filePath("missing.cab"));
    EXPECT_FALSE(missing.result.ok());
    EXPECT_EQ(missing.result.messageId(), msg::kExtractFailed);
    EXPECT_FALSE(missing.result.detail().isEmpty());
    EXPECT_TRUE(isJapaneseReasonLine(missing.result.detail())) << missing.result.detail().toStdString();
}

struct TruncationCase {
    const char* name;
    const char* fixture;
    // The share is rounded down to whole bytes. It decides where the cut falls: in the first
    // fixture 30 leaves the list of entries incomplete, while 70 keeps the list and cuts a data
    // block.
    int percent;        // of the cabinet's bytes kept
    const char* reason; // the detail's reason line
};

class CabinetExtractTruncated : public ::testing::TestWithParam<TruncationCase> {};

TEST_P(CabinetExtractTruncated, SaysInJapaneseWhereTheCabinetEnds) {
    const TruncationCase& c = GetParam();
    WL_REQUIRE_FIXTURE(good, c.fixture);
    const QByteArray bytes = fileBytes(good);
    QTemporaryDir temp;
    QFile cut(temp.filePath("cut.cab"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() * c.percent / 100));
    // Closing writes out what is still buffered; without it the worker could see a shorter file
    // than the one meant.
    cut.close();
    Extraction x(cut.fileName());
    EXPECT_EQ(x.result.messageId(), msg::kExtractFailed);
    // Compares the whole detail, byte counts included. The counts follow from the fixture's size
    // and the percentage, as in 17974 of 32178 bytes at 50 percent, so changing either means new
    // numbers in the table.
    EXPECT_EQ(x.result.detail(), QString::fromUtf8(c.reason) + '\n');
    EXPECT_EQ(filesUnder(x.root.path()), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, CabinetExtractTruncated,
    ::testing::Values(
        TruncationCase{"InTheEntries", "libarchive/test_read_format_cab_2.cab", 30,
                       "ファイルが壊れています（ファイルが途中で切れています）"},
        TruncationCase{"InTheData", "libarchive/test_read_format_cab_2.cab", 70,
                       "ファイルが壊れているか途中で切れています（データブロックが途中で切れています（48 "
                       "バイトのうち 22 バイトしかありません））"},
        TruncationCase{"InALargeBlock", "python-cabarchive/multi-folder-compressed.cab", 50,
                       "ファイルが壊れているか途中で切れています（データブロックが途中で切れています（32178 "
                       "バイトのうち 17974 バイトしかありません））"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CabinetWorker, CreatesOneFileMszipCabinetWithLocalTime) {
    QTemporaryDir temp;
    QByteArray content;
    // MSZIP packs at most 32768 bytes into a block, so 100000 bytes need four: three full ones,
    // 98304 bytes, and one of 1696. The read-back therefore also covers the joins between blocks.
    for (int i = 0; i < 100000; ++i)
        content.append(char('a' + (i * 7) % 26));
    QDir().mkpath(temp.filePath("target"));
    const Result created =
        createCabinet(content, QDateTime(QDate(2023, 8, 9), QTime(21, 30, 44), Qt::LocalTime),
                      temp.filePath("target") + '/', QStringLiteral("旅の記録.wlm"));
    ASSERT_TRUE(created.ok()) << created.fullText().toStdString();
    const QString cabinet = temp.filePath("target/旅の記録.wlm");
    const QByteArray bytes = fileBytes(cabinet);
    // 44 is the fixed header of 36 bytes plus one folder entry of 8. The checks below index up to
    // byte 42, so a shorter file must stop the test here.
    ASSERT_GE(bytes.size(), 44);
    EXPECT_TRUE(bytes.startsWith("MSCF"));
    EXPECT_EQ(quint8(bytes[26]) | quint8(bytes[27]) << 8, 1); // one folder
    EXPECT_EQ(quint8(bytes[28]) | quint8(bytes[29]) << 8, 1); // one file
    EXPECT_EQ(quint8(bytes[30]) | quint8(bytes[31]) << 8, 0); // no spanning, no reserve
    EXPECT_EQ(quint8(bytes[36 + 6]) & 0x0F, 1);               // MSZIP
    // A name beyond ASCII is stored as UTF-8 with the attribute that says so.
    const int nameAt = bytes.indexOf(QStringLiteral("旅の記録.wlm").toUtf8() + '\0');
    // File entries start at 44, and each has 16 bytes of fixed fields before its name, so the name
    // cannot come earlier; a result of -1 for "not found" fails here too. The last two of those
    // bytes are the attributes, lowest byte first, which puts the UTF-8 bit 0x80 at nameAt - 2.
    ASSERT_GT(nameAt, 44);
    EXPECT_EQ(quint8(bytes[nameAt - 2]) & 0x80, 0x80);

    // Read back by our own extraction ...
    Extraction back(cabinet);
    ASSERT_TRUE(back.result.ok()) << back.result.fullText().toStdString();
    EXPECT_EQ(back.extracted.innerFileName(), QStringLiteral("旅の記録.wlm"));
    EXPECT_EQ(fileBytes(back.folder + QStringLiteral("旅の記録.wlm")), content);
    EXPECT_EQ(back.extracted.files[0].modified,
              QDateTime(QDate(2023, 8, 9), QTime(21, 30, 44), Qt::LocalTime));

    // ... and by an independent reader.
    if (QStandardPaths::findExecutable("cabextract").isEmpty())
        GTEST_SKIP() << "cabextract not installed";
    // By now the checks of the header and of our own extraction have run; a machine without the
    // tool skips only the comparison that follows.
    QProcess tool;
    tool.setWorkingDirectory(temp.path());
    tool.start("cabextract", {"-q", "-d", temp.filePath("peer"), cabinet});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    QProcess list;
    list.start("cabextract", {"-l", cabinet});
    ASSERT_TRUE(list.waitForFinished(60000));
    EXPECT_TRUE(list.readAllStandardOutput().contains("09.08.2023 21:30:44")); // the local time, as stored
    const QStringList peer = filesUnder(temp.filePath("peer"));
    // The independent reader's file is checked by count and content; its name is taken as found
    // and not compared.
    ASSERT_EQ(peer.size(), 1);
    EXPECT_EQ(fileBytes(temp.filePath("peer/") + peer[0]), content);
}

TEST(CabinetWorker, CreateFailureReportsAccessAndLeavesTargetAlone) {
    QTemporaryDir temp;
    const QString missing = temp.filePath("no/such/folder");
    // The slash is added for the call only: the expected detail names the folder without it.
    const Result noFolder = createCabinet("body", QDateTime::currentDateTime(), missing + '/', "doc.wlm");
    EXPECT_FALSE(noFolder.ok());
    EXPECT_EQ(noFolder.messageId(), msg::kNoWriteAccess);
    EXPECT_EQ(noFolder.detail(),
              QStringLiteral("保存先のフォルダ %1 がありません\n").arg(QDir::toNativeSeparators(missing)));
    EXPECT_EQ(noFolder.icon(), MessageIcon::Information);

    const Result noName = createCabinet("body", QDateTime::currentDateTime(), temp.path() + '/', QString());
    EXPECT_EQ(noName.messageId(), msg::kNoWriteAccess);
    EXPECT_EQ(noName.detail(), QStringLiteral("保存先のファイル名がありません\n"));
    // Neither failure may leave anything in the folder, so a partly written file would show up
    // here.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

struct NameCase {
    const char* name;
    // The name's bytes as a cabinet stores them, not yet decoded. The attributes beside them
    // choose the decoding: 0x20 alone means CP932, and 0xA0 adds the bit 0x80 for UTF-8.
    QByteArray raw;
    unsigned attributes;
    const char* expected; // UTF-8; nullptr: refused
};

class CabinetNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(CabinetNames, DecodeAndRefuseUnsafeNames) {
    const NameCase& c = GetParam();
    const std::optional<QString> name = safeRelativeCabinetName(c.raw, c.attributes);
    // A refusal is an empty optional, not an empty string. In the other branch "<refused>" stands
    // in for it, so a name wrongly refused shows plainly in the failure message.
    if (!c.expected)
        EXPECT_FALSE(name.has_value()) << name.value_or(QString()).toStdString();
    else
        EXPECT_EQ(name.value_or(QStringLiteral("<refused>")), QString::fromUtf8(c.expected));
}

// The overlong forms matter because a lax decoder reads C0 AF as "/" and C0 80 as NUL, which would
// slip past a check made on the raw bytes. ED A0 80 stands for the lone surrogate U+D800, and 0x20
// is below 0x40, the lowest second byte CP932 allows. Some literals are split in two because a hex
// escape takes in every hex digit after it: "\xAF" followed directly by "etc" would swallow the
// "e".
INSTANTIATE_TEST_SUITE_P(Table, CabinetNames,
                         ::testing::Values(NameCase{"Plain", "route.dat", 0x20, "route.dat"},
                                           NameCase{"Folders", "a\\b\\c.txt", 0x20, "a/b/c.txt"},
                                           NameCase{"Cp932TrailBackslash", "\x95\x5C.txt", 0x20, "表.txt"},
                                           NameCase{"Utf8Flagged", "t\xC3\xA9st.dat", 0xA0, "tést.dat"},
                                           NameCase{"Absolute", "/etc/passwd", 0x20, nullptr},
                                           NameCase{"AbsoluteBackslash", "\\absolute\\path", 0x20, nullptr},
                                           NameCase{"Parent", "..\\..\\x", 0x20, nullptr},
                                           NameCase{"InnerParent", "a/../../x", 0x20, nullptr},
                                           NameCase{"Drive", "C:\\Windows\\x", 0x20, nullptr},
                                           NameCase{"Dot", "./x", 0x20, nullptr},
                                           NameCase{"EmptyPart", "a//b", 0x20, nullptr},
                                           NameCase{"Empty", "", 0x20, nullptr},
                                           NameCase{"OverlongSlash",
                                                    "\xC0\xAF"
                                                    "etc",
                                                    0xA0, nullptr},
                                           NameCase{"OverlongNul",
                                                    "a\xC0\x80"
                                                    "b",
                                                    0xA0, nullptr},
                                           NameCase{"Surrogate", "\xED\xA0\x80x", 0xA0, nullptr},
                                           NameCase{"BadCp932", "\x81\x20x", 0x20, nullptr},
                                           NameCase{"Control",
                                                    "a\x01"
                                                    "b",
                                                    0x20, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wl
