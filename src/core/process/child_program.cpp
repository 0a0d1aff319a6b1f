#include "process/child_program.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>

#include <csignal>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

namespace wl {
namespace {

// Of the program's error channel, the end kept for the message, and how much of it is shown.
constexpr qsizetype kErrorTailBytes = 4096;
constexpr int kErrorLinesShown = 4;

} // namespace

QString findProgram(const QString& program) {
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

// So that it never finishes a file nobody will rename, nor runs on for nobody.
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

std::function<bool()> changeOf(std::function<qint64()> value) {
    return [value, last = value()]() mutable {
        const qint64 now = value();
        const bool changed = now != last;
        last = now;
        return changed;
    };
}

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

void waitForOutput(QProcess& process, int ms) {
    if (process.bytesAvailable() > 0 || process.state() == QProcess::NotRunning)
        return;
    process.waitForReadyRead(ms);
}

void stopProgram(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    process.waitForFinished(kKilledProgramWaitMs);
}

ProgramAnswer askProgram(const QString& program, const QStringList& arguments, qsizetype maxBytes,
                         std::chrono::milliseconds limit, const std::function<bool()>& keepWaiting,
                         QByteArray& output) {
    QProcess asked;
    asked.setStandardErrorFile(QProcess::nullDevice());
    endWithThisProcess(asked);
    output.clear();
    QObject::connect(&asked, &QProcess::readyReadStandardOutput, &asked, [&] {
        output += asked.readAllStandardOutput();
        if (output.size() > maxBytes)
            asked.kill();
    });
    asked.start(program, arguments);
    QElapsedTimer clock;
    clock.start();
    bool cancelled = false;
    const auto ended = [&asked] { return asked.state() == QProcess::NotRunning; };
    while (!ended() && !clock.hasExpired(limit.count())) {
        if (keepWaiting && !keepWaiting()) {
            cancelled = true;
            break;
        }
        waitForProcess(asked, int(kProgramWaitSlice.count()), ended);
    }
    stopProgram(asked);
    output += asked.readAllStandardOutput();
    if (cancelled)
        return ProgramAnswer::Cancelled;
    if (asked.error() == QProcess::FailedToStart || asked.exitStatus() != QProcess::NormalExit ||
        asked.exitCode() != 0 || output.size() > maxBytes)
        return ProgramAnswer::Failed;
    return ProgramAnswer::Answered;
}

void ErrorTail::add(const QByteArray& text) {
    tail_ += text;
    if (tail_.size() > kErrorTailBytes)
        tail_ = tail_.right(kErrorTailBytes);
}

// The tail may start in the middle of a line, which is left out when whole lines follow.
QString ErrorTail::lastLines() const {
    QByteArray tail = tail_;
    const bool cut = tail.size() >= kErrorTailBytes;
    if (cut && tail.indexOf('\n') >= 0 && tail.indexOf('\n') < tail.size() - 1)
        tail = tail.mid(tail.indexOf('\n') + 1);
    QStringList lines = QString::fromLocal8Bit(tail).trimmed().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.size() > kErrorLinesShown)
        lines = lines.mid(lines.size() - kErrorLinesShown);
    return lines.join(QLatin1Char('\n'));
}

} // namespace wl
