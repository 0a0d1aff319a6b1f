// wayloom-cli render: the bundled sample drawn at chosen frames and zooms, and refused arguments.
#include "support/cli_runner.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wl {
namespace {

// Runs wayloom-cli render as a separate process on the sample and judges it by exit code, error
// text and the pictures it writes. SetUp looks for the sample in the build's binary directory and
// skips the test when it or the program is absent. Most runs go through run(); a test that needs
// extra environment variables calls test::runCli itself, and the files are then loaded back for
// comparison. Every test gets a fixture object of its own, so its temporary folder starts empty.
class CliRender : public ::testing::Test {
protected:
    void SetUp() override {
        sample_ = test::binaryDir() + "/sample.txa";
        if (test::cliPath().isEmpty() || !QFileInfo::exists(sample_))
            GTEST_SKIP() << "wayloom-cli or the sample not built";
    }

    // Puts the word render before the arguments and returns only the exit code. The error text
    // goes to err when a caller passes one, and replaces what it held whether the run succeeded or
    // not.
    int run(const QStringList& arguments, QByteArray* err = nullptr) {
        const test::CliRun result = test::runCli(QStringList{"render"} + arguments, temp_.path());
        if (err)
            *err = result.err;
        return result.exitCode;
    }

    QTemporaryDir temp_;
    QString sample_;
};

TEST_F(CliRender, DrawsTheWholeZoomedMapAndDifferentFramesDiffer) {
    const QString early = temp_.filePath("early.png");
    const QString late = temp_.filePath("late.png");
    const QString half = temp_.filePath("half.png");
    ASSERT_EQ(run({sample_, "-o", early, "--frame", "300"}), 0);
    ASSERT_EQ(run({sample_, "-o", late, "--frame", "900"}), 0);
    ASSERT_EQ(run({sample_, "--zoom", "0.5", "-o", half, "--frame", "900", "--minutes", "20"}), 0);
    const QImage a(early), b(late), c(half);
    // A picture that cannot be loaded is a null QImage of size 0 x 0. With a known to be loaded,
    // the equal sizes below prove b loaded too.
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(a.size(), b.size());
    EXPECT_NE(a, b); // icons moved (and the colouring may have turned)
    // Integer division rounds down: the sample's 1100 x 1321 map must give 550 x 660.
    EXPECT_EQ(c.width(), a.width() / 2);
    EXPECT_EQ(c.height(), a.height() / 2);
}

TEST_F(CliRender, ADesktopsScaleChangesNothingOfWhatIsDrawn) {
    // Frame 1800: slips, labels and icons on the map.
    const QString plain = temp_.filePath("plain.png");
    ASSERT_EQ(run({sample_, "-o", plain, "--frame", "1800", "--stamp"}), 0);
    // Qt reads these variables as a program starts, so each scale needs a process of its own.
    for (const char* scale : {"QT_SCALE_FACTOR=2", "QT_SCREEN_SCALE_FACTORS=1.5"}) {
        const QString scaled = temp_.filePath("scaled.png");
        const test::CliRun result =
            test::runCli({"render", sample_, "-o", scaled, "--frame", "1800", "--stamp"}, temp_.path(),
                         {QString::fromLatin1(scale)});
        // Asserted before the comparison, because the second pass reuses scaled.png and would
        // otherwise find the first pass's picture there.
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(QImage(scaled), QImage(plain)) << scale;
    }
}

TEST_F(CliRender, StampsTheTimeAsCapturesDoAndWritesJpegByItsName) {
    const QString plain = temp_.filePath("plain.png");
    const QString stamped = temp_.filePath("stamped.png");
    const QString jpeg = temp_.filePath("stamped.jpeg");
    ASSERT_EQ(run({sample_, "-o", plain, "--frame", "300"}), 0);
    ASSERT_EQ(run({sample_, "-o", stamped, "--frame", "300", "--stamp"}), 0);
    ASSERT_EQ(run({sample_, "-o", jpeg, "--frame", "300", "--stamp"}), 0);
    const QImage a(plain), b(stamped);
    ASSERT_EQ(a.size(), b.size());
    // The box of a 19-character date: (50, 50) .. (362, 85), outlined, black inside; nothing else moves.
    EXPECT_EQ(b.pixel(50, 50), qRgb(112, 146, 190));
    // The far corner is exclusive: the box is 312 x 35 pixels, so its last outlined pixel is (361,
    // 84).
    EXPECT_EQ(b.pixel(361, 84), qRgb(112, 146, 190));
    EXPECT_EQ(b.pixel(52, 70), qRgb(0, 0, 0));
    // Compares the rows wholly below the box, 1321 - 86 = 1235 of them. The sizes must already
    // agree for this.
    EXPECT_EQ(b.copy(0, 86, b.width(), b.height() - 86), a.copy(0, 86, a.width(), a.height() - 86));
    QFile file(jpeg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(3).startsWith("\xFF\xD8\xFF")); // JPEG, told by the name
    // JPEG is lossy, so the size is compared and not the pixels.
    EXPECT_EQ(QImage(jpeg).size(), a.size());
}

TEST_F(CliRender, DrawsTheSlipsUnlessTheStoredSwitchesHideThem) {
    // A configuration of our own that hides free and node slips.
    QDir config(temp_.filePath("config"));
    // QFile creates no folders, so the one for the settings file has to exist before open().
    ASSERT_TRUE(config.mkpath("Orvendal"));
    QFile conf(config.filePath("Orvendal/Wayloom.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("[KanSet]\nNodeSlipDsp=0\nFixedSlipDsp=0\n");
    conf.close();
    int differing = 0;
    for (const char* frame : {"200", "600", "1000", "1400", "1800", "2200"}) {
        const QString with = temp_.filePath(QStringLiteral("with%1.png").arg(frame));
        const QString without = temp_.filePath(QStringLiteral("without%1.png").arg(frame));
        ASSERT_EQ(run({sample_, "-o", with, "--frame", frame}), 0);
        const test::CliRun hidden =
            test::runCli({"render", sample_, "-o", without, "--frame", frame}, temp_.path(),
                         {QStringLiteral("XDG_CONFIG_HOME=") + config.path()});
        // Both runs must have succeeded before the pictures are compared: one that was not written
        // would load as null and count as a difference.
        ASSERT_EQ(hidden.exitCode, 0) << hidden.err.toStdString();
        if (QImage(with) != QImage(without))
            ++differing;
    }
    // The sample's node slips show on some of these frames.
    EXPECT_GT(differing, 0);
}

TEST_F(CliRender, RefusesWhatCannotBeDrawn) {
    // Usage errors end with 2, files that cannot be read with 1.
    struct Case {
        QStringList arguments;
        QByteArray says;
        int exitCode;
    };
    const QString out = temp_.filePath("x.png");
    // Frames count from 0, so 2400 is the first one past the end. The missing file has an empty
    // text, which contains() finds in any output, so that case rests on its exit code and the
    // absent picture.
    const QList<Case> cases{{{sample_}, "-o OUT.png is missing", 2},
                            {{sample_, "-o", out, "--zoom", "0"}, "--zoom must lie between", 2},
                            {{sample_, "-o", out, "--minutes", "7"}, "--minutes must be", 2},
                            {{sample_, "-o", out, "--frame", "-1"}, "--frame must be", 2},
                            {{sample_, "-o", out, "--frame", "2400"}, "lies past the last frame 2399", 2},
                            {{sample_, "-o", out, "--bogus"}, "unknown option", 2},
                            {{temp_.filePath("missing.txa"), "-o", out}, "", 1}};
    for (const Case& c : cases) {
        QByteArray err;
        EXPECT_EQ(run(c.arguments, &err), c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(err.contains(c.says)) << err.toStdString();
        // The cases share this path, so a picture written by one would fail the later ones as
        // well.
        EXPECT_FALSE(QFileInfo::exists(out)) << c.arguments.join(' ').toStdString();
    }
    EXPECT_EQ(run({"--help"}), 0);
}

} // namespace
} // namespace wl
