#pragma once
// Work that can take long (reading large files, making a container), done on a thread of its own
// while a progress window shows how far it got and the window's event loop goes on. The progress
// window's cancel button, Escape and its close button ask the work to stop; the window stays, saying
// so, until the work has ended, so that nothing is started again meanwhile. Tests hold the work at its
// start through a gate, to act on the window while the work waits.
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <functional>

class QWidget;

namespace wl::ui {

// What the work and its window share. The work calls report() from its own thread.
class WorkProgress {
public:
    // done of total (any unit); false once the user asked the work to stop.
    bool report(qint64 done, qint64 total) {
        done_ = done;
        total_ = total;
        return !stopAsked();
    }
    bool stopAsked() const { return stop_; }
    void askToStop() { stop_ = true; }
    // How far the work got, 0 to 100.
    int percent() const;

private:
    std::atomic<qint64> done_{0};
    std::atomic<qint64> total_{0};
    std::atomic<bool> stop_{false};
};

struct WorkTexts {
    std::function<QString(int percent)> label; // while the work goes on
    QString stopping;                          // once it was asked to stop
    QString cancel;                            // the button
};

// Runs work on a thread of its own behind an application-modal progress window over parent and
// returns once it has ended: false when the user asked it to stop (the work decides what that
// leaves; it is told through report()).
bool runInBackground(const WorkTexts& texts, QWidget* parent, const std::function<void(WorkProgress&)>& work);

// Called on the work's thread before each work starts (nullptr: nothing). Returns the previous one.
using WorkGate = std::function<void()>;
WorkGate setWorkGate(WorkGate gate);

} // namespace wl::ui
