// Habits every wayloom-cli command shares: `-o -` for standard output where the output is one file
// (and refused elsewhere), style numbers in range, -V, the exit statuses in --help, the stamp's date
// style, and progress on stderr only when it is a terminal.
#include "support/cli_runner.h"
#include "support/fixtures.h"
#include "support/video_probe.h"
#include "support/workbook_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wl {
namespace {

// GoogleTest builds a new fixture object for each test, so temp_ is a fresh folder every time and
// fixed names such as frame.png cannot collide between tests.
class CliHabits : public ::testing::Test {
protected:
    // A skip raised here keeps the test body from running, so the bodies below may rely on a built
    // command and on sample_ being there.
    void SetUp() override {
        sample_ = test::binaryDir() + "/sample.txa";
        if (test::cliPath().isEmpty() || !QFileInfo::exists(sample_))
            GTEST_SKIP() << "wayloom-cli or the sample not built";
    }

    test::CliRun run(const QStringList& arguments) { return test::runCli(arguments, temp_.filePath("tmp")); }
    // A file that cannot be opened reads as an empty array, the same as an empty file. A caller
    // comparing contents has to assert first that the result is not empty.
    QByteArray fileBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The folder goes with the fixture, and with it whatever the test wrote there.
    QTemporaryDir temp_;
    QString sample_;
};

// The same frame is rendered twice, first to a file and then to standard output, and the two
// results must agree byte for byte. Any text mixed into the piped stream would therefore fail the
// test.
TEST_F(CliHabits, RenderToStandardOutputWritesThePngBytesItWritesToAFile) {
    const QString file = temp_.filePath("frame.png");
    ASSERT_EQ(run({"render", sample_, "--frame", "300", "-o", file}).exitCode, 0);
    const test::CliRun piped = run({"render", sample_, "--frame", "300", "-o", "-"});
    ASSERT_EQ(piped.exitCode, 0) << piped.err.toStdString();
    EXPECT_TRUE(piped.err.isEmpty()) << piped.err.toStdString(); // no progress into a pipe
    const QByteArray written = fileBytes(file);
    // Without this check an unreadable file and an empty pipe would compare as equal.
    ASSERT_FALSE(written.isEmpty());
    // The sizes are compared on their own so that a failure shows two numbers. The contents go
    // through EXPECT_TRUE, which does not print the picture's bytes.
    EXPECT_EQ(piped.out.size(), written.size());
    EXPECT_TRUE(piped.out == written);
    // A command that took "-" for an ordinary file name would leave a file called that in the
    // working directory.
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath("-")));
}

// The workbook from the pipe is saved to a file and read back beside one the command wrote itself.
// The comparison is of row texts, so the two containers need not be identical byte for byte.
TEST_F(CliHabits, ExportToStandardOutputWritesTheWorkbook) {
    const test::CliRun piped = run({"export", sample_, "--date-style", "3", "-o", "-"});
    ASSERT_EQ(piped.exitCode, 0) << piped.err.toStdString();
    EXPECT_TRUE(piped.err.isEmpty()) << piped.err.toStdString();
    // An .xlsx is a ZIP archive, and these four bytes open its first local file header. A message
    // printed ahead of the workbook would push them back and fail here.
    ASSERT_TRUE(piped.out.startsWith("PK\x03\x04"));
    const QString fromPipe = temp_.filePath("piped.xlsx");
    QFile out(fromPipe);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(piped.out);
    // Closing flushes what QFile still buffers; readWorkbook opens the file by its path and could
    // otherwise meet a truncated archive.
    out.close();
    const QString file = temp_.filePath("file.xlsx");
    ASSERT_EQ(run({"export", sample_, "--date-style", "3", "-o", file}).exitCode, 0);
    const auto seenPiped = test::readWorkbook(fromPipe);
    const auto seenFile = test::readWorkbook(file);
    // Both results are dereferenced from here on, so a workbook that could not be read has to stop
    // the test.
    ASSERT_TRUE(seenPiped && seenFile);
    // Equal row counts let the loop below use one index for both workbooks.
    ASSERT_EQ(seenPiped->rowCount, seenFile->rowCount);
    // Row 0 is the header, so a count of 1 would mean that the loop compared no data at all.
    ASSERT_GT(seenPiped->rowCount, 1);
    for (int r = 0; r < seenFile->rowCount; ++r)
        EXPECT_EQ(seenPiped->rowTexts(r), seenFile->rowTexts(r)) << "row " << r;
}

