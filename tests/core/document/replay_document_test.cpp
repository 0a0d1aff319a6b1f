/*
 * Drives a ReplayDocument through imports, opens, saves, edits and chained playback, and checks
 * the returned Result, the state left behind and the order of the signals. Most tests pack the
 * small journey() container, import it, and then create a SignalLog, so that the log holds just
 * the signals of the operation under test. Where a test needs values that would be laborious to
 * reach through the document's own calls, it writes them through writableState() or
 * writableFrames(). The fixture swaps the working folder root for one in a temporary folder and
 * puts it back afterwards, so tests that change the root themselves must restore it before they go
 * on.
 */
#include "document/replay_document.h"

#include "list/ole_date.h"
#include "model/working_folder.h"
#include "support/cabinet_packer.h"
#include "support/document_access.h"
#include "support/message_recorder.h"
#include "support/route_data_builder.h"
#include "text/cp932.h"
#include "text/message_ids.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace wl {
namespace {

using test::BuiltLayer;
using test::BuiltNode;
using test::BuiltSlip;
using test::RouteDataBuilder;

// Records the document's signals in the order they come.
class SignalLog {
public:
    // The lambdas capture this, and context_ is the receiver of each connection. When a log goes
    // out of scope its connections end with it, so a document that outlives the log does not call
    // into a dead object.
    explicit SignalLog(ReplayDocument& document) {
        QObject::connect(&document, &ReplayDocument::loaded, &context_,
                         [this](ReplayDocument::LoadKind kind) {
                             // The kind's numeric value is the index, so the names must stay in
                             // the order of the LoadKind values; a kind beyond the third would
                             // read past the array.
                             const char* names[] = {"loaded new", "loaded imported", "loaded opened"};
                             calls << QString::fromLatin1(names[static_cast<int>(kind)]);
                         });
        QObject::connect(&document, &ReplayDocument::rangeComputed, &context_, [this] { calls << "range"; });
        QObject::connect(&document, &ReplayDocument::listChanged, &context_, [this] { calls << "list"; });
        // A bool goes into the text as 0 or 1, so a rebuild that resets the markers reads "rebuilt
        // 1".
        QObject::connect(&document, &ReplayDocument::rebuilt, &context_,
                         [this](bool markers) { calls << QStringLiteral("rebuilt %1").arg(markers); });
        QObject::connect(&document, &ReplayDocument::frameTableRefused, &context_,
                         [this] { calls << "table refused"; });
        QObject::connect(&document, &ReplayDocument::frameChanged, &context_,
                         [this](int frame) { calls << QStringLiteral("frame %1").arg(frame); });
        QObject::connect(&document, &ReplayDocument::modifiedChanged, &context_,
                         [this](bool modified) { calls << QStringLiteral("modified %1").arg(modified); });
        // Just the file name is logged, which keeps the temporary folder out of the expected
        // strings. A cleared path gives "path " with the space still at its end.
        QObject::connect(&document, &ReplayDocument::filePathChanged, &context_,
                         [this](const QString& path) { calls << "path " + QFileInfo(path).fileName(); });
        QObject::connect(&document, &ReplayDocument::zoomChanged, &context_,
                         [this](float zoom) { calls << QStringLiteral("zoom %1").arg(zoom); });
        QObject::connect(&document, &ReplayDocument::fitToWindowChanged, &context_,
                         [this](bool on) { calls << QStringLiteral("fit %1").arg(on); });
        QObject::connect(&document, &ReplayDocument::scrollPositionChanged, &context_,
                         [this](QPoint p) { calls << QStringLiteral("scroll %1,%2").arg(p.x()).arg(p.y()); });
        QObject::connect(&document, &ReplayDocument::slipSelectionChanged, &context_,
                         [this] { calls << "selection"; });
    }
    QStringList calls;

private:
    // Declared after calls and so destroyed before it: the connections are gone by the time the
    // list is.
    QObject context_;
};

// Each test imports through a working folder of its own.
class ReplayDocumentTest : public ::testing::Test {
protected:
    // The root is switched before anything is imported, so bodies are unpacked below temp_. The
    // list style source is set before allocate(), and resetToNew() then gives each test the
    // defaults of a new replay, such as 2400 frames.
    void SetUp() override {
        previousRoot_ = setWorkingFolderRoot(temp_.path() + "/tmp");
        QDir().mkpath(temp_.path() + "/tmp");
        document.setListStyleSource([] { return ListStyles{}; });
        ASSERT_TRUE(document.allocate());
        document.resetToNew();
    }
    // Runs before the members are destroyed, so the root no longer points into temp_ when that
    // folder is deleted.
    void TearDown() override { setWorkingFolderRoot(previousRoot_); }

    QString folder(const QString& name) const { return temp_.filePath(name); }
    QString workingFolder() const { return temp_.path() + "/tmp/" + workingFolderName(); }

    // Uses EXPECT because a fatal assertion cannot stand in a function that returns a value. A
    // failed pack is therefore reported here, and the caller goes on with a path that may not hold
    // a container.
    QString pack(const QString& name, const RouteDataBuilder& builder) {
        const QString path = temp_.filePath(name);
        EXPECT_TRUE(test::packOneFile(path, "route.dat", builder.build()));
        return path;
    }

