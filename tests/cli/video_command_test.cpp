// wayloom-cli video: stretches of the bundled sample encoded by ffmpeg, checked with ffprobe and
// against render's pictures of the same frames, and the command lines it refuses.
#include "support/cli_runner.h"
#include "support/fixtures.h"
#include "support/video_probe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wl {
namespace {

// Runs wayloom-cli video as a separate process and checks the file it writes, its error text and
// its exit code. Picture tests encode with ffmpeg, decode single frames and compare them with what
// render draws, or with known places in the picture. Tests of the encoder's handling name a
// missing program or a small script in a Wayloom.conf of their own, which the run finds through
// XDG_CONFIG_HOME. Each test works in its own temporary folder, so a listing of that folder shows
// everything the run left there.
class CliVideo : public ::testing::Test {
protected:
    void SetUp() override {
        sample_ = test::binaryDir() + "/sample.txa";
        if (test::cliPath().isEmpty() || !QFileInfo::exists(sample_))
            GTEST_SKIP() << "wayloom-cli or the sample not built";
    }

    // Takes the command as a parameter because tests run both video and render, and returns the
    // whole result because they read the error text as well as the exit code.
    test::CliRun run(const QString& command, const QStringList& arguments,
                     const QStringList& environment = {}) {
        return test::runCli(QStringList{command} + arguments, temp_.path(), environment);
    }
    QString path(const QString& name) const { return temp_.filePath(name); }
    // What render draws of a frame, cut to the video's even size.
    QImage rendered(int frame, QSize size) {
        const QString png = path(QStringLiteral("frame%1.png").arg(frame));
        const test::CliRun result = run("render", {sample_, "-o", png, "--frame", QString::number(frame)});
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in a
        // function that returns a picture.
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        // The cut keeps the top left corner: for a size of 1100 x 1320 the last row of the 1321
        // goes. RGB32 gives every picture returned here the same pixel format.
        return QImage(png).copy(QRect(QPoint(0, 0), size)).convertToFormat(QImage::Format_RGB32);
    }