// Both commands are given a valid input, which leaves "-o -" as the reason for the refusal. Status
// 2 marks it as a usage error, and nothing may reach standard output.
TEST_F(CliHabits, StandardOutputIsRefusedWhereTheOutputIsNoSingleStream) {
    const struct {
        QStringList arguments;
        const char* says;
    } cases[] = {
        {{"video", sample_, "-o", "-"}, "video cannot write to standard output (-o -)"},
        {{"make-txa", sample_, "-o", "-"}, "make-txa cannot write to standard output (-o -)"},
    };
    for (const auto& c : cases) {
        const test::CliRun refused = run(c.arguments);
        EXPECT_EQ(refused.exitCode, 2) << c.says;
        EXPECT_TRUE(refused.err.contains(c.says)) << refused.err.toStdString();
        EXPECT_TRUE(refused.out.isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath("-")));
}

// The numbers lie on both sides of the ranges: 0 and -1 below, 6, 8, 9 and 99 above, and "x" is no
// number at all. The list, export and render commands must word the refusal alike, and render
// checks the style with or without --stamp.
TEST_F(CliHabits, StyleNumbersOutsideTheirTablesAreUsageErrors) {
    const QString xlsx = temp_.filePath("out.xlsx");
    const QString png = temp_.filePath("out.png");
    const struct {
        QStringList arguments;
        const char* says;
    } cases[] = {
        {{"list", sample_, "--date-style", "99"}, "--date-style needs a number from 1 to 8: 99"},
        {{"list", sample_, "--date-style", "0"}, "--date-style needs a number from 1 to 8: 0"},
        {{"list", sample_, "--distance-style", "6"}, "--distance-style needs a number from 1 to 5: 6"},
        {{"list", sample_, "--duration-style", "8"}, "--duration-style needs a number from 1 to 7: 8"},
        {{"list", sample_, "--speed-style", "-1"}, "--speed-style needs a number from 1 to 5: -1"},
        {{"list", sample_, "--article-length", "0"}, "--article-length needs a number of 1 or more: 0"},
        {{"export", sample_, "-o", xlsx, "--date-style", "9"}, "--date-style needs a number from 1 to 8: 9"},
        {{"render", sample_, "-o", png, "--stamp", "--date-style", "9"},
         "--date-style needs a number from 1 to 8: 9"},
        {{"render", sample_, "-o", png, "--date-style", "x"}, "--date-style needs a number from 1 to 8: x"},
    };
    for (const auto& c : cases) {
        const test::CliRun refused = run(c.arguments);
        EXPECT_EQ(refused.exitCode, 2) << c.says;
        // The message has to be the first line and end where expected. Without the newline, the
        // text ending in ": 9" would also match a message ending in ": 99".
        EXPECT_TRUE(refused.err.startsWith(QByteArray(c.says) + '\n')) << refused.err.toStdString();
    }
    // The refusal must come before the output is created, so neither the workbook nor the picture
    // may exist.
    EXPECT_FALSE(QFileInfo::exists(xlsx));
    EXPECT_FALSE(QFileInfo::exists(png));
    // The highest number of each style, 8, 5, 7 and 5, is accepted, which shows that the upper
    // bounds named in the messages are inclusive.
    const test::CliRun last = run({"list", sample_, "--date-style", "8", "--distance-style", "5",
                                   "--duration-style", "7", "--speed-style", "5"});
    EXPECT_EQ(last.exitCode, 0) << last.err.toStdString();
}

