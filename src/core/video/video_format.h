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

// One run of the ffmpeg program over every frame: its arguments (4 bytes a pixel in memory order B,
// G, R, A on its standard input: a QImage of Format_RGB32 on a little-endian machine) and the file it
// writes, which it overwrites.
struct EncoderRun {
    QStringList arguments;
    QString writes;
};

// The runs that make a video of the format. MP4 and WebM take one. A GIF takes two, so that the
// encoder never holds more than a frame: the first makes one palette of 256 colours from every frame
// (a small picture, palette), the second maps the frames onto it.
QList<EncoderRun> encoderRuns(VideoFormat format, QSize size, int framesPerSecond, const QString& output,
                              const QString& palette);

// How many times the frames go to the encoder: encoderRuns(format, ...).size().
int videoPassCount(VideoFormat format);

} // namespace wl
