// A replay written as a video: each frame drawn as the renderer draws it and put in its place, the
// document's view put back afterwards, and a video that is refused, fails or is cancelled leaves no
// file behind and says why.
#include "video/video_export.h"

#include "core/video/video_export_fixture.h"
#include "replay/playback.h"
#include "replay/replay_renderer.h"
#include "support/video_probe.h"
#include "text/message_ids.h"
#include "video/video_format.h"
#include "video/video_frame_renderer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wl {
namespace {

// Exports the fixture's six-frame replay with exportVideo and checks the result against pictures
// drawn directly by ReplayRenderer, decoded frames or a reference file. Where a refusal or a
// failing encoder is wanted, a small script or another program takes ffmpeg's place. The tests
// draw and export through the same document f, which starts at frame 2, so a test that moves its
// frame or zoom changes what later steps see. Scripts and reference files go into tools, which
// lets leftInFolder list just what an export left in folder.
class VideoExport : public test::VideoExportFixture {
protected:
    // The frame as wayloom-cli render draws it, night colouring included.
    QImage drawnByTheRenderer(int frame, QSize size) {
        // The scene is drawn at the document's own frame and zoom, so the frame is set before
        // updateFrame and a caller wanting another zoom sets it first. Nothing is put back: after
        // a call for frame 4 the document still shows 4, not the fixture's 2.
        f.document.setShownFrame(frame);
        ReplayRenderer renderer(f.document, 96);
        renderer.updateFrame(true);
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        RenderOptions options;
        options.isNight = frameIsNight(f.state.settings, frame);
        renderer.drawScene(painter, RenderArea{QPoint(0, 0), size, true}, options);
        return image;
    }
};

TEST_F(VideoExport, FramesAreTheRenderersInTheirPlaceInThePicture) {
    const QImage expected = drawnByTheRenderer(4, QSize(64, 48));

    VideoFrameRenderer whole(f.document, *videoGeometry(64, 48, 1.0f));
    EXPECT_EQ(whole.render(4), expected);
    EXPECT_EQ(f.state.settings.shownFrame, 4);

    // Fitted into a wider picture: the same frame twice as large, centred between black bars.
    const VideoGeometry wide = *videoGeometry(64, 48, 1.0f, QSize(160, 96));
    // The scale is the smaller of 160 / 64 = 2.5 and 96 / 48 = 2, so the map becomes 128 x 96 and
    // (160 - 128) / 2 = 16 columns stay free on each side. Columns 0 and 159, probed below, lie in
    // those bars.
    ASSERT_EQ(wide.mapRect, QRect(16, 0, 128, 96));
    // The reference has to be drawn at the fitted zoom too, or its 128 x 96 image would hold the
    // map at its old size.
    f.document.setZoom(wide.zoom);
    const QImage zoomed = drawnByTheRenderer(4, QSize(128, 96));
    VideoFrameRenderer fitted(f.document, wide);
    const QImage& picture = fitted.render(4);
    EXPECT_EQ(picture.copy(wide.mapRect), zoomed);
    EXPECT_EQ(picture.pixel(0, 50), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(159, 50), qRgb(0, 0, 0));
}

// One request that exportVideo has to turn down. An output starting with a slash is used as it
// stands, any other is a name in the test's folder; empty frames leave the request's default
// range.
struct RefusalCase {
    const char* name;
    QString output;
    VideoFrameRange frames;
    QString encoder; // "fake:" + encoders listed, "/bin/false", or a missing path
    int messageId;
    const char* detailPart; // UTF-8
    const char* preset = "";
};

class VideoExportRefusal : public VideoExport, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(VideoExportRefusal, SaysWhyAndWritesNothing) {
    const RefusalCase& c = GetParam();
    QString encoder = c.encoder;
    // "fake:libx264,gif" loses its five-character prefix and becomes a script that lists two
    // encoders, libx264 and gif. Its body just exits with 0, so the script itself reports no
    // failure.
    if (encoder.startsWith(QStringLiteral("fake:"))) {
        encoder = tools.filePath(QStringLiteral("ffmpeg"));
        ASSERT_TRUE(test::writeFakeEncoder(
            encoder, c.encoder.mid(5).split(QLatin1Char(','), Qt::SkipEmptyParts), "exit 0"));
    }
    VideoRequest request;
    request.output = c.output.startsWith(QLatin1Char('/')) ? c.output : out(c.output);
    request.frames = c.frames;
    request.encoder = encoder;
    request.preset = QString::fromLatin1(c.preset);
    const Result result = exportVideo(f.document, request);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.messageId(), c.messageId);
    EXPECT_TRUE(result.detail().contains(QString::fromUtf8(c.detailPart))) << result.fullText().toStdString();
    EXPECT_EQ(leftInFolder(), QStringList());
    // The document is back at, or never left, the frame the fixture chose.
    EXPECT_EQ(f.state.settings.shownFrame, 2);
}

