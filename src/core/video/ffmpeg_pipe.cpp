#include "video/ffmpeg_pipe.h"

#include "text/message_ids.h"
#include "text/string_table.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QTimer>

#include <csignal>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

namespace wl {
namespace {

// Asking the program for its encoders takes a fraction of a second; a program that takes longer is
// not one that can encode.
constexpr std::chrono::milliseconds kProgramAnswerLimit{30000};
// A listing of encoders is a few kilobytes; a program that says more is not the encoder.
constexpr qsizetype kLargestListing = 1 << 20;
// A killed program is gone within milliseconds; one the system cannot end is left to it.
constexpr int kKilledProgramWaitMs = 5000;
// Of the program's error channel, the end kept for the message, and how much of it is shown.
constexpr qsizetype kErrorTailBytes = 4096;
constexpr int kErrorLinesShown = 4;

int sliceMs() {
    return int(kEncoderWaitSlice.count());
}

QString findProgram(const QString& program) {
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

// The program is killed when this process ends, however it ends (kill -9 included), so that it
// never finishes a file nobody will rename. The signal follows the thread that started the program:
// pipes are started from the thread that runs the export, which outlives them.
void endWithThisProcess(QProcess& process) {
#ifdef Q_OS_LINUX
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // This process may have ended before the line above.
        if (::getppid() != parent)
            ::_exit(127);
    });
#else
    Q_UNUSED(process);
#endif
}

// The processor time the program has used, in clock ticks; 0 where the system does not say.
qint64 processorTicks(qint64 pid) {
#ifdef Q_OS_LINUX
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.read(1024);
    // "pid (name) state ..." where the name may hold spaces: fields count from the last ')'.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // utime and stime are the 14th and 15th fields of the line, the 12th and 13th after the name.
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : 0;
#else
    Q_UNUSED(pid);
    return 0;
#endif
}

// Tells, each time it is called, whether value() changed since the call before (or since it was made).
std::function<bool()> changeOf(std::function<qint64()> value) {
    return [value, last = value()]() mutable {
        const qint64 now = value();
        const bool changed = now != last;
        last = now;
        return changed;
    };
}

// Waits up to ms for process to take input or end, or until done() holds. Where this thread has an
// event loop, it runs meanwhile: a window repaints, its buttons work and the accessibility bus is
// answered at once, not between slices.
void waitForProcess(QProcess& process, int ms, const std::function<bool()>& done) {
    if (!QCoreApplication::instance()) {
        if (process.bytesToWrite() > 0)
            process.waitForBytesWritten(ms);
        else
            process.waitForFinished(ms);
        return;
    }
    QEventLoop loop;
    const auto check = [&] {
        if (done() || process.state() == QProcess::NotRunning)
            loop.quit();
    };
    QObject::connect(&process, &QProcess::bytesWritten, &loop, check);
    QObject::connect(&process, &QProcess::stateChanged, &loop, check);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

Result noEncoder(const QString& detail) {
    return Result::failure(msg::kNoVideoEncoder, detail + QLatin1Char('\n'), MessageIcon::Error);
}

// Whether "ffmpeg -encoders" lists name: its lines read " V....D libx264   description".
bool listsEncoder(const QByteArray& listing, const QString& name) {
    for (const QByteArray& line : listing.split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() >= 2 && words[1] == name.toLatin1())
            return true;
    }
    return false;
}

// The last lines the program wrote on its error channel: why it stopped. tail may start in the middle
// of a line, which is left out when whole lines follow.
QString lastLines(QByteArray tail, bool cut) {
    if (cut && tail.indexOf('\n') >= 0 && tail.indexOf('\n') < tail.size() - 1)
        tail = tail.mid(tail.indexOf('\n') + 1);
    QStringList lines = QString::fromLocal8Bit(tail).trimmed().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.size() > kErrorLinesShown)
        lines = lines.mid(lines.size() - kErrorLinesShown);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

FfmpegPipe::FfmpegPipe(QString program) : program_(std::move(program)) {
    // Read as it comes, even inside the waits, so that a program that floods its error channel costs
    // no memory beyond the tail kept.
    QObject::connect(&process_, &QProcess::readyReadStandardError, &process_,
                     [this] { keepErrorTail(process_.readAllStandardError()); });
}

FfmpegPipe::~FfmpegPipe() {
    abort();
}

Result FfmpegPipe::checkEncoder(VideoFormat format) {
    resolved_ = findProgram(program_);
    if (resolved_.isEmpty())
        return noEncoder(stringText(strings::kDetailEncoderNotFound).arg(program_));
    const QString shownProgram = QDir::toNativeSeparators(resolved_);
    QProcess listing;
    listing.setStandardErrorFile(QProcess::nullDevice());
    endWithThisProcess(listing);
    QByteArray encoders;
    QObject::connect(&listing, &QProcess::readyReadStandardOutput, &listing, [&] {
        encoders += listing.readAllStandardOutput();
        if (encoders.size() > kLargestListing)
            listing.kill();
    });
    listing.start(resolved_, {QStringLiteral("-hide_banner"), QStringLiteral("-encoders")});
    QElapsedTimer clock;
    clock.start();
    bool cancelled = false;
    const auto ended = [&listing] { return listing.state() == QProcess::NotRunning; };
    while (!ended() && !clock.hasExpired(kProgramAnswerLimit.count())) {
        if (keepWaiting_ && !keepWaiting_()) {
            cancelled = true;
            break;
        }
        waitForProcess(listing, sliceMs(), ended);
    }
    if (listing.state() != QProcess::NotRunning) {
        listing.kill();
        listing.waitForFinished(kKilledProgramWaitMs);
    }
    if (cancelled)
        return Result::quietFailure();
    if (listing.error() == QProcess::FailedToStart || listing.exitStatus() != QProcess::NormalExit ||
        listing.exitCode() != 0 || encoders.size() > kLargestListing)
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
    if (process_.write(reinterpret_cast<const char*>(frame.constBits()), bytes) != bytes)
        return programFailure(strings::kDetailEncoderFailed);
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
                           const bool worked = works();
                           return grows() || worked;
                       });
    if (end == WaitEnd::Ended)
        end = WaitEnd::Done;
    if (Result ended = waitFailure(end, strings::kDetailEncoderStoppedAtEnd); !ended)
        return ended;
    if (process_.exitStatus() != QProcess::NormalExit || process_.exitCode() != 0)
        return programFailure(strings::kDetailEncoderFailedAtEnd);
    return Result::success();
}

void FfmpegPipe::abort() {
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.kill();
    process_.waitForFinished(kKilledProgramWaitMs);
}

FfmpegPipe::WaitEnd FfmpegPipe::waitInSlices(const std::function<bool()>& done,
                                             const std::function<bool()>& progressed) {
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
    keepErrorTail(process_.readAllStandardError());
    const QString why = lastLines(errorTail_, errorTail_.size() >= kErrorTailBytes);
    if (!why.isEmpty())
        detail += QLatin1Char('\n') + why;
    return Result::failure(msg::kVideoWriteFailed, detail + QLatin1Char('\n'), MessageIcon::Error);
}

void FfmpegPipe::keepErrorTail(const QByteArray& text) {
    errorTail_ += text;
    if (errorTail_.size() > kErrorTailBytes)
        errorTail_ = errorTail_.right(kErrorTailBytes);
}

} // namespace wl
