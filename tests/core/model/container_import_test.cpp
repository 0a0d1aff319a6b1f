#include "model/container_import.h"
#include "model/replay_state.h"
#include "model/working_folder.h"
#include "support/cabinet_packer.h"
#include "support/fixtures.h"
#include "support/message_recorder.h"
#include "support/route_data_builder.h"
#include "text/cp932.h"
#include "text/message_ids.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wl {
namespace {

using test::BuiltLayer;
using test::BuiltNode;
using test::BuiltSlip;
using test::MessageRecorder;
using test::RouteDataBuilder;

// Each test gets its own temporary folder as the platform's temporary folder.
class ContainerImport : public ::testing::Test {
protected:
    // The old root is saved first so that TearDown can restore it. A failed ASSERT here makes
    // GoogleTest skip the test body but still run TearDown, so the redirected root does not leak
    // into the next test.
    void SetUp() override {
        previousRoot_ = setWorkingFolderRoot(temp_.path() + "/tmp");
        QDir().mkpath(temp_.path() + "/tmp");
        ASSERT_TRUE(allocateStore(state));
        state.settings = defaultReplaySettings();
    }
    void TearDown() override { setWorkingFolderRoot(previousRoot_); }

    QString working() const { return temp_.path() + "/tmp/" + workingFolderName(); }
    QString tempFile(const QString& name) const { return temp_.filePath(name); }

    // Packs one member into a cabinet in the temporary folder and returns its path. A packing
    // failure is recorded with EXPECT, because ASSERT cannot be used in a function returning a
    // value; the path comes back either way. A folder inside the cabinet is written with
    // backslashes in the inner name.
    QString pack(const QString& name, const RouteDataBuilder& builder,
                 const QByteArray& inner = "route.dat") {
        const QString path = temp_.filePath(name);
        EXPECT_TRUE(test::packOneFile(path, inner, builder.build()));
        return path;
    }

    // Each call loads into the same state and version, so a second import in one test runs on top
    // of what the first one left. Several tests depend on that to check clearing and replacement.
    Result import(const QString& path) { return importTimeSeriesFile(path, state, &version); }

    // Returned by value, so a test can alter its own copy. Many expected numbers below come from
    // this data: 2 layers, 3 nodes and 3 slips, with the layer, slip and position of a node given
    // by its first four values.
    static RouteDataBuilder sampleFile() {
        RouteDataBuilder b;
        b.background = test::pngBytes(80, 60, 0x808080);
        BuiltLayer a;
        a.name = "alpha";
        a.icon = test::pngBytes(64, 64, 0xFF0000);
        // Stored as hidden so that the expected value of 1 after the import proves that the flag
        // is reset rather than copied.
        a.shown = 0;
        BuiltLayer c;
        c.name = "gamma";
        b.layers = {a, c};
        // Slip 1 is named by nodes 1 and 2 (the first wins); slip 0 by none, slip 2 by node 0.
        b.nodes = {BuiltNode{0, 2, 50, 40, 0, 10}, BuiltNode{0, 1, 400, 300, 20, 30},
                   BuiltNode{1, 1, 700, 500, 40, 50}};
        BuiltSlip free;
        free.node = 1; // stored node ignored: no node names this slip
        free.text = "free";
        // Its rectangle starts at 0, 0, so the right and bottom values are also its size, 120 x
        // 90.
        BuiltSlip picture;
        picture.hasPicture = 1;
        picture.picture = test::pngBytes(30, 20, 0x00FF00);
        picture.left = 0;
        picture.top = 0;
        picture.right = 120;
        picture.bottom = 90;
        // The offset of 5 shows that the stored position is dropped and just the size survives: 65
        // - 5 = 60 wide and 25 - 5 = 20 high.
        BuiltSlip edge;
        edge.hasPicture = 1;
        edge.picture = test::pngBytes(4, 4, 0x0000FF);
        edge.left = 5;
        edge.top = 5;
        edge.right = 65;
        edge.bottom = 25;
        b.slips = {free, picture, edge};
        return b;
    }

