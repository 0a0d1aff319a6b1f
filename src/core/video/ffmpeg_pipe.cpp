/*
 * Feeds raw frames to a child program and turns what happens to it into a Result. A run goes
 * start, writeFrame for each picture, then finish; checkEncoder comes before and asks a separate,
 * short call of the same program. writeFrame and finish wait in waitInSlices, and waitFailure maps
 * how the wait ended to success, a quiet cancel, a stall message or programFailure. The frame
 * size, the file watched and the error tail belong to one run and are set anew by start; the
 * program's path is kept across runs.
 */
#include "video/ffmpeg_pipe.h"

#include "process/child_program.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>

namespace wl {
namespace {

// Asking the program for its encoders takes a fraction of a second; a program that takes longer is
// not one that can encode.
constexpr std::chrono::milliseconds kProgramAnswerLimit{30000};
// A listing of encoders is a few kilobytes; a program that says more is not the encoder.
constexpr qsizetype kLargestListing = 1 << 20;

int sliceMs() {
    return int(kEncoderWaitSlice.count());
}

Result noEncoder(const QString& detail) {
    return Result::failure(msg::kNoVideoEncoder, detail + QLatin1Char('\n'), MessageIcon::Error);
}

// Whether "ffmpeg -encoders" lists name: its lines read " V....D libx264   description".
bool listsEncoder(const QByteArray& listing, const QString& name) {
    for (const QByteArray& line : listing.split('\n')) {
        // simplified() squeezes the padding between columns, so the name is the second word
        // whatever its width. Comparing that word whole keeps a listing that has only "libx264rgb"
        // from passing for "libx264".
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() >= 2 && words[1] == name.toLatin1())
            return true;
    }
    return false;
}

} // namespace

FfmpegPipe::FfmpegPipe(QString program) : program_(std::move(program)) {
    // Read as it comes, even inside the waits, so that a program that floods its error channel costs
    // no memory beyond the tail kept.
    QObject::connect(&process_, &QProcess::readyReadStandardError, &process_,
                     [this] { keepErrorTail(process_.readAllStandardError()); });
}

FfmpegPipe::~FfmpegPipe() {
    // The program is stopped while errorTail_ still exists: members are destroyed in reverse
    // order, so it goes before process_, whose error signal writes into it.
    abort();
}

Result FfmpegPipe::checkEncoder(VideoFormat format) {
    // Looked up anew at each check and kept, so that start() runs the program that was checked.
    resolved_ = findProgram(program_);
    if (resolved_.isEmpty())
        return noEncoder(stringText(strings::kDetailEncoderNotFound).arg(program_));
    const QString shownProgram = QDir::toNativeSeparators(resolved_);
    QByteArray encoders;
    const ProgramAnswer answer =
        askProgram(resolved_, {QStringLiteral("-hide_banner"), QStringLiteral("-encoders")}, kLargestListing,
                   kProgramAnswerLimit, keepWaiting_, encoders);
    if (answer == ProgramAnswer::Cancelled)
        return Result::quietFailure();
    if (answer != ProgramAnswer::Answered)
        return noEncoder(stringText(strings::kDetailEncoderDoesNotRun).arg(shownProgram));
    const QString encoder = videoEncoderName(format);
    if (!listsEncoder(encoders, encoder))
        return noEncoder(stringText(strings::kDetailEncoderLacksCodec).arg(shownProgram, encoder));
    return Result::success();
}

Result FfmpegPipe::start(const EncoderRun& run, QSize frameSize) {
    if (resolved_.isEmpty())
        resolved_ = findProgram(program_);
    if (resolved_.isEmpty())
        return noEncoder(stringText(strings::kDetailEncoderNotFound).arg(program_));
    // Four bytes a pixel, widened to 64 bits before multiplying so that a large picture does not
    // overflow int. For 1920 x 1080 this is 8294400, both the size writeFrame demands and the
    // backlog it allows.
    frameBytes_ = qint64(frameSize.width()) * frameSize.height() * 4;
    writes_ = run.writes;
    errorTail_.clear();
    // The program writes nothing on its output; its error channel is kept for the reason of a failure.
    process_.setStandardOutputFile(QProcess::nullDevice());
    endWithThisProcess(process_);
    process_.start(resolved_, run.arguments);
    if (!process_.waitForStarted())
        return noEncoder(
            stringText(strings::kDetailEncoderDoesNotRun).arg(QDir::toNativeSeparators(resolved_)));
    return Result::success();
}

