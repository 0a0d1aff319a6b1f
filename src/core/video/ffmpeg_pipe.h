#pragma once
// A video encoded by the ffmpeg program: raw frames go down a pipe to its standard input and it
// writes the file itself. The program is started with an argument list, never through a shell, and
// ends with this process (Linux). Nothing here waits on it without a limit: every wait goes in short
// slices, running the thread's event loop, between which the caller is asked whether to go on, and
// ends when the program has made no progress for the stall limit. What the program writes on its error
// channel is read as it comes and only its end is kept, for the message.
#include "process/child_program.h"
#include "text/result.h"
#include "video/encoder_limits.h"
#include "video/video_format.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <chrono>
#include <functional>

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

    // Asked between the slices of every wait, at most every kEncoderWaitSlice: false cancels the wait,
    // which stops the program and returns a quiet failure.
    void setKeepWaiting(std::function<bool()> keepWaiting) { keepWaiting_ = std::move(keepWaiting); }
    void setStallLimit(std::chrono::milliseconds limit) { stallLimit_ = limit; }

    // Whether the program can be found, runs, and has the encoder of format; msg::kNoVideoEncoder
    // saying which of these failed otherwise.
    Result checkEncoder(VideoFormat format);

    // Starts the program with run's arguments, to take frames of frameSize. A pipe can be started
    // again once the previous run finished.
    Result start(const EncoderRun& run, QSize frameSize);
    // One frame, Format_RGB32 of the size given to start. Waits while the program is more than a
    // frame behind, so that memory holds at most two frames on their way.
    Result writeFrame(const QImage& frame);
    // Ends the input and waits for the program to write the end of the file; a program that then
    // fails (an exit code other than 0, a signal) fails the video.
    Result finish();
    // Stops the program at once; what it wrote is left to the caller.
    void abort();

private:
    enum class WaitEnd { Done, Cancelled, Stalled, Ended };
    // Waits in slices until done(); progressed() tells whether the program moved on since it was last
    // asked.
    WaitEnd waitInSlices(const std::function<bool()>& done, const std::function<bool()>& progressed);
    Result waitFailure(WaitEnd end, int stalledText);
    Result programFailure(int text);
    void keepErrorTail(const QByteArray& text);

    QString program_;  // as given
    QString resolved_; // the program found
    QProcess process_;
    QString writes_;
    qint64 frameBytes_ = 0;
    ErrorTail errorTail_;
    std::function<bool()> keepWaiting_;
    std::chrono::milliseconds stallLimit_ = kEncoderStallLimit;
};

} // namespace wl