    ReplayState state;
    // Filled in by the import; starting at 0 makes the expected 2 meaningful.
    int version = 0;

private:
    // Deletes its folder when the fixture is destroyed, which happens after TearDown has pointed
    // the root elsewhere.
    QTemporaryDir temp_;
    QString previousRoot_;
};

TEST_F(ContainerImport, ImportsAndNormalisesTheModel) {
    const QString path = pack("journey.txa", sampleFile());
    MessageRecorder messages;
    const Result result = import(path);
    ASSERT_TRUE(result.ok()) << result.fullText().toStdString();
    EXPECT_TRUE(messages.empty()); // the caller shows what happened, the import shows nothing
    EXPECT_EQ(version, 2);

    EXPECT_EQ(state.settings.loaded, 1);
    // The path is kept as CP932 bytes in a field of at most 260 bytes, so it is decoded before
    // comparing.
    EXPECT_EQ(fromCp932Field(state.settings.timeSeriesPath, 260), QDir::toNativeSeparators(path));
    EXPECT_FLOAT_EQ(state.map.zoom, 1.0f);
    EXPECT_EQ(state.map.fitToWindow, 0);
    EXPECT_EQ(state.map.mainLayer, 0);
    EXPECT_EQ(state.map.scrollX, 11); // kept for the caller to scroll to
    // Both layers must end up with the same values, although the sample gives an icon and a
    // cleared shown flag to the first alone.
    for (int i = 0; i < 2; ++i) {
        const LayerRecord& l = state.layers[i];
        EXPECT_EQ(l.frameCount, 1);
        EXPECT_EQ(l.shown, 1);
        EXPECT_EQ(l.rotateWithHeading, 1);
        EXPECT_EQ(l.imageWidth, 64);
        EXPECT_EQ(l.imageHeight, 64);
        EXPECT_EQ(l.drawWidth, 20);
        EXPECT_EQ(l.drawHeight, 20);
    }
    // The stored node 1 is replaced by -1, since the link is worked out from the nodes and not
    // from the slip.
    EXPECT_EQ(state.slips[0].node, -1);
    // Slip 1 hangs on node 1 at (400, 300): room up and left, so -100 with its stored 120 x 90.
    EXPECT_EQ(state.slips[1].node, 1);
    // Position -100, -100 plus the size 120 x 90 gives right = -100 + 120 = 20 and bottom = -100 +
    // 90 = -10.
    EXPECT_EQ((std::array<int, 4>{state.slips[1].rect[0], state.slips[1].rect[1], state.slips[1].rect[2],
                                  state.slips[1].rect[3]}),
              (std::array<int, 4>{-100, -100, 20, -10}));
    // Slip 2 hangs on node 0 at (50, 40), too near the edges: mirrored to +100.
    EXPECT_EQ(state.slips[2].node, 0);
    // Size 60 x 20 placed at +100 gives right = 160 and bottom = 120.
    EXPECT_EQ((std::array<int, 4>{state.slips[2].rect[0], state.slips[2].rect[1], state.slips[2].rect[2],
                                  state.slips[2].rect[3]}),
              (std::array<int, 4>{100, 100, 160, 120}));
    // The extracted file is gone; the working folder stays, private.
    EXPECT_EQ(state.innerFileName, QStringLiteral("route.dat"));
    EXPECT_FALSE(QFileInfo::exists(working() + "/route.dat"));
    // Qt keeps one hex digit per class of user, so 0x0077 selects the group and other bits; zero
    // means that neither has any access.
    EXPECT_EQ(QFileInfo(working()).permissions() & 0x0077, 0);
}

TEST_F(ContainerImport, ModelIsCompleteWithPicturesAndIcons) {
    const QString path = pack("plain.txa", sampleFile());
    ASSERT_TRUE(import(path));
    EXPECT_EQ(state.layerCount, 2);
    EXPECT_EQ(state.slips[2].node, 0);
    EXPECT_TRUE(state.layerPictures[0].hasImage());
    EXPECT_EQ(state.layerIconImages[0].size(), QSize(64, 64));
}

TEST_F(ContainerImport, NodeOfNoLayerLoadsAndKeepsItsSlip) {
    RouteDataBuilder b = sampleFile();
    // Clears the link of the original first node before the new one is put in front, which leaves
    // the new node as the sole one naming slip 2.
    b.nodes[0].slip = -1;
    b.nodes.prepend(BuiltNode{7, 2, 600, 450, 5, 5}); // layer 7 of 2: the first to name slip 2
    const Result result = import(pack("orphan.txa", b));
    ASSERT_TRUE(result.ok()) << result.fullText().toStdString();
    ASSERT_EQ(state.nodeCount, 4);
    EXPECT_EQ(state.nodes[0].layer, 7);
    EXPECT_EQ(state.slips[2].node, 0);
    // Prepending moved every node up by one, so the node that was 1 and names slip 1 is now 2.
    EXPECT_EQ(state.slips[1].node, 2); // the other slips follow their nodes as before
}

TEST_F(ContainerImport, ContainerPackedByTheGcabTool) {
    if (!test::gcabToolAvailable())
        GTEST_SKIP() << "gcab tool not installed";
    QTemporaryDir source;
    QFile route(source.filePath("route.dat"));
    ASSERT_TRUE(route.open(QIODevice::WriteOnly));
    route.write(sampleFile().build());
    // Closing flushes the data to disk; the external tool would otherwise risk packing a short
    // file.
    route.close();
    const QString path = source.filePath("tool.txa");
    ASSERT_TRUE(test::packWithGcabTool(path, {route.fileName()}));
    ASSERT_TRUE(import(path));
    EXPECT_EQ(state.nodeCount, 3);
    EXPECT_EQ(state.backgroundPicture.image().size(), QSize(80, 60));
}

TEST_F(ContainerImport, RefusedFileLeavesNothingLoadedAndAGoodOneFollows) {
    RouteDataBuilder tooMany;
    // One layer more than the limit of 1000, which is the smallest count that is refused.
    tooMany.layers = QList<BuiltLayer>(1001);
    const QString bad = pack("bad.txa", tooMany);
    const QString good = pack("good.txa", sampleFile());
    // Loads a model first, so that the zero counts and null pictures checked after the refusal
    // show real clearing and not just the initial state.
    ASSERT_TRUE(import(good));

    const Result refused = import(bad);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.messageId(), msg::kTooManyLayers);
    EXPECT_EQ(refused.detail(), QStringLiteral("1001 > 1000\n"));
    EXPECT_EQ(refused.icon(), MessageIcon::Error);
    EXPECT_EQ(state.layerCount + state.nodeCount + state.slipCount, 0);
    EXPECT_EQ(state.settings.loaded, 0);
    EXPECT_TRUE(state.backgroundPicture.isNull());
    EXPECT_TRUE(state.layerPictures[0].isNull());
    EXPECT_FALSE(QFileInfo::exists(working() + "/route.dat"));