    // Two layers over ten minutes; node 1 carries no slip, so the article command can add one.
    static RouteDataBuilder journey() {
        // Times are seconds from the start of the data, and the last one is 600. Over the default
        // 2400 frames that makes 0.25 seconds a frame, a number several tests rely on. The single
        // slip belongs to node 2; the other nodes have -1 for none.
        RouteDataBuilder b;
        b.layers = QList<BuiltLayer>(2);
        b.nodes = {BuiltNode{0, -1, 100, 100, 0, 0}, BuiltNode{0, -1, 400, 300, 600, 600},
                   BuiltNode{1, 0, 200, 200, 0, 60}, BuiltNode{1, -1, 300, 100, 300, 300}};
        BuiltSlip slip;
        slip.text = "pier";
        b.slips = {slip};
        return b;
    }

    ReplayDocument document;
    // A reference to the live state, so a check after a call sees that call's effect. Tests that
    // need the state from before make a copy. It must be declared after document, which it is
    // initialized from.
    const ReplayState& state = document.state();
    test::MessageRecorder messages;

private:
    QTemporaryDir temp_;
    QString previousRoot_;
};

TEST_F(ReplayDocumentTest, AnImportIsOneCallThatEndsRebuiltAndModified) {
    SignalLog log(document);
    int version = 0;
    ASSERT_TRUE(document.importContainer(pack("journey.txa", journey()), &version));
    EXPECT_EQ(version, 2);
    // The order is part of what is tested: the data is announced as loaded before the range, the
    // list and the rebuild that are derived from it, and the modified state comes last, once all
    // of them have succeeded.
    EXPECT_EQ(log.calls, QStringList({"loaded imported", "range", "list", "rebuilt 1", "modified 1"}));
    EXPECT_TRUE(document.isModified());
    EXPECT_TRUE(document.mapImage().isReady());
    EXPECT_TRUE(document.mapImage().image().isNull()) << "a map without a picture takes no memory";
    // The rebuild filled in the clock of the replay.
    EXPECT_EQ(state.settings.loaded, 1);
    // The date is a count of days, so the .25 is a quarter of a day: the replay starts at 06:00.
    EXPECT_EQ(double(state.settings.replayStart.date), 45000.25);
    EXPECT_EQ(double(state.settings.replayEnd.date), double(state.settings.dataLastTime.date));
    // 600 seconds of data over 2400 frames.
    EXPECT_FLOAT_EQ(state.settings.secondsPerFrame, 0.25f);
    EXPECT_EQ(document.frames().table().totalFrames(), 2400);
    // One row for each of the journey's four nodes.
    EXPECT_EQ(document.frames().list().rowCount(), 4);
    EXPECT_EQ(document.frames().maxIconCount(), 2);
    EXPECT_TRUE(messages.empty()) << "the document shows nothing itself";
}

TEST_F(ReplayDocumentTest, ImportFailuresComeBackWithTheirMessage) {
    // A refused file: nothing loaded, nothing modified, the reason returned.
    RouteDataBuilder tooMany;
    // One layer more than the limit; the detail gives both numbers.
    tooMany.layers = QList<BuiltLayer>(1001);
    SignalLog log(document);
    const Result refused = document.importContainer(pack("many.txa", tooMany));
    EXPECT_EQ(refused.messageId(), msg::kTooManyLayers);
    EXPECT_EQ(refused.detail(), QStringLiteral("1001 > 1000\n"));
    // Still 0 from the reset in SetUp: the container is refused before its data counts as loaded.
    EXPECT_EQ(state.settings.loaded, 0);
    EXPECT_TRUE(log.calls.isEmpty());

    // A map that cannot be drawn: the model stays loaded, the document is not modified.
    RouteDataBuilder huge = journey();
    // 30000 × 30000 is 900 million pixels. The drawing fails after the model has been read, which
    // is why loaded is 1 this time while the document stays unmodified.
    huge.mapWidth = huge.mapHeight = 30000;
    const Result map = document.importContainer(pack("huge.txa", huge));
    EXPECT_EQ(map.messageId(), msg::kMemoryFailed);
    EXPECT_EQ(state.settings.loaded, 1);
    EXPECT_FALSE(document.isModified());

    // A range too short for the frames: msg::kRangeTooShort with both times, still loaded and not modified.
    RouteDataBuilder brief = journey();
    // A single node between seconds 1 and 2 leaves at most two seconds for 2400 frames, under a
    // thousandth of a second each. The nodes replaced here include the one that used the slip, so
    // the slip is removed as well.
    brief.nodes = {BuiltNode{0, -1, 5, 6, 1, 2}};
    brief.slips.clear();
    const Result range = document.importContainer(pack("brief.txa", brief));
    EXPECT_EQ(range.messageId(), msg::kRangeTooShort);
    EXPECT_TRUE(range.detail().startsWith(QStringLiteral("開始時間 : ")));
    EXPECT_EQ(state.settings.loaded, 1);
    EXPECT_FALSE(document.isModified());
    EXPECT_TRUE(messages.empty());
}

TEST_F(ReplayDocumentTest, AFileThatIsNoReplayIsNamedAndExplainedInPlainWords) {
    // A text file named as a document, and an empty container.
    const QString text = folder("notes.wlm");
    const QString empty = folder("empty.txa");
    {
        // The files are closed at the end of this block, which puts the text on disk before load()
        // reads it. The second file is just opened, which is enough to create it with no content.
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("shopping list\n");
        QFile none(empty);
        ASSERT_TRUE(none.open(QIODevice::WriteOnly));
    }
    // The two extensions lead load() down different ways, one opening a document and one importing
    // a container, yet both must fail with the same message.
    for (const QString& path : {text, empty}) {
        const Result result = document.load(path);
        EXPECT_EQ(result.messageId(), msg::kExtractFailed) << path.toStdString();
        const QStringList lines = result.detail().split('\n');
        ASSERT_GE(lines.size(), 2) << result.detail().toStdString();
        EXPECT_EQ(lines[0], QDir::toNativeSeparators(path)) << "the file is named first";
        EXPECT_FALSE(result.detail().contains('[')) << result.detail().toStdString();
        // The word for a cabinet belongs to the container format and would tell someone who picked
        // the wrong file nothing.
        EXPECT_FALSE(result.detail().contains(QStringLiteral("キャビネット")))
            << result.detail().toStdString();
        EXPECT_EQ(state.settings.loaded, 0);
    }
}

TEST_F(ReplayDocumentTest, ANewReplayForgetsEverythingDerived) {
    ASSERT_TRUE(document.importContainer(pack("journey.txa", journey())));
    // Set away from the default, so that the 2400 found after the reset proves it was put back and
    // not just left alone.
    test::writableState(document).settings.totalFrames = 4800;
    SignalLog log(document);
    document.resetToNew();
    // The list is emptied before the new replay is announced, so whoever reacts to the load finds
    // no old rows.
    EXPECT_EQ(log.calls, QStringList({"list", "loaded new"}));
    EXPECT_EQ(state.settings.loaded, 0);
    EXPECT_EQ(state.settings.totalFrames, 2400);
    // Counts are not negative, so a sum of zero means that all three are zero.
    EXPECT_EQ(state.layerCount + state.nodeCount + state.slipCount, 0);
    EXPECT_FLOAT_EQ(state.map.zoom, 1.0f);
    EXPECT_EQ(document.frames().list().rowCount(), 0);
    EXPECT_EQ(document.frames().table().totalFrames(), 0);
    EXPECT_FALSE(document.mapImage().isReady());
}

TEST_F(ReplayDocumentTest, AnOpenedReplayKeepsItsMarkersAndStartsPausedForward) {
    ASSERT_TRUE(document.importContainer(pack("journey.txa", journey())));
    // As a document saved while playing backwards at the fastest speed, markers moved in.
    ReplaySettings& s = test::writableState(document).settings;
    s.playForward = 0;
    s.paused = 0;
    s.speedDivisor = 16;
    // A marker 60 seconds into the data differs from where a fresh import would put it, so a
    // rebuild that reset the markers would be noticed.
    s.replayStart.date = addSeconds(s.dataFirstTime.date, 60);
    test::writableState(document).layers[1].currentFrame = 3;
    const double start = s.replayStart.date;
    SignalLog log(document);
    ASSERT_TRUE(document.finishOpening());
    // Two differences from an import: "rebuilt 0" says the markers were kept, and the load is
    // announced at the end, when everything derived from it is ready.
    EXPECT_EQ(log.calls, QStringList({"range", "list", "rebuilt 0", "loaded opened"}));
    EXPECT_EQ(double(s.replayStart.date), start);
    EXPECT_EQ(s.playForward, 1);
    EXPECT_EQ(s.paused, 1);
    // The speed returns from 16 to the starting value of 4, just as direction and pause return to
    // theirs.
    EXPECT_EQ(s.speedDivisor, 4);
    // Icon animation starts over as well: the 3 set above does not survive the open.
    EXPECT_EQ(state.layers[1].currentFrame, 0);

    // An opened document whose map cannot be drawn still stops the clock, and says so, before it
    // fails: a running clock would otherwise tick over a replay that is not there.
    s.paused = 0;
    s.speedDivisor = 16;
    test::writableState(document).map.mapWidth = 30000;
    test::writableState(document).map.mapHeight = 30000;
    // SignalLog does not listen to playbackChanged, so it gets a spy of its own.
    QSignalSpy playback(&document, &ReplayDocument::playbackChanged);
    EXPECT_EQ(document.finishOpening().messageId(), msg::kMemoryFailed);
    EXPECT_FALSE(document.playing());
    EXPECT_EQ(s.speedDivisor, 4);
    // At least one announcement is required; how many the pause and the change of speed make
    // between them is left open.
    EXPECT_GE(playback.count(), 1);
}

TEST_F(ReplayDocumentTest, TheArticleCommandPlacesANewSlipAndModifies) {
    ASSERT_TRUE(document.importContainer(pack("journey.txa", journey())));
    // The import left the document modified. Clearing that means the modified state checked below
    // can come from the edit alone.
    document.setModified(false);
    SignalLog log(document);
    bool rebuilt = false;
    ASSERT_TRUE(document.editArticle(1, "arrived", &rebuilt));
    EXPECT_TRUE(rebuilt);
    EXPECT_EQ(log.calls, QStringList({"range", "list", "rebuilt 0", "modified 1"}));
    ASSERT_EQ(state.slipCount, 2);
    // Slip 0 came with the import, so the new one takes index 1. Node and slip point at each
    // other, and both links have to be set.
    EXPECT_EQ(state.nodes[1].slip, 1);
    EXPECT_EQ(state.slips[1].node, 1);
    EXPECT_EQ(state.slips[1].captionPlace, 1);
    // Placed beside its node at (400, 300): up and left, sized for its text.
    EXPECT_EQ(state.slips[1].rect[0], -100);
    EXPECT_EQ(state.slips[1].rect[1], -100);
    // The size depends on the text as it is measured, so just the order of the edges is checked:
    // right beyond left, bottom beyond top.
    EXPECT_GT(state.slips[1].rect[2], state.slips[1].rect[0]);
    EXPECT_GT(state.slips[1].rect[3], state.slips[1].rect[1]);

    // A full slip table refuses and changes nothing.
    document.setModified(false);
    // Raising the count is enough to make the table look full. Node 3 has no slip yet, so an
    // article for it would need a new one.
    test::writableState(document).slipCount = kMaxSlips;
    const Result full = document.editArticle(3, "no room");
    EXPECT_EQ(full.messageId(), msg::kSlipLimitReached);
    EXPECT_FALSE(document.isModified());
}

TEST_F(ReplayDocumentTest, TheReproductionTimeRebuildsFromFrameZeroAndIsKeptAsAChange) {
    ASSERT_TRUE(document.importContainer(pack("journey.txa", journey())));
    document.setModified(false);
    // Away from frame 0, so that the return to the first frame after the rebuild is a real change.
    document.setShownFrame(100);
    SignalLog log(document);
    ASSERT_TRUE(document.setTotalFrames(2400));
    EXPECT_TRUE(log.calls.isEmpty()) << "the time in effect changes nothing";
    ASSERT_TRUE(document.setTotalFrames(4800));
    // Saved with the document, so a new time is a change that a close will not drop unasked.
    EXPECT_EQ(log.calls, QStringList({"modified 1", "range", "list", "rebuilt 1", "frame 0"}));
    EXPECT_EQ(document.frames().table().totalFrames(), 4800);
    EXPECT_TRUE(document.isModified());

    // A table that does not fit says so, so that a shorter time can be chosen.
    log.calls.clear();
    // 16384 bytes for 7200 frames is little more than two bytes a frame, so the table cannot be
    // built.
    test::writableFrames(document).table().setByteLimit(16 * 1024);
    const Result refused = document.setTotalFrames(7200);
    EXPECT_EQ(refused.messageId(), msg::kMemoryFailedShortenTime);
    EXPECT_TRUE(log.calls.contains("table refused"));
    // The refused time stays in the settings and is not turned back to 4800. A caller that wants
    // the old time has to set it again.
    EXPECT_EQ(state.settings.totalFrames, 7200);
}

TEST_F(ReplayDocumentTest, FilesAreToldApartByTheirExtension) {
    // Case does not matter, folders in front are ignored, and a bare "wlm" without a dot is a name
    // and not an extension.
    EXPECT_EQ(replayFileKind("a/b.TXA"), ReplayFileKind::TimeSeries);
    EXPECT_EQ(replayFileKind("b.wLm"), ReplayFileKind::ReplayDocument);
    EXPECT_EQ(replayFileKind("b.txt"), ReplayFileKind::Other);
    EXPECT_EQ(replayFileKind("wlm"), ReplayFileKind::Other);

    // The test makes no file of this name: the extension settles the answer, and the detail
    // repeats the name as it was given.
    const Result other = document.load(QStringLiteral("notes.txt"));
    EXPECT_EQ(other.messageId(), msg::kUnsupportedFileType);
    EXPECT_EQ(other.detail(), QStringLiteral("notes.txt\n"));

    // The same entry point takes a container and imports it, as the frame table shows.
    ASSERT_TRUE(document.load(pack("journey.txa", journey())));
    EXPECT_EQ(state.settings.loaded, 1);
    EXPECT_EQ(document.frames().table().totalFrames(), 2400);
}

// The model as a document keeps it: counts, every record byte for byte, both settings blocks.
void expectSameModel(const ReplayState& a, const ReplayState& b) {
    // The counts come first because they set how many bytes are compared below. A fatal failure
    // leaves just this function, and the calling test runs on.
    ASSERT_EQ(a.layerCount, b.layerCount);
    ASSERT_EQ(a.nodeCount, b.nodeCount);
    ASSERT_EQ(a.slipCount, b.slipCount);
    // Records beyond the count are left out, so what remains in unused slots makes no difference.
    // Within the count any differing byte fails, including fields the tests do not name.
    EXPECT_EQ(std::memcmp(a.layers.data(), b.layers.data(), sizeof(LayerRecord) * size_t(a.layerCount)), 0);
    EXPECT_EQ(std::memcmp(a.nodes.data(), b.nodes.data(), sizeof(NodeRecord) * size_t(a.nodeCount)), 0);
    EXPECT_EQ(std::memcmp(a.slips.data(), b.slips.data(), sizeof(SlipRecord) * size_t(a.slipCount)), 0);
    EXPECT_EQ(std::memcmp(&a.map, &b.map, sizeof(MapSettings)), 0);
    EXPECT_EQ(std::memcmp(&a.settings, &b.settings, sizeof(ReplaySettings)), 0);
}

// A file that cannot be opened gives an empty array, the same as an empty file. Two unreadable
// files would therefore compare equal, so a caller should first check that its reference bytes are
// not empty.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(ReplayDocumentTest, ASavedDocumentReopensAsItWasLeft) {
    ASSERT_TRUE(document.importContainer(pack("journey.txa", journey())));
    // Adds a second slip, so the saved model holds something that the container did not.
    ASSERT_TRUE(document.editArticle(1, "arrived"));
    const QString path = folder("trip.wlm");
    ASSERT_TRUE(document.saveDocumentFile(path));
    EXPECT_FALSE(document.isModified());
    // Copied after the save and not before it, because saving changes the state too: it deselects
    // the slips.
    const ReplayState saved = document.state();