Result FfmpegPipe::writeFrame(const QImage& frame) {
    if (process_.state() != QProcess::Running)
        return programFailure(strings::kDetailEncoderFailed);
    const qsizetype bytes = frame.sizeInBytes();
    if (bytes != frameBytes_ || frame.format() != QImage::Format_RGB32)
        return Result::failure(msg::kVideoWriteFailed, QString(), MessageIcon::Error);
    // write() copies the picture into the process's buffer, so the caller may draw the next one
    // into the same image. The bytes reach the program during the wait below.
    if (process_.write(reinterpret_cast<const char*>(frame.constBits()), bytes) != bytes)
        return programFailure(strings::kDetailEncoderFailed);
    // With frames of 8294400 bytes the first passes at once; the second can bring the backlog to
    // 16588800 and then holds the caller until a frame's worth has been taken.
    const WaitEnd end = waitInSlices([this] { return process_.bytesToWrite() <= frameBytes_; },
                                     changeOf([this] { return process_.bytesToWrite(); }));
    return waitFailure(end, strings::kDetailEncoderTookNoFrame);
}

Result FfmpegPipe::finish() {
    if (process_.state() == QProcess::NotRunning)
        return programFailure(strings::kDetailEncoderFailed);
    WaitEnd end = waitInSlices([this] { return process_.bytesToWrite() == 0; },
                               changeOf([this] { return process_.bytesToWrite(); }));
    if (Result fed = waitFailure(end, strings::kDetailEncoderTookNoFrame); !fed)
        return fed;
    process_.closeWriteChannel();
    // Its last frames are still being encoded: it works, or its file grows.
    const qint64 pid = process_.processId();
    end = waitInSlices([this] { return process_.state() == QProcess::NotRunning; },
                       [works = changeOf([pid] { return processorTicks(pid); }),
                        grows = changeOf([this] { return QFileInfo(writes_).size(); })]() mutable {
                           // Both probes are asked on every slice. Joined directly with ||, the
                           // second would be skipped whenever the first is true, and its outdated
                           // value would later pass for fresh progress.
                           const bool worked = works();
                           return grows() || worked;
                       });
    // Here the exit is what was waited for, so it counts as done whichever check in waitInSlices
    // sees it first; the exit code is judged below.
    if (end == WaitEnd::Ended)
        end = WaitEnd::Done;
    if (Result ended = waitFailure(end, strings::kDetailEncoderStoppedAtEnd); !ended)
        return ended;
    if (process_.exitStatus() != QProcess::NormalExit || process_.exitCode() != 0)
        return programFailure(strings::kDetailEncoderFailedAtEnd);
    return Result::success();
}

void FfmpegPipe::abort() {
    stopProgram(process_);
}

FfmpegPipe::WaitEnd FfmpegPipe::waitInSlices(const std::function<bool()>& done,
                                             const std::function<bool()>& progressed) {
    // Two clocks: the first restarts on progress and decides a stall, the second spaces the
    // questions to keepWaiting_. done() is tested before either, so a condition already met
    // returns without asking or waiting, even if the program has ended.
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    QElapsedTimer sinceAsked;
    sinceAsked.start();
    while (!done()) {
        if (process_.state() == QProcess::NotRunning)
            return WaitEnd::Ended;
        if (keepWaiting_ && sinceAsked.hasExpired(sliceMs())) {
            if (!keepWaiting_())
                return WaitEnd::Cancelled;
            sinceAsked.restart();
        }
        waitForProcess(process_, sliceMs(), done);
        if (progressed())
            sinceProgress.restart();
        else if (sinceProgress.hasExpired(stallLimit_.count()))
            return WaitEnd::Stalled;
    }
    return WaitEnd::Done;
}

Result FfmpegPipe::waitFailure(WaitEnd end, int stalledText) {
    switch (end) {
    case WaitEnd::Done:
        return Result::success();
    case WaitEnd::Cancelled:
        abort();
        return Result::quietFailure();
    case WaitEnd::Stalled: {
        abort();
        const QString seconds = QString::number(double(stallLimit_.count()) / 1000.0);
        return Result::failure(msg::kVideoWriteFailed,
                               stringText(stalledText).arg(QDir::toNativeSeparators(resolved_), seconds) +
                                   QLatin1Char('\n'),
                               MessageIcon::Error);
    }
    case WaitEnd::Ended:
        break;
    }
    return programFailure(strings::kDetailEncoderFailed);
}

Result FfmpegPipe::programFailure(int text) {
    // Its exit code and last words say why; one that still runs is stopped.
    abort();
    QString detail = stringText(text).arg(QDir::toNativeSeparators(resolved_));
    if (process_.exitStatus() == QProcess::CrashExit)
        detail += stringText(strings::kDetailEncoderSignal).arg(process_.exitCode());
    else
        detail += stringText(strings::kDetailEncoderExitCode).arg(process_.exitCode());
    // Reads what arrived since the last error signal, so that the final words, often the actual
    // reason, are in the tail before it is quoted.
    keepErrorTail(process_.readAllStandardError());
    const QString why = errorTail_.lastLines();
    if (!why.isEmpty())
        detail += QLatin1Char('\n') + why;
    return Result::failure(msg::kVideoWriteFailed, detail + QLatin1Char('\n'), MessageIcon::Error);
}

void FfmpegPipe::keepErrorTail(const QByteArray& text) {
    errorTail_.add(text);
}

} // namespace wl