    const Result again = import(good);
    ASSERT_TRUE(again.ok()) << again.fullText().toStdString();
    EXPECT_EQ(state.layerCount, 2);
    EXPECT_EQ(state.settings.loaded, 1);
}

TEST_F(ContainerImport, SameContainerTwiceGivesTheSameModel) {
    const QString path = pack("twice.txa", sampleFile());
    ASSERT_TRUE(import(path));
    // Copies the raw bytes of the 2 layer records, and below of the 3 slip records, so that a
    // difference in any field shows up, including one this test does not know by name.
    const QByteArray firstLayers(reinterpret_cast<const char*>(state.layers.data()), 2 * sizeof(LayerRecord));
    const QByteArray firstSlips(reinterpret_cast<const char*>(state.slips.data()), 3 * sizeof(SlipRecord));
    // Holding this copy keeps its buffer allocated, so the second import cannot be given the same
    // address by chance. The pointer comparison at the end relies on that.
    const QByteArray iconBytes = state.layerPictures[0].bytes();
    ASSERT_TRUE(import(path));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(state.layers.data()), 2 * sizeof(LayerRecord)),
              firstLayers);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(state.slips.data()), 3 * sizeof(SlipRecord)),
              firstSlips);
    EXPECT_EQ(state.layerPictures[0].bytes(), iconBytes);
    // The earlier pictures were released, not kept beside the new ones.
    EXPECT_FALSE(state.layerPictures[0].bytes().isSharedWith(iconBytes) &&
                 state.layerPictures[0].bytes().constData() == iconBytes.constData());
}