    // Neither allocate() nor resetToNew() is called on this one: an open has to work on a document
    // that was just constructed.
    ReplayDocument reopened;
    reopened.setListStyleSource([] { return ListStyles{}; });
    int version = 0;
    ASSERT_TRUE(reopened.openDocumentFile(path, &version));
    EXPECT_EQ(version, 2);
    EXPECT_EQ(reopened.state().innerFileName, QStringLiteral("trip.wlm"))
        << "the body is named as the document";
    expectSameModel(saved, reopened.state());
    EXPECT_EQ(reopened.frames().list().rowCount(), document.frames().list().rowCount());
    EXPECT_TRUE(reopened.mapImage().isReady());
    EXPECT_TRUE(messages.empty());
}

// A FIFO under a document's name would block the open for good: it is refused before opening, and
// the replay stays as it was.
TEST_F(ReplayDocumentTest, AFifoNamedLikeADocumentIsRefusedBeforeOpening) {
    ASSERT_TRUE(document.importContainer(pack("journey.txa", journey())));
    const QString pipe = folder("pipe.wlm");
    // Mode 0600 lets the owner read and write, so missing permissions cannot be what causes the
    // refusal.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const Result refused = document.load(pipe);
    EXPECT_EQ(refused.messageId(), msg::kExtractFailed);
    EXPECT_TRUE(refused.detail().contains(QStringLiteral("通常のファイルではありません")))
        << refused.detail().toStdString();
    // The journey's two layers are still there.
    EXPECT_EQ(state.layerCount, 2);
}