// One frame is rendered with and without the stamp. Pixels inside the stamp's box are checked
// against fixed colours, and the area to its right against the plain picture.
TEST_F(CliHabits, TheStampFollowsTheDateStyle) {
    const QString plain = temp_.filePath("plain.png");
    const QString shortStamp = temp_.filePath("short.png");
    ASSERT_EQ(run({"render", sample_, "-o", plain, "--frame", "300"}).exitCode, 0);
    ASSERT_EQ(
        run({"render", sample_, "-o", shortStamp, "--frame", "300", "--stamp", "--date-style", "8"}).exitCode,
        0);
    const QImage a(plain), b(shortStamp);
    // The column ranges compared at the end are cut from both pictures, so they must have the same
    // size.
    ASSERT_EQ(a.size(), b.size());
    // "%H:%M", five characters: the box (50, 50) .. (137, 84), where style 1 reaches to 361.
    EXPECT_EQ(b.pixel(50, 50), qRgb(112, 146, 190));
    // This is the corner opposite (50, 50). Finding the box colour at both places fixes where the
    // box starts and that it reaches at least this far.
    EXPECT_EQ(b.pixel(137, 84), qRgb(112, 146, 190));
    // Two pixels in from the left edge the colour is black, so the box has something drawn in it
    // and is not one flat fill.
    EXPECT_EQ(b.pixel(52, 70), qRgb(0, 0, 0));
    // Columns 138 up to the right edge must equal the unstamped frame. A stamp in a longer style,
    // reaching to 361, would change pixels there and fail.
    EXPECT_EQ(b.copy(138, 0, b.width() - 138, b.height()), a.copy(138, 0, a.width() - 138, a.height()));
}

// The short and long version options must print the same line. The exit status table is compared
// as the last text of each help page, so nothing may be printed after it.
TEST_F(CliHabits, ShortVersionOptionAndExitStatusesInEveryHelp) {
    const test::CliRun longForm = run({"--version"});
    const test::CliRun shortForm = run({"-V"});
    EXPECT_EQ(shortForm.exitCode, 0);
    EXPECT_EQ(shortForm.out, longForm.out);
    // WAYLOOM_VERSION is a string literal macro, joined with its neighbours at compile time, so
    // the test follows the version it is built with.
    EXPECT_EQ(shortForm.out, QByteArray("wayloom-cli " WAYLOOM_VERSION "\n"));

    const QByteArray statuses = "Exit status:\n"
                                "  0  done\n"
                                "  1  failed: the message on stderr says why\n"
                                "  2  usage error: the command line cannot be run as written\n";
    EXPECT_TRUE(run({"--help"}).out.endsWith(statuses));
    for (const char* command :
         {"info", "list", "export", "frames", "save", "render", "sample", "make-txa", "video"}) {
        const test::CliRun help = run({command, "--help"});
        EXPECT_EQ(help.exitCode, 0) << command;
        EXPECT_TRUE(help.out.endsWith(statuses)) << command << ":\n" << help.out.toStdString();
    }
}

TEST_F(CliHabits, RenderAndExportShowTheirProgressOnATerminalOnly) {
    if (!test::canRunOnTerminal())
        GTEST_SKIP() << "script (util-linux) is needed for a pseudo-terminal";
    const QString png = temp_.filePath("frame.png");
    const QString xlsx = temp_.filePath("list.xlsx");
    // With onTerminal set, the command runs on a pseudo-terminal, and the progress is then looked
    // for in the run's out, not in err.
    test::CliLaunch onTerminal;
    onTerminal.onTerminal = true;
    const test::CliRun rendered =
        test::runCliAs(onTerminal, {"render", sample_, "--frame", "300", "-o", png}, temp_.filePath("tmp"));
    ASSERT_EQ(rendered.exitCode, 0) << rendered.out.toStdString();
    // The picture is read back for its height, which is the total the progress lines have to show.
    // A null image would give 0, hence the check that follows.
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    // Every 64 rows, redrawn in place, the last line ended.
    EXPECT_TRUE(rendered.out.startsWith(QStringLiteral("\r画像の行: 64 / %1（").arg(image.height()).toUtf8()))
        << rendered.out.toStdString();
    // One arg() call fills both %1 markers, giving for example "600 / 600" for a picture 600 rows
    // high. The sequence \033[K clears the rest of the line, so no tail of a longer text stays
    // visible. The line ends in \r\n because a terminal turns the command's \n into that pair.
    EXPECT_TRUE(rendered.out.endsWith(
        QStringLiteral("\r画像の行: %1 / %1（100%）\033[K\r\n").arg(image.height()).toUtf8()))
        << rendered.out.toStdString();

    const test::CliRun exported =
        test::runCliAs(onTerminal, {"export", sample_, "-o", xlsx}, temp_.filePath("tmp"));
    ASSERT_EQ(exported.exitCode, 0) << exported.out.toStdString();
    const auto seen = test::readWorkbook(xlsx);
    ASSERT_TRUE(seen);
    // The list's rows, the header row not counted.
    EXPECT_TRUE(exported.out.startsWith("\rリストの行: ")) << exported.out.toStdString();
    // The total leaves out the header: a workbook of 101 rows must end its progress at "100 /
    // 100".
    EXPECT_TRUE(exported.out.endsWith(
        QStringLiteral("\rリストの行: %1 / %1（100%）\033[K\r\n").arg(seen->rowCount - 1).toUtf8()))
        << exported.out.toStdString();
}