// The order of the members matters: the notes come first and the route data last, so reading the
// first member would fail. The stored name uses backslashes, while innerFileName is expected with
// forward slashes.
TEST_F(ContainerImport, TwoFileContainerReadsTheLastAndDeletesEverythingExtracted) {
    test::PackedFile notes;
    notes.storedName = "notes.txt";
    notes.content = "not route data";
    test::PackedFile route;
    route.storedName = "data\\deeper\\route.dat";
    route.content = sampleFile().build();
    const QString path = tempFile("two.txa");
    ASSERT_TRUE(test::packWithLibgcab(path, {notes, route}));
    QDir().mkpath(working() + "/data"); // there before: stays
    ASSERT_TRUE(import(path));
    EXPECT_EQ(state.innerFileName, QStringLiteral("data/deeper/route.dat"));
    // Hidden entries are listed too, so a leftover with a dot name would also fail the test.
    EXPECT_EQ(QDir(working()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"data"}));
    EXPECT_TRUE(QDir(working() + "/data").isEmpty());

    // A refused route data file goes the same way.
    route.content = "not route data either";
    ASSERT_TRUE(test::packWithLibgcab(path, {notes, route}));
    EXPECT_FALSE(import(path));
    EXPECT_TRUE(QDir(working() + "/data").isEmpty());
    EXPECT_FALSE(QFileInfo::exists(working() + "/notes.txt"));
}

TEST_F(ContainerImport, JapaneseNamesInsideAndOutside) {
    // The inner name is CP932 without the UTF-8 attribute, its 表 carrying a 0x5C trail byte.
    const QString path = tempFile(QStringLiteral("経路表.txa"));
    // The byte 0x5C is also the backslash that separates folders in a stored name. Splitting the
    // raw bytes before decoding would cut this name in the middle of its last character. The
    // result of toCp932 is dereferenced unchecked, so the name must have a CP932 form.
    ASSERT_TRUE(test::packOneFile(path, *toCp932(QStringLiteral("経路表.dat")), sampleFile().build()));
    ASSERT_TRUE(import(path));
    EXPECT_EQ(state.innerFileName, QStringLiteral("経路表.dat"));
    EXPECT_EQ(fromCp932Field(state.settings.timeSeriesPath, 260), QDir::toNativeSeparators(path));
    EXPECT_TRUE(QDir(working()).isEmpty());
}

TEST_F(ContainerImport, EndsWithTheModelAndLeavesTheRebuildToTheCaller) {
    // The map image and the rebuild follow the import; whatever they do, the model stays loaded.
    const QString path = pack("view.txa", sampleFile());
    // Marker values set before the import; finding them unchanged afterwards shows that the import
    // leaves these two settings to its caller.
    state.settings.secondsPerFrame = -1.0f;
    state.settings.dataFirstTime = TimeValue{kUnsetDate, 0};
    ASSERT_TRUE(import(path));
    EXPECT_EQ(state.settings.loaded, 1);
    EXPECT_EQ(state.layerCount, 2);
    EXPECT_EQ(state.settings.secondsPerFrame, -1.0f);
    EXPECT_EQ(double(state.settings.dataFirstTime.date), kUnsetDate); // packed: compared by value
}

