/*
 * Makes the playback timers from one factory slot shared by the whole process, and falls back to a
 * QTimer-backed one while that slot is empty.
 */
#include "ui/base/tick_timer.h"

#include <utility>

namespace wl::ui {
namespace {

TickTimerFactory& installedFactory() {
    static TickTimerFactory factory;
    return factory;
}

} // namespace

QtTickTimer::QtTickTimer(QObject* parent) : TickTimer(parent) {
    // 62 ms at the fastest speed must stay 62 ms, not a coarse approximation.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TickTimer::ticked);
}

void QtTickTimer::start(int intervalMs) {
    timer_.start(intervalMs);
}

void QtTickTimer::stop() {
    timer_.stop();
}

std::unique_ptr<TickTimer> makeTickTimer() {
    if (installedFactory())
        return installedFactory()();
    return std::make_unique<QtTickTimer>();
}

TickTimerFactory setTickTimerFactory(TickTimerFactory factory) {
    // The old factory is handed back so that the caller can reinstall it later; timers already
    // made stay as they are.
    return std::exchange(installedFactory(), std::move(factory));
}

} // namespace wl::ui
