// wayloom-cli save: a container or document saved as the program saves replay documents.
#include "support/cabinet_packer.h"
#include "support/cli_runner.h"
#include "support/fixtures.h"
#include "support/route_data_builder.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wl {
namespace {

using test::BuiltLayer;
using test::BuiltNode;
using test::CliRun;

// Builds a small container for each test in a temporary folder of its own, so that a test may put
// documents and links beside it without disturbing another.
class CliSave : public ::testing::Test {
protected:
    void SetUp() override {
        if (test::cliPath().isEmpty())
            GTEST_SKIP() << "wayloom-cli not built";
        test::RouteDataBuilder b;
        b.background = test::pngBytes(40, 30, 0x336699);
        BuiltLayer layer;
        layer.name = "ferry";
        layer.icon = test::pngBytes(16, 8, 0xFF0000);
        b.layers = {layer, BuiltLayer{}};
        b.nodes = {BuiltNode{0, -1, 10, 10, 0, 0}, BuiltNode{0, -1, 300, 200, 600, 660},
                   BuiltNode{1, -1, 50, 50, 120, 120}, BuiltNode{1, -1, 60, 400, 900, 900}};
        container_ = temp_.filePath("ferries.txa");
        ASSERT_TRUE(test::packOneFile(container_, "route.dat", b.build()));
    }

    // Passes a folder of its own, tmp, to the program, apart from the container and the saved
    // documents.
    CliRun run(const QStringList& arguments) { return test::runCli(arguments, temp_.filePath("tmp")); }

    QTemporaryDir temp_;
    QString container_;
};

TEST_F(CliSave, TheSavedDocumentHoldsTheModelOfWhatWasLoaded) {
    const QString saved = temp_.filePath("ferries.wlm");
    const CliRun save = run({"save", container_, saved});
    ASSERT_EQ(save.exitCode, 0) << save.err.toStdString();
    const CliRun before = run({"info", container_});
    const CliRun after = run({"info", saved});
    ASSERT_EQ(after.exitCode, 0) << after.err.toStdString();
    // The two outputs may differ only in the kind they open with, so the container's output with
    // that one word exchanged is what the saved document must print, byte for byte.
    QByteArray expected = before.out;
    expected.replace(R"({"kind":"txa",)", R"({"kind":"wlm",)");
    EXPECT_EQ(after.out.toStdString(), expected.toStdString());

    // Saving the document again gives the same bytes.
    const QString again = temp_.filePath("again.wlm");
    ASSERT_EQ(run({"save", saved, again}).exitCode, 0);
    const CliRun third = run({"info", again});
    EXPECT_EQ(third.out, after.out);

    // The reproduction time chosen on the way is kept.
    const QString longer = temp_.filePath("longer.wlm");
    ASSERT_EQ(run({"save", container_, longer, "--minutes", "20"}).exitCode, 0);
    // Twenty minutes make 4800 frames, 240 a minute. The space after the number is part of the
    // match, so that 48000 would not pass.
    EXPECT_TRUE(run({"frames", longer}).out.startsWith("totalFrames=4800 "));
}

TEST_F(CliSave, FailuresAndArguments) {
    // The save does not create missing folders. A command that started and failed ends with 1,
    // while a command line that is refused ends with 2, as further down.
    const CliRun nowhere = run({"save", container_, temp_.filePath("missing/folder/x.wlm")});
    EXPECT_EQ(nowhere.exitCode, 1);
    EXPECT_TRUE(
        nowhere.err.contains(QStringLiteral("書き込み場所にアクセス権がない可能性があります").toUtf8()))
        << nowhere.err.toStdString();

    const CliRun unreadable = run({"save", temp_.filePath("absent.wlm"), temp_.filePath("x.wlm")});
    EXPECT_EQ(unreadable.exitCode, 1);
    EXPECT_TRUE(unreadable.err.contains(QStringLiteral("ファイルが見つかりません").toUtf8()));
    // An input that cannot be loaded must not leave an output behind, not even an empty one.
    EXPECT_FALSE(QFileInfo::exists(temp_.filePath("x.wlm")));

    EXPECT_EQ(run({"save", container_}).exitCode, 2);
    EXPECT_EQ(run({"save", container_, temp_.filePath("y.wlm"), "--fast"}).exitCode, 2);
    const CliRun help = run({"save", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("IN OUT.wlm"));
}

// An output that is the input, through any name, or that is not a replay document is refused before
// anything is loaded; the input stays as it was.
TEST_F(CliSave, RefusesAnOutputThatIsItsInputOrNoDocument) {
    // If the file could not be read here, original would be empty, and the comparison at the end
    // would fail instead of passing unnoticed.
    const QByteArray original = [this] {
        QFile file(container_);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_TRUE(QFile::link(container_, temp_.filePath("alias.wlm")));
    ASSERT_TRUE(QFile::link(container_, temp_.filePath("alias.txa")));
    struct Case {
        QString out;
        const char* why;
    };
    // The ending is checked before the identity: the container itself and alias.txa both name the
    // input, yet they are refused for their ending. Only alias.wlm, with an allowed ending,
    // reaches the comparison with IN. An empty OUT gets its own message.
    const QList<Case> cases = {
        {container_, "OUT must end in .wlm"},
        {temp_.filePath("alias.txa"), "OUT must end in .wlm"},
        {temp_.filePath("alias.wlm"), "OUT is IN itself"},
        {temp_.filePath("ferries.png"), "OUT must end in .wlm"},
        {QString(), "OUT is empty"},
    };
    for (const Case& c : cases) {
        const CliRun save = run({"save", container_, c.out});
        EXPECT_EQ(save.exitCode, 2) << c.out.toStdString();
        EXPECT_TRUE(save.err.contains(c.why)) << save.err.toStdString();
    }
    // Read once after all the refusals, so a write through any of the links would show here.
    QFile file(container_);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), original);
    EXPECT_FALSE(QFileInfo::exists(temp_.filePath("ferries.png")));

    // A document saved over itself through another name is refused as well; upper case is a .wlm.
    const QString saved = temp_.filePath("ferries.WLM");
    ASSERT_EQ(run({"save", container_, saved}).exitCode, 0);
    // Here the input is the link and the output is its target, the reverse of the alias.wlm case,
    // so the comparison has to hold whichever side is the link.
    ASSERT_TRUE(QFile::link(saved, temp_.filePath("again.wlm")));
    EXPECT_EQ(run({"save", temp_.filePath("again.wlm"), saved}).exitCode, 2);
}

} // namespace
} // namespace wl