TEST_F(ContainerImport, FailuresBeforeReadingReportAndChangeNothing) {
    const QString good = pack("keep.txa", sampleFile());
    // This model has to survive the three failures that follow, which is checked at the end of the
    // test.
    ASSERT_TRUE(import(good));

    // Message id 0 means that there is nothing to show, though the result still counts as a
    // failure.
    const Result quiet = import("no-separator.txa"); // no folder: refused quietly
    EXPECT_FALSE(quiet.ok());
    EXPECT_EQ(quiet.messageId(), 0);

    const Result missing = import(QFileInfo(good).path() + "/missing.txa");
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.messageId(), msg::kExtractFailed);
    // The file is named above the reason, in the user's words.
    EXPECT_TRUE(
        missing.detail().startsWith(QDir::toNativeSeparators(QFileInfo(good).path() + "/missing.txa") + "\n"))
        << missing.detail().toStdString();

    const QString unkept =
        QFileInfo(good).path() + QStringLiteral("/\u00e9\u0100.txa"); // Ā has no CP932 form
    // This file does not exist either, yet the answer is about its characters and not the
    // kExtractFailed of the missing file above. The path is therefore checked before extraction is
    // tried.
    const Result notCp932 = import(unkept);
    EXPECT_EQ(notCp932.messageId(), msg::kOpenFailed);
    EXPECT_EQ(notCp932.detail(), QDir::toNativeSeparators(unkept) +
                                     QStringLiteral("\nパスに Shift_JIS で表せない文字があります\n"));

    EXPECT_EQ(state.layerCount, 2);
    EXPECT_EQ(state.settings.loaded, 1);
}

