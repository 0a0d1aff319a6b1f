/*
 * Feeds raw 32-bit frames to a separate encoder process and turns its failures into Results.
 * checkEncoder may come first and leaves the program's path for start; then come start, writeFrame
 * for each frame, and finish. start fixes the frame size in bytes, which writeFrame uses both to
 * check frames and to limit the data waiting in memory. When the program stops early or ends
 * badly, programFailure gathers its exit code and last error lines.
 */
#include "video/ffmpeg_pipe.h"

#include "text/message_ids.h"
#include "text/string_table.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>

namespace wl {
namespace {

// Asking the program for its encoders, or a failed program for its end, takes a fraction of a second;
// a program that takes longer is not one that can encode.
constexpr int kProgramAnswerTimeoutMs = 30000;

// Returns an empty string when nothing usable is found, which both callers test for. A name with a
// slash is taken as a path and skips the PATH search.
QString findProgram(const QString& program) {
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo info(program);
        // isFile is needed because folders commonly carry the execute permission too. The absolute
        // path keeps the result valid if the current folder changes later.
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

Result noEncoder(const QString& detail) {
    return Result::failure(msg::kNoVideoEncoder, detail + QLatin1Char('\n'), MessageIcon::Error);
}

// Whether "ffmpeg -encoders" lists name: its lines read " V....D libx264   description".
bool listsEncoder(const QByteArray& listing, const QString& name) {
    for (const QByteArray& line : listing.split('\n')) {
        // simplified() drops the leading blank and collapses runs of blanks, so " V....D libx264
        // description" gives "V....D" and "libx264" as the first two words.
        const QList<QByteArray> words = line.simplified().split(' ');
        // Compares the whole word, so "libx264rgb" does not pass for "libx264". The size test
        // skips blank lines.
        if (words.size() >= 2 && words[1] == name.toLatin1())
            return true;
    }
    return false;
}

// The last lines the program wrote on its error channel: why it stopped.
QString lastLines(const QByteArray& text) {
    QStringList lines = QString::fromLocal8Bit(text).trimmed().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // With six lines, mid(2) keeps the last four.
    if (lines.size() > 4)
        lines = lines.mid(lines.size() - 4);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

FfmpegPipe::FfmpegPipe(QString program) : program_(std::move(program)) {}

FfmpegPipe::~FfmpegPipe() {
    abort();
}

Result FfmpegPipe::checkEncoder(VideoFormat format) {
    // Searches afresh on each call, so a program installed after a failed check is found.
    resolved_ = findProgram(program_);
    if (resolved_.isEmpty())
        return noEncoder(stringText(strings::kDetailEncoderNotFound).arg(program_));
    QProcess listing;
    listing.setProcessChannelMode(QProcess::SeparateChannels);
    listing.start(resolved_, {QStringLiteral("-hide_banner"), QStringLiteral("-encoders")});
    // waitForFinished is false both on a timeout and when the program could not be started, so
    // both end here.
    if (!listing.waitForFinished(kProgramAnswerTimeoutMs) || listing.exitStatus() != QProcess::NormalExit ||
        listing.exitCode() != 0) {
        listing.kill();
        listing.waitForFinished();
        return noEncoder(
            stringText(strings::kDetailEncoderDoesNotRun).arg(QDir::toNativeSeparators(resolved_)));
    }
    const QString encoder = videoEncoderName(format);
    if (!listsEncoder(listing.readAllStandardOutput(), encoder))
        return noEncoder(
            stringText(strings::kDetailEncoderLacksCodec).arg(QDir::toNativeSeparators(resolved_), encoder));
    return Result::success();
}

Result FfmpegPipe::start(VideoFormat format, QSize size, int framesPerSecond, const QString& output) {
    // Searches only if checkEncoder has not already found the program.
    if (resolved_.isEmpty())
        resolved_ = findProgram(program_);
    if (resolved_.isEmpty())
        return noEncoder(stringText(strings::kDetailEncoderNotFound).arg(program_));
    // Four bytes a pixel: 1920 x 1080 gives 8,294,400. Widening before multiplying keeps large
    // sizes from overflowing int.
    frameBytes_ = qint64(size.width()) * size.height() * 4;
    // The program writes nothing on its output; its error channel is kept for the reason of a failure.
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.start(resolved_, ffmpegArguments(format, size, framesPerSecond, output));
    // Shows only that the program was launched. Arguments it rejects come to light later, in
    // writeFrame or finish.
    if (!process_.waitForStarted())
        return noEncoder(
            stringText(strings::kDetailEncoderDoesNotRun).arg(QDir::toNativeSeparators(resolved_)));
    return Result::success();
}

Result FfmpegPipe::writeFrame(const QImage& frame) {
    if (process_.state() != QProcess::Running)
        return programFailure();
    const qsizetype bytes = frame.sizeInBytes();
    // The raw stream has no frame boundaries, so one frame of another size would shift all that
    // follow. This refusal leaves the program running.
    if (bytes != frameBytes_ || frame.format() != QImage::Format_RGB32)
        return Result::failure(msg::kVideoWriteFailed, QString(), MessageIcon::Error);
    // write() copies the pixels into the process's buffer, so the caller may reuse the image
    // afterwards.
    if (process_.write(reinterpret_cast<const char*>(frame.constBits()), bytes) != bytes)
        return programFailure();
    // With 8,294,400-byte frames and one still unsent, 16,588,800 bytes are pending, and this
    // waits until at most one frame is left. There is no time limit, as encoding may be slow.
    while (process_.bytesToWrite() > frameBytes_) {
        if (!process_.waitForBytesWritten(-1))
            return programFailure();
    }
    return Result::success();
}

Result FfmpegPipe::finish() {
    // A program that ended before its input was closed counts as failed, even with exit code 0.
    if (process_.state() == QProcess::NotRunning)
        return programFailure();
    while (process_.bytesToWrite() > 0) {
        if (!process_.waitForBytesWritten(-1))
            return programFailure();
    }
    // The end of input tells the program that no more frames follow. Without it the unlimited wait
    // below would not end.
    process_.closeWriteChannel();
    process_.waitForFinished(-1);
    if (process_.exitStatus() != QProcess::NormalExit || process_.exitCode() != 0)
        return programFailure();
    return Result::success();
}

void FfmpegPipe::abort() {
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.kill();
    // Waits for the process to be gone, so it no longer holds the output file when the caller
    // deals with it.
    process_.waitForFinished(-1);
}

Result FfmpegPipe::programFailure() {
    // A program that stopped taking frames is on its way out: its exit code and last words say why.
    if (process_.state() != QProcess::NotRunning) {
        // Lets a program still waiting for input reach its own end, so that it can give an exit
        // code before the time limit leads to abort.
        process_.closeWriteChannel();
        if (!process_.waitForFinished(kProgramAnswerTimeoutMs))
            abort();
    }
    QString detail = stringText(strings::kDetailEncoderFailed).arg(QDir::toNativeSeparators(resolved_));
    // After a kill or crash the exit code means nothing, so it is left out.
    if (process_.state() == QProcess::NotRunning && process_.exitStatus() == QProcess::NormalExit)
        detail += stringText(strings::kDetailEncoderExitCode).arg(process_.exitCode());
    const QString why = lastLines(process_.readAllStandardError());
    if (!why.isEmpty())
        detail += QLatin1Char('\n') + why;
    return Result::failure(msg::kVideoWriteFailed, detail + QLatin1Char('\n'), MessageIcon::Error);
}

} // namespace wl
