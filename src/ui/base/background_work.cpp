/*
 * Runs a piece of work on a thread of its own while the calling thread spins a local event loop
 * behind a progress window. The two sides meet only in the shared progress object: the work stores
 * its figures there and a timer on the window's side reads them. Dismissing the window merely sets
 * the stop flag, and the loop ends when the thread does.
 */
#include "ui/base/background_work.h"

#include "text/string_table.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <memory>

namespace wl::ui {
namespace {

constexpr int kRefreshMs = 50;

// No lock guards the gate, so the worker is given a copy and never reads this object itself.
WorkGate& installedGate() {
    static WorkGate gate;
    return gate;
}

// A progress window that never closes on its own: every way of dismissing it asks the work to stop,
// and it goes once the work has ended.
class WorkProgressWindow final : public QProgressDialog {
public:
    WorkProgressWindow(const WorkTexts& texts, WorkProgress& progress, QWidget* parent)
        : QProgressDialog(texts.label(0), texts.cancel, 0, 100, parent), texts_(texts), progress_(progress) {
        setWindowTitle(stringText(strings::kAppTitle));
        setAccessibleName(texts.label(0));
        setWindowModality(Qt::ApplicationModal);
        setAutoReset(false);
        setAutoClose(false);
        setMinimumDuration(0);
        // The button's own slot would hide the window at once, while the work still runs.
        // (It was connected by name, so it is disconnected by name.)
        disconnect(this, SIGNAL(canceled()), this, SLOT(cancel()));
        connect(this, &QProgressDialog::canceled, this, &WorkProgressWindow::askToStop);
        setValue(0);
    }

    // Once a stop was asked, the stopping text must stay, so later ticks change nothing.
    void refresh() {
        if (progress_.stopAsked())
            return;
        const int percent = progress_.percent();
        setLabelText(texts_.label(percent));
        setValue(percent);
    }
    void reject() override { askToStop(); }

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        askToStop();
    }

private:
    void askToStop() {
        if (progress_.stopAsked())
            return;
        progress_.askToStop();
        setLabelText(texts_.stopping);
        if (auto* button = findChild<QPushButton*>())
            button->setEnabled(false);
    }

    WorkTexts texts_;
    WorkProgress& progress_;
};

} // namespace

// The total is read once, so the zero test and the division see the same value. 50 of 200 gives
// 25, a total of 0 gives 0, and 300 of 200 is clamped to 100.
int WorkProgress::percent() const {
    const qint64 total = total_;
    return total > 0 ? static_cast<int>(std::clamp<qint64>(done_ * 100 / total, 0, 100)) : 0;
}

bool runInBackground(const WorkTexts& texts, QWidget* parent,
                     const std::function<void(WorkProgress&)>& work) {
    WorkProgress progress;
    WorkProgressWindow window(texts, progress, parent);
    const WorkGate gate = installedGate();
    std::unique_ptr<QThread> thread(QThread::create([&work, &progress, gate] {
        if (gate)
            gate();
        work(progress);
    }));
    QEventLoop loop;
    // The signal comes from the worker thread, so quit is queued to this one: a thread ending just
    // before exec still ends the loop.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QTimer refresh;
    QObject::connect(&refresh, &QTimer::timeout, &window, &WorkProgressWindow::refresh);
    refresh.start(kRefreshMs);
    window.show();
    thread->start();
    if (!thread->isFinished())
        loop.exec();
    // The lambda holds references to this function's locals, and a QThread must not be destroyed
    // while running, so the end is awaited here.
    thread->wait();
    refresh.stop();
    window.hide();
    // A stop asked just as the work completes also returns false.
    return !progress.stopAsked();
}

WorkGate setWorkGate(WorkGate gate) {
    WorkGate previous = std::move(installedGate());
    installedGate() = std::move(gate);
    return previous;
}

} // namespace wl::ui