// A link planted under the working folder's name is neither followed nor used: the import works in
// a folder of the process's own, under a name nobody could guess, and keeps it for its next operations.
TEST_F(ContainerImport, WorkingFolderNameTakenByALinkIsLeftAloneAndTheImportWorksElsewhere) {
    const QString good = pack("link.txa", sampleFile());
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), working()));
    EXPECT_TRUE(import(good));
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    EXPECT_TRUE(QFileInfo(working()).isSymLink());
    QString folder;
    ASSERT_TRUE(getWorkingFolder(folder));
    EXPECT_TRUE(QRegularExpression('^' + QRegularExpression::escape(working()) + "-[A-Za-z0-9]{6}$")
                    .match(folder)
                    .hasMatch())
        << folder.toStdString();
    EXPECT_EQ(QFileInfo(folder).permissions() & 0x7777, QFile::ReadOwner | QFile::WriteOwner |
                                                            QFile::ExeOwner | QFile::ReadUser |
                                                            QFile::WriteUser | QFile::ExeUser);
    QString again;
    ASSERT_TRUE(getWorkingFolder(again));
    EXPECT_EQ(again, folder);
    EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST_F(ContainerImport, WorkingFolderOwnedBySomeoneElseIsLeftAloneAndTheImportWorksElsewhere) {
    QDir().mkpath(working());
    QFile::setPermissions(working(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
    // Only the superuser can hand a folder to another user; others cannot set this case up.
    if (::geteuid() != 0 || ::chown(QFile::encodeName(working()).constData(), 65534, 65534) != 0)
        GTEST_SKIP() << "cannot give the folder to another user here";
    QString folder;
    ASSERT_TRUE(getWorkingFolder(folder));
    EXPECT_TRUE(folder.startsWith(working() + '-')) << folder.toStdString();
    EXPECT_TRUE(import(pack("owned.txa", sampleFile())));
    EXPECT_TRUE(QDir(working()).isEmpty());
    EXPECT_EQ(QFileInfo(working()).ownerId(), 65534u);
    EXPECT_EQ(QFileInfo(working()).permissions() & 0x0007,
              QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
}

TEST_F(ContainerImport, WorkingFolderWithWidePermissionsIsNarrowed) {
    // The folder is made in advance with read and execute for others and write for the group.
    // Under the mask 0x0077 that is 0x0025, so the final zero shows that an existing folder is
    // tightened and not just a new one.
    QDir().mkpath(working());
    QFile::setPermissions(working(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                         QFile::ReadOther | QFile::ExeOther | QFile::WriteGroup);
    QString folder;
    ASSERT_TRUE(getWorkingFolder(folder));
    EXPECT_EQ(folder, working());
    EXPECT_EQ(QFileInfo(working()).permissions() & 0x0077, 0);
}

// Real cabinets with several members and folders are not route data: refused, and nothing of
// them stays in the working folder.
TEST_F(ContainerImport, ForeignCabinetsLeaveNothingInTheWorkingFolder) {
    for (const char* name :
         {"libarchive/test_read_format_cab_2.cab", "libarchive/test_read_format_cab_3.cab",
          "libarchive/test_read_format_cab_filename_cp932.cab",
          "python-cabarchive/multi-folder-compressed.cab", "libmspack/normal_2files_2folders.cab"}) {
        const QString cabinet = test::thirdPartyFixture(name);
        // Skipping returns from the test body, so the first fixture that is absent also ends the
        // loop for those after it.
        if (cabinet.isEmpty())
            GTEST_SKIP() << "third-party fixture not available: " << name;
        const QString copy = tempFile("foreign.txa");
        // QFile::copy does not overwrite, so the copy from the previous round has to go first.
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(cabinet, copy));
        EXPECT_FALSE(import(copy)) << name;
        EXPECT_TRUE(QDir(working()).isEmpty()) << name;
    }
}

// Whatever was planted in the working folder while it was open to others is never used: every
// import reads in a private folder of its own (extraction itself is tested in
// CabinetWorker.LinksInTheExtractFolderAreNeverFollowed), and what was planted stays as it was.
TEST_F(ContainerImport, LinksInTheWorkingFolderAreNeverFollowed) {
    QString folder;
    // Creates the folder, which must exist before a link can be planted inside it.
    ASSERT_TRUE(getWorkingFolder(folder));
    QTemporaryDir outside;
    ASSERT_TRUE(QFile::link(outside.path(), working() + "/d"));
    // The inner path starts with the name of the planted link. If extraction followed it,
    // x/y/route.dat would appear in the outside folder, so that folder is checked for emptiness
    // before the victim file is put there.
    ASSERT_TRUE(import(pack("deep.txa", sampleFile(), "d\\x\\y\\route.dat")));
    EXPECT_TRUE(QDir(outside.path()).isEmpty());

    const QString victim = outside.filePath("victim.txt");
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep");
    file.close();
    // Has the default inner name used by pack, so writing through the link would replace "keep"
    // and cleaning up by name would remove the link. The content and the listing below check for
    // both.
    ASSERT_TRUE(QFile::link(victim, working() + "/route.dat"));
    ASSERT_TRUE(import(pack("plain.txa", sampleFile())));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("keep"));
    // Both planted links must still be listed, and nothing else beside them.
    EXPECT_EQ(QDir(working()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{"d", "route.dat"}));
}

// One kind of path that exists but is not a regular file. The name becomes the last part of the
// test's name, so it must be unique and made of characters GoogleTest accepts there.
struct NonRegularCase {
    const char* name;
    bool fifo; // else a folder
};

class ContainerImportNonRegular : public ContainerImport,
                                  public ::testing::WithParamInterface<NonRegularCase> {};

// A FIFO would block the reader for good; neither it nor a folder is opened.
TEST_P(ContainerImportNonRegular, IsRefusedBeforeOpeningWithAClearReason) {
    const QString path = tempFile("odd.txa");
    // Either branch creates something real at the path, so the refusal cannot be mistaken for a
    // missing file. The mode 0600 lets the owner read the FIFO, so permissions are not what stops
    // the import.
    if (GetParam().fifo)
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        ASSERT_TRUE(QDir().mkpath(path));
    const Result result = import(path);
    EXPECT_EQ(result.messageId(), msg::kExtractFailed);
    EXPECT_EQ(result.detail(),
              QDir::toNativeSeparators(path) +
                  QStringLiteral("\n通常のファイルではありません（フォルダや特殊なファイルです）\n"));
    EXPECT_EQ(state.settings.loaded, 0);
}

// The last argument names each case after its name field, giving tests that end in /Fifo and
// /Folder instead of /0 and /1.
INSTANTIATE_TEST_SUITE_P(Kinds, ContainerImportNonRegular,
                         ::testing::Values(NonRegularCase{"Fifo", true}, NonRegularCase{"Folder", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wl