TEST_F(ReplayDocumentTest, AFailedOpenLeavesTheReplayAsItWas) {
    ASSERT_TRUE(document.importContainer(pack("journey.txa", journey())));
    const ReplayState before = document.state();
    SignalLog log(document);

    // A time-series container under a document's name is not a document.
    const QString disguised = folder("disguised.wlm");
    // A real container under the wrong extension gets as far as the format check, so it gives a
    // different message than the plain text file in the test above.
    ASSERT_TRUE(QFile::copy(folder("journey.txa"), disguised));
    EXPECT_EQ(document.openDocumentFile(disguised).messageId(), msg::kWrongFileFormat);
    const Result missing = document.openDocumentFile(folder("missing.wlm"));
    EXPECT_EQ(missing.messageId(), msg::kFileNotFound);
    EXPECT_EQ(missing.detail(), QDir::toNativeSeparators(folder("missing.wlm")) + QLatin1Char('\n'));
    ASSERT_TRUE(QDir().mkpath(folder("folder.wlm")));
    EXPECT_EQ(document.openDocumentFile(folder("folder.wlm")).messageId(), msg::kCannotOpenFolder);
    // The container was packed at the top of this test and exists, so nothing but its extension
    // keeps it from being opened. The result is a failure that carries no message id.
    const Result other = document.openDocumentFile(folder("journey.txa"));
    EXPECT_FALSE(other);
    EXPECT_EQ(other.messageId(), 0) << "only .wlm paths are documents";

    expectSameModel(before, document.state());
    EXPECT_EQ(document.frames().table().totalFrames(), 2400);
    // Not one signal in four failed opens: a window that follows the document has nothing to
    // redraw.
    EXPECT_TRUE(log.calls.isEmpty());
}

