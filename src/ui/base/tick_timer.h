#pragma once
// The playback bar's periodic timer behind a small interface, so that tests step the clock by hand
// instead of waiting for real time to pass.
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

namespace wl::ui {

class TickTimer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Starts (or restarts) the timer: the first tick comes one interval from now.
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int interval() const = 0;

signals:
    void ticked();
};

// Ticks from a QTimer on the user-interface thread, to the millisecond.
class QtTickTimer final : public TickTimer {
public:
    explicit QtTickTimer(QObject* parent = nullptr);
    void start(int intervalMs) override;
    void stop() override;
    bool isActive() const override { return timer_.isActive(); }
    int interval() const override { return timer_.interval(); }

private:
    QTimer timer_;
};

using TickTimerFactory = std::function<std::unique_ptr<TickTimer>()>;
// The timer every new playback bar gets: a QtTickTimer unless a test installed a factory. Returns
// the previous factory (empty: the real timer).
std::unique_ptr<TickTimer> makeTickTimer();
TickTimerFactory setTickTimerFactory(TickTimerFactory factory);

} // namespace wl::ui