    QTemporaryDir temp_;
    QString sample_;
};

// One output format. The suffix ends the output file's name, which is how the command is told the
// format, and also names the test.
struct FormatCase {
    const char* suffix;
    double largestDifference; // mean over the picture, 0 .. 255
};

// CliVideo is already a Test, so the parameter comes through WithParamInterface; TestWithParam
// would bring in a second Test base.
class CliVideoFormats : public CliVideo, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(CliVideoFormats, HoldTheChosenFramesAsRenderDrawsThem) {
    WL_REQUIRE_FFMPEG();
    const QString video = path(QStringLiteral("sample.") + GetParam().suffix);
    // Frames 600, 615, ..., 705: every 15th of 600 .. 710.
    const test::CliRun result =
        run("video", {sample_, "-o", video, "--from", "600", "--to", "710", "--speed", "15"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
    const auto facts = test::probeVideo(video);
    ASSERT_TRUE(facts);
    // (710 - 600) / 15 is 7 whole steps, and the first frame makes 8; the next, 720, would lie
    // past --to.
    EXPECT_EQ(facts->frames, 8);
    EXPECT_EQ(facts->size, QSize(1100, 1320)); // the 1100 x 1321 map, its odd last row dropped
    // At 16 frames a second, one frame lasts 0.0625 s, so a tolerance of 0.02 s still notices a
    // single frame too many or too few.
    EXPECT_NEAR(facts->seconds, 8.0 / 16.0, 0.02);
    for (int index : {0, 3, 7}) {
        // The video's index counts the frames written, not those of the replay: 0, 3 and 7 are the
        // replay's frames 600, 645 and 705.
        const double difference = test::meanAbsoluteDifference(test::decodedFrame(video, index),
                                                               rendered(600 + 15 * index, facts->size));
        // A mean of absolute differences cannot be negative, yet a negative result would pass the
        // upper limit below, so it is ruled out here.
        EXPECT_GE(difference, 0.0) << index;
        EXPECT_LT(difference, GetParam().largestDifference) << index;
    }
    // The pattern's leading dot makes these hidden files on Unix, which entryList leaves out
    // unless QDir::Hidden is given.
    EXPECT_EQ(QDir(temp_.path()).entryList({QStringLiteral(".*.part")}, QDir::Files | QDir::Hidden),
              QStringList());
}

// The limits differ because each format loses something different; GIF has the widest, with at
// most 256 colours to a frame.
INSTANTIATE_TEST_SUITE_P(Formats, CliVideoFormats,
                         ::testing::Values(FormatCase{"mp4", 1.5}, FormatCase{"webm", 2.0},
                                           FormatCase{"gif", 4.0}),
                         [](const auto& info) { return std::string(info.param.suffix); });

TEST_F(CliVideo, ASizeFitsTheMapBetweenBlackBars) {
    WL_REQUIRE_FFMPEG();
    const QString video = path(QStringLiteral("small.mp4"));
    const test::CliRun result = run("video", {sample_, "-o", video, "--to", "3", "--size", "640x360"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const auto facts = test::probeVideo(video);
    ASSERT_TRUE(facts);
    // Without --from and --speed the frames are 0, 1, 2 and 3.
    EXPECT_EQ(facts->frames, 4);
    EXPECT_EQ(facts->size, QSize(640, 360));
    const QImage frame = test::decodedFrame(video, 0);
    ASSERT_FALSE(frame.isNull());
    // The map, 300 pixels wide, stands in the middle.
    for (int x : {10, 629})
        EXPECT_LT(qGray(frame.pixel(x, 180)), 20) << x;
    // The height decides the scale: 1100 * 360 / 1321 is about 300, which leaves bars of 170
    // pixels on both sides. So 10 and 629 lie in the bars and 320 on the map. The threshold of 20
    // allows for black that lossy coding has shifted a little.
    EXPECT_GT(qGray(frame.pixel(320, 180)), 20);
}

TEST_F(CliVideo, StampsEachFramesTimeAsRenderDoes) {
    WL_REQUIRE_FFMPEG();
    const QString video = path(QStringLiteral("stamped.mp4"));
    const test::CliRun result =
        run("video", {sample_, "-o", video, "--from", "900", "--to", "901", "--stamp"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QString png = path(QStringLiteral("stamped.png"));
    // Called directly because rendered() draws no stamp.
    ASSERT_EQ(run("render", {sample_, "-o", png, "--frame", "901", "--stamp"}).exitCode, 0);
    // Cutting to the corner gives the stamp weight: its box of 312 x 35 pixels is about 23% of
    // this area but under 1% of the whole frame, where a missing stamp would hardly move the mean.
    const QRect corner(0, 0, 400, 120); // the stamp's box stands at (50, 50)
    // Index 0 is frame 900, so index 1 is the 901 that render drew.
    const QImage decoded = test::decodedFrame(video, 1);
    const double stamped = test::meanAbsoluteDifference(decoded.copy(corner), QImage(png).copy(corner));
    EXPECT_GE(stamped, 0.0);
    EXPECT_LT(stamped, 3.0);
    // The same corner without a stamp must differ over three times as much. With a stamped
    // difference of 1.0, the plain picture has to be more than 3.0 away.
    EXPECT_GT(
        test::meanAbsoluteDifference(decoded.copy(corner), rendered(901, QSize(1100, 1320)).copy(corner)),
        3.0 * stamped);
}

TEST_F(CliVideo, WithoutAnEncoderItSaysSoAndWritesNothing) {
    QDir config(path("config"));
    ASSERT_TRUE(config.mkpath("Orvendal"));
    QFile conf(config.filePath("Orvendal/Wayloom.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    // An encoder path that does not exist makes the run fail the same way whether or not the
    // machine has ffmpeg.
    conf.write("[Video]\nEncoder=/nonexistent-wayloom/ffmpeg\n");
    conf.close();
    const QString video = path(QStringLiteral("none.mp4"));
    const test::CliRun result = run("video", {sample_, "-o", video, "--to", "3"},
                                    {QStringLiteral("XDG_CONFIG_HOME=") + config.path()});
    // The command line itself is valid, so this ends with 1 and not with the 2 of a usage error.
    EXPECT_EQ(result.exitCode, 1);
    const QString err = QString::fromUtf8(result.err);
    EXPECT_TRUE(err.contains(QStringLiteral("/nonexistent-wayloom/ffmpeg が見つかりません")))
        << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("動画を書き出すエンコーダーがありません"))) << err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(video));
}

TEST_F(CliVideo, AnEncoderThatFailsAtTheEndFailsTheCommand) {
    // It takes every frame and writes a whole file, then says it failed.
    const QString encoder = path("ffmpeg");
    // The loop leaves the last argument, the output path, in last. cat reads all the frames, so
    // the program writing them does not meet a closed pipe, and only then does the script write
    // its file, complain and exit with 1.
    ASSERT_TRUE(test::writeFakeEncoder(encoder, {QStringLiteral("libx264")},
                                       "for a; do last=$a; done\ncat > /dev/null\necho video > \"$last\"\n"
                                       "echo 'muxing failed: no space left' >&2\nexit 1"));
    QDir config(path("config"));
    ASSERT_TRUE(config.mkpath("Orvendal"));
    QFile conf(config.filePath("Orvendal/Wayloom.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("[Video]\nEncoder=" + QFile::encodeName(encoder) + "\n");
    conf.close();
    const QString video = path(QStringLiteral("failed.mp4"));
    const test::CliRun result = run("video", {sample_, "-o", video, "--to", "3"},
                                    {QStringLiteral("XDG_CONFIG_HOME=") + config.path()});
    EXPECT_EQ(result.exitCode, 1);
    // The whole error output is compared, so order counts: the encoder's path with its exit code,
    // then the encoder's own complaint, then the command's general message.
    EXPECT_EQ(QString::fromUtf8(result.err),
              encoder +
                  QStringLiteral(" が動画を書き終えられませんでした（終了コード 1）\nmuxing failed: no space "
                                 "left\n動画を書き出せませんでした\n"));
    // The script did write its output, so the exit code alone must keep that file from appearing
    // under the requested name.
    EXPECT_FALSE(QFileInfo::exists(video));
    EXPECT_EQ(QDir(temp_.path()).entryList({QStringLiteral(".*.part")}, QDir::Files | QDir::Hidden),
              QStringList());
}

// The encoder named in the settings keeps the arguments it was run with.
TEST_F(CliVideo, ThePresetReachesTheEncodersArguments) {
    const QString encoder = path("ffmpeg");
    // Writes its arguments one to a line into a file beside the script, named after $0. The >
    // replaces that file on each run, so every pass below reads its own arguments.
    ASSERT_TRUE(test::writeFakeEncoder(encoder, {QStringLiteral("libx264")},
                                       "printf '%s\\n' \"$@\" > \"$0.arguments\"\nfor a; do last=$a; done\n"
                                       "cat > /dev/null\necho video > \"$last\""));
    QDir config(path("config"));
    ASSERT_TRUE(config.mkpath("Orvendal"));
    QFile conf(config.filePath("Orvendal/Wayloom.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    // ultrafast is none of the values expected below, so a preset taken from the settings would
    // show.
    conf.write("[Video]\nEncoder=" + QFile::encodeName(encoder) + "\nPreset=ultrafast\n");
    conf.close();
    const QStringList environment{QStringLiteral("XDG_CONFIG_HOME=") + config.path()};
    // The window's remembered preset is not the command line's: without --preset it is veryfast.
    for (const char* preset : {"slow", "veryslow", ""}) {
        QStringList arguments{sample_, "-o", path("preset.mp4"), "--to", "1"};
        // The empty string stands for a run without the option.
        if (*preset)
            arguments << "--preset" << preset;
        const test::CliRun result = run("video", arguments, environment);
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        QFile kept(encoder + ".arguments");
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        const QStringList given = QString::fromUtf8(kept.readAll()).split(QLatin1Char('\n'));
        const qsizetype at = given.indexOf(QStringLiteral("-preset"));
        // indexOf gives -1 when nothing is found, which would make the start of the slice below
        // meaningless.
        ASSERT_GE(at, 0);
        // Six entries from three before -preset: the codec choice, the preset with its value, and
        // the option that must follow it.
        EXPECT_EQ(given.mid(at - 3, 6),
                  QStringList({"-an", "-c:v", "libx264", "-preset", *preset ? preset : "veryfast", "-tune"}))
            << preset;
        // The default must not be passed as well when a preset was named.
        EXPECT_EQ(given.count(QStringLiteral("-preset")), 1);
    }
}

TEST_F(CliVideo, RefusesCommandLinesItCannotRun) {
    struct Case {
        QStringList arguments;
        QByteArray says;
    };
    const QString out = path("x.mp4");
    // Each text is only part of the message. Slow is refused beside the accepted slow because
    // preset names are case-sensitive, and the two .webm and .gif cases put --preset before and
    // after -o to show that the order does not matter.
    const Case cases[] = {
        {{sample_}, "-o OUT.mp4 is missing"},
        {{sample_, "-o", path("x.avi")}, "-o must name a .mp4, .webm or .gif file"},
        {{sample_, "-o", out, "--speed", "0"}, "--speed must be 1 or more"},
        {{sample_, "-o", out, "--from", "-1"}, "--from must be a frame number"},
        {{sample_, "-o", out, "--from", "9", "--to", "3"}, "--from 9 lies after --to 3"},
        {{sample_, "-o", out, "--to", "2400"}, "frame 2400 lies past the last frame 2399"},
        {{sample_, "-o", out, "--size", "641x360"}, "--size must be WxH with even W and H"},
        {{sample_, "-o", out, "--size", "wide"}, "--size must be WxH"},
        {{sample_, "-o", out, "--stretch"}, "stretch"},
        {{sample_, "-o", out, "--preset", "placebo"},
         "--preset must be one of ultrafast, superfast, veryfast, faster, fast, medium, slow, slower, "
         "veryslow: "
         "placebo"},
        {{sample_, "-o", out, "--preset", "Slow"}, "--preset must be one of"},
        {{sample_, "-o", out, "--preset"}, "preset"},
        {{sample_, "--preset", "slow", "-o", path("x.webm")}, "--preset is for .mp4 (H.264) only"},
        {{sample_, "-o", path("x.gif"), "--preset", "fast"}, "--preset is for .mp4 (H.264) only"},
    };
    for (const Case& c : cases) {
        const test::CliRun result = run("video", c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(c.says)) << result.err.toStdString();
    }
    // Checked once after all the cases: no run may have left a file, finished or hidden, under any
    // of the output names.
    EXPECT_EQ(QDir(temp_.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

} // namespace
} // namespace wl
