// The ffmpeg command lines of each format: the H.264 preset chosen reaches an MP4's encoder in its
// place, and WebM and GIF, whose encoders have no presets, are encoded as they always were.
#include "video/video_format.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

// Builds the expected ffmpeg arguments from plain strings and compares them, as whole ordered
// lists, with what encoderRuns returns. Words are cut at each single space, so a doubled space
// would add an empty argument and break the comparison.
QStringList split(const char* words) {
    return QString::fromLatin1(words).split(QLatin1Char(' '));
}

const QStringList kRawIn = split("-hide_banner -nostats -loglevel error -y -f rawvideo -pix_fmt bgra "
                                 "-video_size 64x48 -framerate 16 -i pipe:0");
const QStringList kBt709 =
    split("-vf scale=out_color_matrix=bt709:out_range=tv,format=yuv420p -colorspace bt709 "
          "-color_primaries bt709 -color_trc bt709 -color_range tv");

// The order matters: options before -i describe the raw input, those after it the output, and the
// file comes last.
QStringList mp4With(const char* preset) {
    return kRawIn + split("-an -c:v libx264 -preset") + QStringList{QString::fromLatin1(preset)} +
           split("-tune animation -crf 18") + kBt709 + split("-movflags +faststart -f mp4 out.mp4");
}

TEST(VideoFormat, TheChosenPresetReachesTheMp4EncoderInItsPlace) {
    for (const char* preset : {"ultrafast", "veryfast", "slow", "veryslow"}) {
        const QList<EncoderRun> runs =
            encoderRuns(VideoFormat::Mp4, QSize(64, 48), 16, QStringLiteral("out.mp4"), QString(),
                        QString::fromLatin1(preset));
        ASSERT_EQ(runs.size(), 1) << preset;
        EXPECT_EQ(runs[0].arguments, mp4With(preset)) << preset;
        EXPECT_EQ(runs[0].writes, QStringLiteral("out.mp4"));
    }
    // With the preset argument left out, the command must equal the one for veryfast.
    EXPECT_EQ(
        encoderRuns(VideoFormat::Mp4, QSize(64, 48), 16, QStringLiteral("out.mp4"), QString())[0].arguments,
        mp4With("veryfast"));
}

TEST(VideoFormat, WebmAndGifTakeNoPresetAndIgnoreOne) {
    EXPECT_TRUE(videoFormatTakesPreset(VideoFormat::Mp4));
    for (VideoFormat format : {VideoFormat::WebM, VideoFormat::Gif}) {
        EXPECT_FALSE(videoFormatTakesPreset(format));
        const QList<EncoderRun> plain =
            encoderRuns(format, QSize(64, 48), 16, QStringLiteral("out"), QStringLiteral("p.png"));
        const QList<EncoderRun> slow = encoderRuns(format, QSize(64, 48), 16, QStringLiteral("out"),
                                                   QStringLiteral("p.png"), QStringLiteral("veryslow"));
        // Asserted first because the loop indexes both lists by the length of slow.
        ASSERT_EQ(slow.size(), plain.size());
        for (qsizetype i = 0; i < slow.size(); ++i) {
            EXPECT_EQ(slow[i].arguments, plain[i].arguments);
            // Equal lists alone would also pass if both runs carried a preset, so its absence is
            // checked separately.
            EXPECT_FALSE(slow[i].arguments.contains(QStringLiteral("-preset")));
            EXPECT_FALSE(slow[i].arguments.contains(QStringLiteral("veryslow")));
        }
    }
}

// List equality makes the order part of the check, and the default must be one of the names
// offered.
TEST(VideoFormat, ThePresetsAreX264sFromFastestToSlowest) {
    EXPECT_EQ(videoPresets(), split("ultrafast superfast veryfast faster fast medium slow slower veryslow"));
    EXPECT_TRUE(videoPresets().contains(QLatin1String(kDefaultVideoPreset)));
}

} // namespace
} // namespace wl
