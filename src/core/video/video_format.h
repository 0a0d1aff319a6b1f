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

// The arguments of ffmpeg reading frames of size (4 bytes a pixel in memory order B, G, R, A: a
// QImage of Format_RGB32 on a little-endian machine) at framesPerSecond from its standard input and
// writing the whole video to output, which it overwrites.
QStringList ffmpegArguments(VideoFormat format, QSize size, int framesPerSecond, const QString& output);

} // namespace wl
