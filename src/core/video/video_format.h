#pragma once
// The kinds of video the program writes, told apart by the file's suffix, and the command line the
// ffmpeg program is run with for each: raw frames in on its standard input, the finished file out.
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace wl {

enum class VideoFormat { Mp4, WebM, Gif };

// A video shows one replay frame every 1/16 s: the playback bar's top speed.
constexpr int kVideoFramesPerSecond = 16;

// The format named by path's suffix (.mp4, .webm, .gif, any case); nullopt for any other.
std::optional<VideoFormat> videoFormatOfPath(const QString& path);

// The encoder ffmpeg must have for the format: libx264, libvpx-vp9 or gif.
QString videoEncoderName(VideoFormat format);

// The H.264 encoder's presets, fastest (largest file) first: each slower one makes a smaller file of
// the same quality. WebM and GIF have no such choice; their settings are fixed.
const QStringList& videoPresets();

// The preset an MP4 is encoded with when none is chosen. On the sample at 1280 x 720
// (bench/video_presets.sh) it takes a quarter less CPU than "medium" for a file 2 to 7 % larger at an
// SSIM 0.0007 lower; the two faster presets make files two and three times as large.
inline constexpr const char* kDefaultVideoPreset = "veryfast";

// Whether the format's encoder takes a preset (MP4 only).
bool videoFormatTakesPreset(VideoFormat format);

// One run of the ffmpeg program over every frame: its arguments (4 bytes a pixel in memory order B,
// G, R, A on its standard input: a QImage of Format_RGB32 on a little-endian machine) and the file it
// writes, which it overwrites.
struct EncoderRun {
    QStringList arguments;
    QString writes;
};

// The runs that make a video of the format; an MP4 is encoded with preset (one of videoPresets()), the
// other formats ignore it. MP4 and WebM take one. A GIF takes two, so that the
// encoder never holds more than a frame: the first makes one palette of 256 colours from every frame
// (a small picture, palette), the second maps the frames onto it.
QList<EncoderRun> encoderRuns(VideoFormat format, QSize size, int framesPerSecond, const QString& output,
                              const QString& palette,
                              const QString& preset = QLatin1String(kDefaultVideoPreset));

// How many times the frames go to the encoder: encoderRuns(format, ...).size().
int videoPassCount(VideoFormat format);

} // namespace wl
