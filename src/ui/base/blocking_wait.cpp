/*
 * Runs the installed replacement if there is one; otherwise a local event loop blocks the caller
 * until a single-shot timer quits it.
 */
#include "ui/base/blocking_wait.h"

#include <QEventLoop>
#include <QTimer>

namespace wl::ui {

namespace {
BlockingWait& installed() {
    static BlockingWait wait;
    return wait;
}
} // namespace

void blockingWait(int milliseconds) {
    if (installed()) {
        installed()(milliseconds);
        return;
    }
    QEventLoop loop;
    // The timer fires only once the loop runs, so even 0 ms cannot quit too early.
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

BlockingWait setBlockingWait(BlockingWait wait) {
    BlockingWait previous = std::move(installed());
    installed() = std::move(wait);
    return previous;
}

} // namespace wl::ui
