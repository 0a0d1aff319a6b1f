#pragma once
// What the ffmpeg tools say about a written video: its frame count, size and duration, and single
// frames decoded back to pictures. Tests that need them skip when the tools are not installed.
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

namespace wl::test {

// Whether ffmpeg and ffprobe are on PATH.
bool haveFfmpegTools();

struct VideoFacts {
    int frames = 0; // counted by decoding every frame
    QSize size;
    double seconds = 0.0; // the container's duration
};
std::optional<VideoFacts> probeVideo(const QString& path);

// Frame index (from 0) of the video, decoded to RGB; a null image when it cannot be.
QImage decodedFrame(const QString& path, int index);

// Mean absolute difference of the red, green and blue values of two pictures of one size (0 .. 255);
// a negative value when the sizes differ.
double meanAbsoluteDifference(const QImage& a, const QImage& b);

// A shell script standing in for ffmpeg at path: it lists the encoders given when asked, and
// otherwise runs body (sh) after reading its input.
bool writeFakeEncoder(const QString& path, const QStringList& encoders, const QByteArray& body);

} // namespace wl::test

#define WL_REQUIRE_FFMPEG()                                                                                  \
    if (!::wl::test::haveFfmpegTools())                                                                      \
    GTEST_SKIP() << "ffmpeg and ffprobe are not installed (Debian package ffmpeg)"