TEST_F(ReplayDocumentTest, AFailedSaveKeepsTheFileThatWasThere) {
    // Nothing loaded: nothing to save, no file made.
    EXPECT_EQ(document.saveDocumentFile(folder("empty.wlm")).messageId(), msg::kNoTimeSeriesFileYet);
    EXPECT_FALSE(QFile::exists(folder("empty.wlm")));

    ASSERT_TRUE(document.importContainer(pack("journey.txa", journey())));
    // A folder of its own, so that its permissions can be taken away and its listing compared
    // without touching the rest of temp_.
    const QString path = folder("kept/trip.wlm");
    ASSERT_TRUE(QDir().mkpath(folder("kept")));
    ASSERT_TRUE(document.saveDocumentFile(path));
    const QByteArray old = fileBytes(path);
    ASSERT_FALSE(old.isEmpty());

    // The replay now differs from the file on disk, so a save that wrongly got through would
    // change the bytes.
    ASSERT_TRUE(document.editArticle(3, "changed"));

    // No working folder for the body (the temporary folder is a file): the old document stays.
    QFile blocker(folder("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString previousRoot = setWorkingFolderRoot(folder("blocked"));
    EXPECT_EQ(document.saveDocumentFile(path).messageId(), msg::kWorkingFolderFailed);
    // Put back at once: the cases below must fail at their target, not at the working folder.
    setWorkingFolderRoot(previousRoot);
    EXPECT_EQ(fileBytes(path), old);

    // A folder that does not exist cannot hold the cabinet: msg::kNoWriteAccess, and no body left behind.
    EXPECT_EQ(document.saveDocumentFile(folder("nowhere/trip.wlm")).messageId(), msg::kNoWriteAccess);
    EXPECT_TRUE(QDir(workingFolder()).entryList(QDir::Files).isEmpty());

    // A folder that cannot be written: msg::kNoWriteAccess, the old document byte for byte, nothing else
    // there.
    ASSERT_TRUE(QFile::setPermissions(folder("kept"), QFile::ReadOwner | QFile::ExeOwner));
    // A user with full rights can write there all the same. The save is then not tried and the
    // test is skipped.
    const bool writable = QFileInfo(folder("kept")).isWritable();
    const Result refused = writable ? Result() : document.saveDocumentFile(path);
    // The rights come back before any check or skip can leave the test, or the temporary folder
    // could not be cleaned up.
    QFile::setPermissions(folder("kept"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (writable)
        GTEST_SKIP() << "running with rights that write into read-only folders";
    EXPECT_EQ(refused.messageId(), msg::kNoWriteAccess);
    EXPECT_TRUE(document.isModified());
    EXPECT_EQ(fileBytes(path), old);
    EXPECT_EQ(QDir(folder("kept")).entryList(QDir::Files), QStringList{"trip.wlm"});
    EXPECT_TRUE(QDir(workingFolder()).entryList(QDir::Files).isEmpty()) << "no temporary body left behind";
}

TEST_F(ReplayDocumentTest, AChainPlaysOnIntoTheNextAndThePreviousDocument) {
    // A and B link to each other; both are saved in one folder.
    ASSERT_TRUE(QDir().mkpath(folder("chain")));
    const QString a = folder("chain/a.wlm");
    const QString b = folder("chain/b.wlm");
    ASSERT_TRUE(document.importContainer(pack("journey.txa", journey())));
    // B does not exist yet at this point: a link is accepted as a path and is looked up when the
    // chain runs.
    ASSERT_TRUE(document.setLinkedFile(ChainDirection::Forwards, b));
    ASSERT_TRUE(document.saveDocumentFile(a));
    // A has 2400 frames and B 4800, so the number tells which of the two is loaded.
    test::writableState(document).settings.totalFrames = 4800;
    ASSERT_TRUE(document.setLinkedFile(ChainDirection::Backwards, a));
    ASSERT_TRUE(document.saveDocumentFile(b));

    // Playing A forwards runs into B at its first frame, with the zoom and speed in force before.
    ASSERT_TRUE(document.openDocumentFile(a));
    EXPECT_EQ(document.filePath(), a);
    // Neither file was saved with this zoom and speed, so finding them in B shows that they came
    // from the replay that was playing.
    document.setZoom(2.0f);
    document.setSpeed(16);
    bool opened = false;
    ASSERT_TRUE(document.runChainedFile(ChainDirection::Forwards, &opened));
    EXPECT_TRUE(opened);
    EXPECT_EQ(document.filePath(), b);
    EXPECT_EQ(document.state().settings.totalFrames, 4800);
    EXPECT_FLOAT_EQ(document.state().map.zoom, 2.0f);
    EXPECT_EQ(document.state().settings.speedDivisor, 16);
    EXPECT_EQ(document.state().settings.playForward, 1);
    EXPECT_EQ(document.state().settings.shownFrame, 0);
    // Carrying the zoom and speed over does not count as a change to B.
    EXPECT_FALSE(document.isModified());

    // Backwards from B: A at its last frame, playing backwards.
    ASSERT_TRUE(document.runChainedFile(ChainDirection::Backwards, &opened));
    EXPECT_EQ(document.filePath(), a);
    EXPECT_EQ(document.state().settings.playForward, 0);
    // With 2400 frames counted from 0, the last one is 2399.
    EXPECT_EQ(document.state().settings.shownFrame, 2399);

    // The whole chain moved to another folder still plays: the link's name is found beside A.
    ASSERT_TRUE(QDir(folder("chain")).rename(folder("chain"), folder("moved")));
    // Tells the document where it lies now. The link inside it still names the old folder, where
    // b.wlm can no longer be found.
    document.setFilePath(folder("moved/a.wlm"));
    ASSERT_TRUE(document.runChainedFile(ChainDirection::Forwards, &opened));
    EXPECT_EQ(document.filePath(), folder("moved/b.wlm"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ReplayDocumentTest, AChainStopsWithItsReasonAndTheReplayStays) {
    ASSERT_TRUE(QDir().mkpath(folder("chain")));
    const QString a = folder("chain/a.wlm");
    ASSERT_TRUE(document.importContainer(pack("journey.txa", journey())));
    ASSERT_TRUE(document.saveDocumentFile(a));
    struct Case {
        QString link, current;
        int message;
    };
    // Each row breaks one condition. The second links to a.wlm, which exists, so its message can
    // come from nothing but the empty current path.
    const Case cases[] = {
        {QString(), a, msg::kNextFileNotGiven},                 // no next document
        {a, QString(), msg::kCurrentFileNotSaved},              // the replay playing was never saved
        {folder("elsewhere/c.wlm"), a, msg::kNextFileNotFound}, // neither there nor beside the current one
        {QStringLiteral("c.wlm"), a, msg::kNextFileNotFound},   // a bare name that is not there
    };
    for (const Case& c : cases) {
        QString resolved;
        EXPECT_EQ(resolveChainedFile(c.link, c.current, resolved).messageId(), c.message)
            << c.link.toStdString();
    }
    const ReplayState before = document.state();
    // Starts as true, so the false checked below must have been written by the call.
    bool opened = true;
    EXPECT_EQ(document.runChainedFile(ChainDirection::Forwards, &opened).messageId(), msg::kNextFileNotGiven);
    EXPECT_FALSE(opened);
    document.setFilePath(QString());
    // Now both the link and the document's own path are missing, and the missing link is the one
    // reported.
    EXPECT_EQ(document.runChainedFile(ChainDirection::Forwards).messageId(), msg::kNextFileNotGiven);
    expectSameModel(before, document.state());
}

// The view state kept with the document: each operation changes its field and says so once, a repeat
// says nothing, and none of them is a modification.
TEST_F(ReplayDocumentTest, ViewStateOperationsAnnounceTheirChangeAndNeverModify) {
    ASSERT_TRUE(document.importContainer(pack("journey.txa", journey())));
    document.setModified(false);
    // The rows run in order on one document and build on each other: "deselect" needs the slip
    // that "select" left selected, and the check after the loop needs the fit that "fit" switched
    // on. The value 2.5 is exact in a float, so comparing it with == holds.
    const struct {
        const char* name;
        std::function<void()> change;
        std::function<bool()> holds;
        QString announced;
    } cases[] = {
        {"zoom", [&] { document.setZoom(2.5f); }, [&] { return state.map.zoom == 2.5f; }, "zoom 2.5"},
        {"fit", [&] { document.setFitToWindow(true); }, [&] { return state.map.fitToWindow == 1; }, "fit 1"},
        {"scroll",
         [&] {
             document.setScrollPosition({30, 40});
         },
         [&] { return state.map.scrollX == 30 && state.map.scrollY == 40; }, "scroll 30,40"},
        {"select", [&] { document.setSlipSelected(0, true); }, [&] { return state.slips[0].selected == 1; },
         "selection"},
        {"deselect", [&] { document.deselectAllSlips(); }, [&] { return state.slips[0].selected == 0; },
         "selection"},
    };
    for (const auto& c : cases) {
        // A fresh log for each row; the one from the row before has already disconnected itself.
        SignalLog log(document);
        c.change();
        EXPECT_TRUE(c.holds()) << c.name;
        EXPECT_EQ(log.calls, QStringList{c.announced}) << c.name;
        log.calls.clear();
        // The same change a second time finds the value already in place and must stay silent.
        c.change();
        EXPECT_TRUE(log.calls.isEmpty()) << c.name << " repeated";
        EXPECT_FALSE(document.isModified()) << c.name;
    }
    // A slip that is not there is never selected; leaving fit-to-window is announced too; the shown
    // frame is announced at every call, as each tick of the clock is.
    SignalLog log(document);
    // slipCount is the first index past the end and -1 lies before the start. Both are ignored
    // without a signal.
    document.setSlipSelected(state.slipCount, true);
    document.setSlipSelected(-1, true);
    document.setFitToWindow(false);
    document.setShownFrame(12);
    document.setShownFrame(12);
    EXPECT_EQ(log.calls, QStringList({"fit 0", "frame 12", "frame 12"}));
    EXPECT_FALSE(document.isModified());
}

TEST_F(ReplayDocumentTest, SavingDeselectsTheSlipsAndSaysSo) {
    ASSERT_TRUE(document.importContainer(pack("journey.txa", journey())));
    document.setSlipSelected(0, true);
    SignalLog log(document);
    ASSERT_TRUE(document.saveDocumentFile(folder("trip.wlm")));
    // The slips are deselected first, and the path and the cleared modified state follow once the
    // document is saved.
    EXPECT_EQ(log.calls, QStringList({"selection", "path trip.wlm", "modified 0"}));
    EXPECT_EQ(state.slips[0].selected, 0);
}

// The document knows its file: an open and a save put it there, a failed open or save and an import
// leave it, and the shell's "new" clears it. None of it is a modification.
TEST_F(ReplayDocumentTest, TheFilePathFollowsOpensAndSaves) {
    EXPECT_TRUE(document.filePath().isEmpty());
    ASSERT_TRUE(document.importContainer(pack("journey.txa", journey())));
    EXPECT_TRUE(document.filePath().isEmpty()) << "an import names no document";
    const QString trip = folder("trip.wlm");
    ASSERT_TRUE(document.saveDocumentFile(trip));
    // The document keeps the path in its absolute form.
    EXPECT_EQ(document.filePath(), QFileInfo(trip).absoluteFilePath());

    ReplayDocument reopened;
    reopened.setListStyleSource([] { return ListStyles{}; });
    SignalLog log(reopened);
    // Reading is the first half of an open. It puts the path in place, while the range, the list
    // and the rebuild wait for finishOpening().
    ASSERT_TRUE(reopened.readDocumentFile(trip));
    EXPECT_EQ(reopened.filePath(), QFileInfo(trip).absoluteFilePath());
    EXPECT_EQ(log.calls, QStringList{"path trip.wlm"}) << "nothing else until the open is finished";
    EXPECT_FALSE(reopened.isModified());

    log.calls.clear();
    EXPECT_FALSE(reopened.readDocumentFile(folder("missing.wlm")));
    EXPECT_FALSE(reopened.saveDocumentFile(folder("nowhere/trip.wlm")));
    // The container packed for the first document is used again. This import succeeds, and still
    // the path of the document stays.
    ASSERT_TRUE(reopened.importContainer(folder("journey.txa")));
    EXPECT_EQ(reopened.filePath(), QFileInfo(trip).absoluteFilePath());
    // The import sends signals of its own, so the log is not empty. No other logged text contains
    // "path", which makes this search enough.
    EXPECT_FALSE(log.calls.join(' ').contains("path"));

    log.calls.clear();
    reopened.setFilePath(QString());
    // Clearing a path that is already empty says nothing, hence the single entry expected below.
    reopened.setFilePath(QString());
    EXPECT_EQ(log.calls, QStringList{"path "});
}

TEST_F(ReplayDocumentTest, AnIconAnimatesThroughItsFramesWithoutModifying) {
    ASSERT_TRUE(document.importContainer(pack("journey.txa", journey())));
    document.setModified(false);
    ReplayDocument::LayerIconChoice icon;
    // The strip is 30 wide while the icon is drawn 20 wide, so the 30 expected in imageWidth has
    // to come from the picture and not from the drawing size.
    QImage strip(30, 10, QImage::Format_ARGB32);
    strip.fill(Qt::red);
    icon.picture = Picture::fromImage(strip);
    icon.frameCount = 3;
    icon.rotateWithHeading = 1;
    icon.drawWidth = 20;
    icon.drawHeight = 10;
    ASSERT_TRUE(document.setLayerIcon(1, icon));
    EXPECT_TRUE(document.isModified()) << "a new icon is the user's change";
    EXPECT_EQ(state.layers[1].imageWidth, 30);
    EXPECT_EQ(state.layers[1].frameCount, 3);
    EXPECT_EQ(state.layers[1].rotateWithHeading, 1);
    EXPECT_EQ(state.layerIconImages[1].size(), QSize(30, 10));

    // Cleared after the icon was set, so the last check speaks for the animation alone.
    document.setModified(false);
    QList<int> frames;
    // The frame moves on first and is then returned: from 0 with three frames come 1, 2, 0 and 1.
    // A caller gets the frame it should paint now.
    for (int paint = 0; paint < 4; ++paint)
        frames << document.advanceIconFrame(1);
    EXPECT_EQ(frames, QList<int>({1, 2, 0, 1}));
    EXPECT_EQ(state.layers[1].currentFrame, 1);
    // The journey has two layers, so index 7 is out of range and gives frame 0.
    EXPECT_EQ(document.advanceIconFrame(7), 0) << "no such layer";
    EXPECT_FALSE(document.isModified());
}

// Finding a linked file takes two paths and no document, so the fixture is not needed.
TEST(ChainedFile, ALinkWrittenOnEitherPlatformFindsItsDocumentBesideTheCurrentOne) {
    QTemporaryDir dir;
    const QString current = dir.filePath(QStringLiteral("a.wlm"));
    const QString beside = dir.filePath(QStringLiteral("b.wlm"));
    for (const QString& path : {current, beside}) {
        // Opening for writing creates the file, and an empty one will do: the lookup does not read
        // its content.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A drive letter, a rooted path and a network share with mixed separators. The name has to be
    // cut off after the last separator of either kind, whatever the platform running the test:
    // each link comes down to b.wlm, which is then found beside a.wlm.
    for (const QString& link : {QStringLiteral("C:\\trips\\b.wlm"), QStringLiteral("/trips/b.wlm"),
                                QStringLiteral("\\\\server\\share/b.wlm")}) {
        QString resolved;
        EXPECT_TRUE(resolveChainedFile(link, current, resolved)) << link.toStdString();
        EXPECT_EQ(resolved, beside) << link.toStdString();
    }
}

} // namespace
} // namespace wl
