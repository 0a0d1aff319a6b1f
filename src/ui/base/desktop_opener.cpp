/*
 * Starts the opener program as a separate process and returns at once. The process ending, its
 * failure to start and a timer may each supply the answer; they share one object that passes on
 * the first and drops the rest. On Windows the desktop service is asked directly and its answer is
 * posted to the event loop.
 */
#include "ui/base/desktop_opener.h"

#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace wl::ui {
namespace {

DesktopOpenerSettings& current() {
    static DesktopOpenerSettings settings;
    return settings;
}

// Tells done once, and only while its context lives.
class OnceTold {
public:
    OnceTold(QObject* context, std::function<void(bool)> done) : context_(context), done_(std::move(done)) {}
    void tell(bool opened) {
        if (!done_)
            return;
        // The callback is taken out before it is called, so a tell made from inside it finds
        // nothing left. It is used up even when the context is gone.
        auto done = std::move(done_);
        done_ = nullptr;
        if (context_)
            done(opened);
    }

private:
    QPointer<QObject> context_;
    std::function<void(bool)> done_;
};

} // namespace

DesktopOpenerSettings setDesktopOpenerSettings(const DesktopOpenerSettings& settings) {
    const DesktopOpenerSettings previous = current();
    current() = settings;
    return previous;
}

void openWithDesktopProgram(const QString& localPath, QObject* context,
                            std::function<void(bool opened)> done) {
    auto told = std::make_shared<OnceTold>(context, std::move(done));
    const DesktopOpenerSettings settings = current();
#ifdef Q_OS_WIN
    const bool opened = QDesktopServices::openUrl(QUrl::fromLocalFile(localPath));
    // Posted rather than called, so that done does not run before this function has returned.
    QTimer::singleShot(0, context, [told, opened] { told->tell(opened); });
    return;
#endif
    // A program that is not found keeps its plain name; starting it then fails and is reported as
    // not opened.
    const QString program = QStandardPaths::findExecutable(settings.program).isEmpty()
                                ? settings.program
                                : QStandardPaths::findExecutable(settings.program);
    // The process outlives a closed window: it is deleted when it ends, whoever waited for it.
    auto* opener = new QProcess;
    opener->setProgram(program);
    opener->setArguments({localPath});
    opener->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    opener->setStandardOutputFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, told](int code, QProcess::ExitStatus status) {
                         // Exit code 0 counts as opened; another code or a crash does not. After
                         // the timer has answered, this only deletes the process object.
                         told->tell(status == QProcess::NormalExit && code == 0);
                         opener->deleteLater();
                     });
    // A process that failed to start never emits finished, so it is answered and deleted here. A
    // crash is followed by finished and left to that handler.
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, told](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        told->tell(false);
        opener->deleteLater();
    });
    // The process object is the timer's context, so deleting it cancels the timer.
    QTimer::singleShot(settings.settleMs, opener, [told] { told->tell(true); });
    opener->start();
}

} // namespace wl::ui
