#pragma once
// What running a helper program (ffmpeg, gpsbabel) needs whoever runs it: finding it, tying its life
// to this process, telling whether it still works, waiting on it in slices that keep an event loop
// turning, and keeping only the end of what it says on its error channel.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

namespace wl {

// program: a name looked up on PATH ("ffmpeg") or a path to the program. Empty when not found.
QString findProgram(const QString& program);

// The program is killed when this process ends, however it ends (kill -9 included). The signal follows
// the thread that started the program.
void endWithThisProcess(QProcess& process);

// The processor time the program has used, in clock ticks; 0 where the system does not say.
qint64 processorTicks(qint64 pid);

// Tells, each time it is called, whether value() changed since the call before (or since it was made).
std::function<bool()> changeOf(std::function<qint64()> value);

// Waits up to ms for process to take input or end, or until done() holds. Where this thread has an
// event loop, it runs meanwhile: a window repaints, its buttons work and the accessibility bus is
// answered at once, not between slices.
void waitForProcess(QProcess& process, int ms, const std::function<bool()>& done);

// Waits up to ms for process to write on its standard output or end.
void waitForOutput(QProcess& process, int ms);

// A killed program is gone within milliseconds; one the system cannot end is left to it.
constexpr int kKilledProgramWaitMs = 5000;

// Stops a program still running and waits (a bounded time) for it to be gone.
void stopProgram(QProcess& process);

// How a question put to a program ended.
enum class ProgramAnswer {
    Answered,  // it ended normally with exit code 0 within the limits
    Cancelled, // keepWaiting said no: it was stopped
    Failed,    // it did not start, failed, was killed, said more than maxBytes or took more than limit
};

// Runs program (a path findProgram gave) with arguments to its end and keeps what it writes on its
// standard output (its error channel is dropped). Waits in slices of kProgramWaitSlice, asking
// keepWaiting (when set) between them.
ProgramAnswer askProgram(const QString& program, const QStringList& arguments, qsizetype maxBytes,
                         std::chrono::milliseconds limit, const std::function<bool()>& keepWaiting,
                         QByteArray& output);

// The longest a wait on a program goes before the caller is asked again whether to go on.
constexpr std::chrono::milliseconds kProgramWaitSlice{50};

// The end of what a program wrote on its error channel: why it stopped.
class ErrorTail {
public:
    void add(const QByteArray& text);
    void clear() { tail_.clear(); }
    // Its last few lines, a cut first line left out.
    QString lastLines() const;

private:
    QByteArray tail_;
};

} // namespace wl
