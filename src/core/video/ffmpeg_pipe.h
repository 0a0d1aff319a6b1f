#pragma once
// A video encoded by the ffmpeg program: raw frames go down a pipe to its standard input and it
// writes the file itself. The program is started with an argument list, never through a shell.
#include "text/result.h"
#include "video/video_format.h"

#include <QProcess>
#include <QString>

class QImage;

namespace wl {

class FfmpegPipe {
public:
    // program: a name looked up on PATH ("ffmpeg") or a path to the program.
    explicit FfmpegPipe(QString program);
    // A program still running (a cancelled or failed export) is stopped.
    ~FfmpegPipe();
    FfmpegPipe(const FfmpegPipe&) = delete;
    FfmpegPipe& operator=(const FfmpegPipe&) = delete;

    // Whether the program can be found, runs, and has the encoder of format; msg::kNoVideoEncoder
    // saying which of these failed otherwise.
    Result checkEncoder(VideoFormat format);

    // Starts the program writing output (which it overwrites) from frames of size at
    // framesPerSecond.
    Result start(VideoFormat format, QSize size, int framesPerSecond, const QString& output);
    // One frame, Format_RGB32 of the size given to start. Waits while the program is more than a
    // frame behind, so that memory holds at most two frames on their way.
    Result writeFrame(const QImage& frame);
    // Ends the input and waits for the program to write the end of the file.
    Result finish();
    // Stops the program at once; what it wrote is left to the caller.
    void abort();

private:
    Result programFailure();

    QString program_;  // as given
    QString resolved_; // the program found
    QProcess process_;
    qint64 frameBytes_ = 0;
};

} // namespace wl