TEST_F(CliHabits, VideoAndMakeTxaShowTheirProgressOnATerminalOnly) {
    if (!test::canRunOnTerminal())
        GTEST_SKIP() << "script (util-linux) is needed for a pseudo-terminal";
    test::CliLaunch onTerminal;
    onTerminal.onTerminal = true;
    // Only the video part depends on the ffmpeg tools; the make-txa part below runs without them.
    if (test::haveFfmpegTools()) {
        const QString video = temp_.filePath("ten.mp4");
        // Both ends of the range are included, so frames 0 to 9 make the 10 expected in the
        // progress text.
        const QStringList arguments{"video", sample_, "--from", "0", "--to", "9", "-o", video};
        const test::CliRun shown = test::runCliAs(onTerminal, arguments, temp_.filePath("tmp"));
        ASSERT_EQ(shown.exitCode, 0) << shown.out.toStdString();
        EXPECT_TRUE(
            shown.out.endsWith(QStringLiteral("\r動画のフレーム: 10 / 10（100%）\033[K\r\n").toUtf8()))
            << shown.out.toStdString();
        // The same command again without a terminal. It writes to the path the first run already
        // filled and must still succeed.
        const test::CliRun quiet = run(arguments);
        ASSERT_EQ(quiet.exitCode, 0);
        EXPECT_FALSE(quiet.err.contains("動画のフレーム")) << "silent when stderr is no terminal";
    }
    QFile track(temp_.filePath("walk.csv"));
    ASSERT_TRUE(track.open(QIODevice::WriteOnly));
    track.write("time,lat,lon\n2024-07-20T04:00:00Z,35.5,139.7\n2024-07-20T04:10:00Z,35.51,139.71\n");
    // The file is closed first so that all its bytes are on disk, both for the command that reads
    // it and for track.size(), which gives the expected total.
    track.close();
    const test::CliRun made = test::runCliAs(
        onTerminal, {"make-txa", track.fileName(), "-o", temp_.filePath("walk.txa")}, temp_.filePath("tmp"));
    ASSERT_EQ(made.exitCode, 0) << made.out.toStdString();
    // The finished progress line may stand anywhere in the output, since more text can follow it
    // on the same terminal.
    EXPECT_TRUE(made.out.contains(
        QStringLiteral("\r読み込んだトラックのバイト: %1 / %1（100%）\033[K\r\n").arg(track.size()).toUtf8()))
        << made.out.toStdString();
}

// The style number must be checked for video as well, and the refusal ends with the usage status
// 2.
TEST_F(CliHabits, TheVideosStampTakesADateStyleAndRefusesOthers) {
    const test::CliRun refused =
        run({"video", sample_, "--stamp", "--date-style", "99", "-o", temp_.filePath("v.mp4")});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains("--date-style needs a number from 1 to 8: 99"))
        << refused.err.toStdString();
}

} // namespace
} // namespace wl
