// A failed save says what went wrong and where, under the message id saves have always used; values
// out of range in an opened document name their field and its limit.
#include "document/replay_document.h"
#include "model/working_folder.h"
#include "support/cabinet_packer.h"
#include "support/cli_runner.h"
#include "support/document_access.h"
#include "support/route_data_builder.h"
#include "text/message_ids.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>

namespace wl {
namespace {

using test::BuiltLayer;
using test::BuiltNode;
using test::RouteDataBuilder;

// Every test here starts from an imported replay that has not been saved, so it is modified and
// has no document on disk yet. The import runs in SetUp, and a failure there is a fatal assertion,
// so a test body does not run on a half-prepared document.
class DocumentSave : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(temp_.filePath("tmp")));
        // The root is a setting outside the fixture, so the value it replaces is kept for TearDown
        // to put back.
        previousRoot_ = setWorkingFolderRoot(temp_.filePath("tmp"));
        document.setListStyleSource([] { return ListStyles{}; });
        ASSERT_TRUE(document.allocate());
        document.resetToNew();
        RouteDataBuilder b;
        BuiltLayer layer;
        layer.name = "ferry";
        layer.icon = test::pngBytes(16, 8, 0xFF0000);
        b.layers = {layer};
        b.nodes = {BuiltNode{0, -1, 10, 10, 0, 0}, BuiltNode{0, -1, 300, 200, 600, 660}};
        container_ = temp_.filePath("ferries.txa");
        ASSERT_TRUE(test::packOneFile(container_, "route.dat", b.build()));
        const Result imported = document.importContainer(container_);
        ASSERT_TRUE(imported) << imported.fullText().toStdString();
    }
    void TearDown() override { setWorkingFolderRoot(previousRoot_); }

    QString path(const QString& name) const { return temp_.filePath(name); }
    static QString native(const QString& path) { return QDir::toNativeSeparators(path); }

    QTemporaryDir temp_;
    QString previousRoot_;
    QString container_;
    ReplayDocument document;
};

TEST_F(DocumentSave, FailuresNameTheirCauseAndPath) {
    // A folder that bears a document's name makes the second case fail on what the target is, not
    // on a missing path.
    ASSERT_TRUE(QDir().mkpath(path("folder.wlm")));
    struct Case {
        QString target;
        QString detail;
    };
    const QList<Case> cases = {
        {path("nowhere/trip.wlm"),
         QStringLiteral("保存先のフォルダ %1 がありません\n").arg(native(path("nowhere")))},
        {path("folder.wlm"),
         QStringLiteral("%1 はフォルダのため、その名前では保存できません\n").arg(native(path("folder.wlm")))},
        {QString(), QStringLiteral("保存先のファイル名がありません\n")},
    };
    for (const Case& c : cases) {
        const Result saved = document.saveDocumentFile(c.target);
        // The three cases share one message id, so the detail alone tells the causes apart.
        EXPECT_EQ(saved.messageId(), msg::kNoWriteAccess) << c.target.toStdString();
        EXPECT_EQ(saved.detail(), c.detail);
        EXPECT_EQ(saved.icon(), MessageIcon::Information);
        // The import set the modified state; a failed save must not clear it, or closing could
        // drop the replay unasked.
        EXPECT_TRUE(document.isModified()) << "a failed save leaves the document modified";
    }
    // The refused saves left nothing behind, neither inside the folder nor next to the container.
    // The listing counts files alone, so the tmp and folder.wlm directories do not appear in it.
    EXPECT_TRUE(QDir(path("folder.wlm")).isEmpty());
    EXPECT_EQ(QDir(temp_.path()).entryList(QDir::Files), QStringList{"ferries.txa"});
}

// wayloom-cli shows exactly the program's text: the detail, then the message.
TEST_F(DocumentSave, CommandLineSaysWhatTheProgramSays) {
    if (test::cliPath().isEmpty())
        GTEST_SKIP() << "wayloom-cli not built";
    ASSERT_TRUE(QDir().mkpath(path("folder.wlm")));
    for (const QString& target : {path("nowhere/trip.wlm"), path("folder.wlm")}) {
        const Result program = document.saveDocumentFile(target);
        ASSERT_FALSE(program);
        // The command line gets the same container and target, and works under the same temporary
        // root, so its failure has the same cause as the one above.
        const test::CliRun cli = test::runCli({"save", container_, target}, temp_.filePath("tmp"));
        EXPECT_EQ(cli.exitCode, 1);
        // Trimming both sides keeps line breaks at the ends out of the comparison; those inside
        // still count.
        EXPECT_EQ(QString::fromUtf8(cli.err).trimmed(), program.fullText().trimmed());
    }
}

TEST_F(DocumentSave, FieldsOutOfRangeNameTheFieldAndItsLimit) {
    // Written straight into the state. The save below accepts these values, so the limits are
    // tested where a document is opened.
    test::writableState(document).layers[0].imageWidth = 65535;
    test::writableState(document).layers[0].imageHeight = 65535;
    ASSERT_TRUE(document.saveDocumentFile(path("icon.wlm")));
    ReplayDocument reader;
    ASSERT_TRUE(reader.allocate());
    const Result icon = reader.openDocumentFile(path("icon.wlm"));
    EXPECT_EQ(icon.messageId(), msg::kSizeTooLarge);
    EXPECT_EQ(icon.detail(),
              QStringLiteral("レイヤー 0 のアイコンイメージの大きさ（imageWidth × imageHeight）65535 × "
                             "65535 が上限の 1500 × 150 を超えています\n"));

    // 64 × 64 fits within 1500 × 150, so the second open gets past the icon and fails on the frame
    // count, INT_MAX against a limit of 100000.
    test::writableState(document).layers[0].imageWidth = 64;
    test::writableState(document).layers[0].imageHeight = 64;
    test::writableState(document).settings.totalFrames = INT_MAX;
    ASSERT_TRUE(document.saveDocumentFile(path("frames.wlm")));
    const Result frames = reader.openDocumentFile(path("frames.wlm"));
    EXPECT_EQ(frames.messageId(), msg::kMemoryFailedShortenTime);
    EXPECT_EQ(frames.detail(),
              QStringLiteral("再現コマ数（totalFrames）2147483647 が範囲外です（1 ～ 100000）\n"));
}

} // namespace
} // namespace wl