// The message id tells the kinds of refusal apart: a bad request, a folder that is not there, or a
// program that cannot serve. Frames 3 to 6 overrun by one, since six frames are numbered 0 to 5,
// and a step of 0 would never reach the end of its range. /bin/false exists but exits with an
// error, unlike the missing path. CodecMissing asks for WebM from a program that lists only
// libx264 and gif.
INSTANTIATE_TEST_SUITE_P(
    Cases, VideoExportRefusal,
    ::testing::Values(
        RefusalCase{"UnknownSuffix", "replay.avi", {}, "fake:libx264", msg::kVideoWriteFailed, "「.avi」"},
        RefusalCase{"PastTheLastFrame",
                    "replay.mp4",
                    {3, 6, 1},
                    "fake:libx264",
                    msg::kVideoWriteFailed,
                    "コマ 3 〜 6 は再現の範囲（0 〜 5）"},
        RefusalCase{"NoStep", "replay.mp4", {0, 5, 0}, "fake:libx264", msg::kVideoWriteFailed, "0 〜 5"},
        RefusalCase{"MissingFolder",
                    "/nonexistent-wayloom/replay.mp4",
                    {},
                    "fake:libx264",
                    msg::kSaveFailed,
                    "/nonexistent-wayloom"},
        RefusalCase{"ProgramMissing",
                    "replay.mp4",
                    {},
                    "/nonexistent-wayloom/ffmpeg",
                    msg::kNoVideoEncoder,
                    "/nonexistent-wayloom/ffmpeg が見つかりません"},
        RefusalCase{
            "ProgramFails", "replay.webm", {}, "/bin/false", msg::kNoVideoEncoder, "を実行できませんでした"},
        RefusalCase{"CodecMissing",
                    "replay.webm",
                    {},
                    "fake:libx264,gif",
                    msg::kNoVideoEncoder,
                    "libvpx-vp9 エンコーダーがありません"},
        RefusalCase{
            "UnknownPreset",
            "replay.mp4",
            {},
            "fake:libx264",
            msg::kVideoWriteFailed,
            "エンコードの速さ placebo はありません（ultrafast, superfast, veryfast, faster, fast, medium, "
            "slow, slower, veryslow のどれかです）",
            "placebo"}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers a failure after the output was begun, so there is a partial file to remove, unlike the
// refusals above. The shell loop leaves the last argument in $last, which is the file to write.
// One frame is 64 x 48 x 4 = 12288 bytes and the script takes 100, so it quits within the first.
// Both its error line and its exit code 3 must reach the detail.
TEST_F(VideoExport, AnEncoderThatStopsLeavesNothingAndItsReasonIsTold) {
    const QString encoder = tools.filePath(QStringLiteral("ffmpeg"));
    // It starts the file it was given, then gives up.
    ASSERT_TRUE(
        test::writeFakeEncoder(encoder, {QStringLiteral("libx264")},
                               "for a; do last=$a; done\necho partial > \"$last\"\n"
                               "head -c 100 > /dev/null\necho 'Conversion failed: no room' >&2\nexit 3"));
    VideoRequest request;
    request.output = out(QStringLiteral("replay.mp4"));
    request.encoder = encoder;
    const Result result = exportVideo(f.document, request);
    EXPECT_EQ(result.messageId(), msg::kVideoWriteFailed);
    EXPECT_TRUE(result.detail().contains(QStringLiteral("Conversion failed: no room")))
        << result.fullText().toStdString();
    EXPECT_TRUE(result.detail().contains(QStringLiteral("終了コード 3"))) << result.fullText().toStdString();
    EXPECT_EQ(leftInFolder(), QStringList());
}

TEST_F(VideoExport, CancellingLeavesNoFileAndTheViewAsItWas) {
    WL_REQUIRE_FFMPEG();
    // A view zoom of 1.5 differs from the zoom 1 that the requested size leads to, so the export
    // has to change the zoom and put it back. The spies are made after this call and therefore
    // count only signals from the export.
    f.document.setZoom(1.5f);
    QSignalSpy frames(&f.document, &ReplayDocument::frameChanged);
    QSignalSpy zooms(&f.document, &ReplayDocument::zoomChanged);
    VideoRequest request;
    request.output = out(QStringLiteral("replay.mp4"));
    request.size = QSize(64, 48); // drawn at zoom 1
    QList<int> told; // each count once: while the encoder is waited for, the same one is told again
    const Result result = exportVideo(f.document, request, [&told](int done, int total) {
        if (told.isEmpty() || told.last() != done)
            told << done;
        EXPECT_EQ(total, 6);
        // Returning false cancels. The counts run 0, 1, 2, 3, and the answer at 3 stops the export
        // halfway through the six frames.
        return done < 3;
    });
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.messageId(), 0); // nothing to tell
    EXPECT_EQ(told, (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(leftInFolder(), QStringList());
    // The frames went by unannounced; the view's frame and zoom are back.
    EXPECT_EQ(f.state.settings.shownFrame, 2);
    EXPECT_EQ(f.state.map.zoom, 1.5f);
    // Exactly one signal is expected, the one for the return to frame 2. The count is asserted
    // because first() must not be called on an empty list.
    ASSERT_EQ(frames.count(), 1);
    EXPECT_EQ(frames.first().first().toInt(), 2);
    ASSERT_EQ(zooms.count(), 1);
    EXPECT_EQ(zooms.first().first().toFloat(), 1.5f);
}

TEST_F(VideoExport, AWrittenVideoHoldsEveryChosenFrameAndReplacesTheOldFile) {
    WL_REQUIRE_FFMPEG();
    const QString video = out(QStringLiteral("replay.mp4"));
    {
        // The inner scope closes the file, which flushes it, before the export replaces it.
        QFile old(video);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older file");
    }
    VideoRequest request;
    request.output = video;
    // From 1 to 5 in steps of 2 gives (5 - 1) / 2 + 1 = 3 pictures, and decorate must run once for
    // each.
    request.frames = VideoFrameRange{1, 5, 2}; // frames 1, 3 and 5
    int decorated = 0;
    request.decorate = [&decorated](QImage& picture) {
        ++decorated;
        picture.setPixel(0, 0, qRgb(255, 255, 255));
    };
    QSize size;
    ASSERT_TRUE(exportVideo(f.document, request, {}, &size));
    EXPECT_EQ(size, QSize(64, 48));
    EXPECT_EQ(decorated, 3);
    EXPECT_EQ(leftInFolder(), QStringList{QStringLiteral("replay.mp4")});
    const auto facts = test::probeVideo(video);
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->frames, 3);
    EXPECT_EQ(facts->size, QSize(64, 48));
    EXPECT_NEAR(facts->seconds, 3.0 / kVideoFramesPerSecond, 0.01);
    // The middle frame is frame 3 as drawn, within the encoder's error.
    const QImage expected = drawnByTheRenderer(3, QSize(64, 48));
    // Pictures in the video count from 0, so index 1 is the second one written, frame 3. The white
    // corner pixel set by decorate is missing from expected, but one pixel in 3072 adds at most
    // 255 / 3072, about 0.08, to the mean.
    const double difference = test::meanAbsoluteDifference(test::decodedFrame(video, 1), expected);
    // A mean of absolute differences cannot be negative, so a negative value must not pass as a
    // close match.
    EXPECT_GE(difference, 0.0);
    EXPECT_LT(difference, 3.0);
}

// The GIF's palette is made in a pass of its own so that the encoder holds no frames; the file is the
// one a single run makes that keeps every frame until the palette is known.
TEST_F(VideoExport, AGifIsItsFramesMappedOntoOnePaletteOfThemAll) {
    WL_REQUIRE_FFMPEG();
    const QString raw = tools.filePath(QStringLiteral("frames.bgra"));
    {
        VideoFrameRenderer renderer(f.document, *videoGeometry(64, 48, 1.0f));
        QFile frames(raw);
        ASSERT_TRUE(frames.open(QIODevice::WriteOnly));
        for (int frame = 0; frame < 6; ++frame) {
            const QImage& picture = renderer.render(frame);
            // Rows of 32-bit pixels have no padding, so the image can be written in one piece,
            // 12288 bytes a frame. The raw file has no header, which is why ffmpeg is told the
            // size, rate and pixel format below.
            frames.write(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes());
        }
    }
    const QString reference = tools.filePath(QStringLiteral("reference.gif"));
    // The reference comes from one filter graph: split feeds the same frames to palettegen and to
    // paletteuse. Since the files are compared byte for byte, a change to the filters, rate or
    // loop setting in the export has to be made here as well.
    QProcess oneRun;
    oneRun.setStandardInputFile(raw);
    oneRun.start(QStringLiteral("ffmpeg"),
                 {"-v",
                  "error",
                  "-f",
                  "rawvideo",
                  "-pix_fmt",
                  "bgra",
                  "-video_size",
                  "64x48",
                  "-framerate",
                  "16",
                  "-i",
                  "pipe:0",
                  "-filter_complex",
                  "split[frames][forPalette];[forPalette]palettegen=stats_mode=full[palette];"
                  "[frames][palette]paletteuse=diff_mode=rectangle",
                  "-c:v",
                  "gif",
                  "-loop",
                  "0",
                  "-f",
                  "gif",
                  reference});
    // The exit code means something only once the process has ended, so the wait is asserted
    // first.
    ASSERT_TRUE(oneRun.waitForFinished(60000));
    ASSERT_EQ(oneRun.exitCode(), 0) << oneRun.readAllStandardError().toStdString();

    VideoRequest request;
    request.output = out(QStringLiteral("replay.gif"));
    ASSERT_TRUE(exportVideo(f.document, request));
    EXPECT_EQ(leftInFolder(), QStringList{QStringLiteral("replay.gif")});
    QFile written(request.output);
    QFile expected(reference);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), expected.readAll());
}

} // namespace
} // namespace wl
