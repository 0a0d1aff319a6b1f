#pragma once
// Test seam for the playback bar's timer: records what the bar asked for and ticks only when told.
// Installed as the factory of every bar created while it lives.
#include "ui/base/tick_timer.h"

namespace wl::test {

class ManualTickTimer final : public ui::TickTimer {
public:
    void start(int intervalMs) override {
        active_ = true;
        interval_ = intervalMs;
        ++starts;
    }
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }
    int interval() const override { return interval_; }
    // One expiry, as the real timer would deliver it while active.
    bool fire() {
        if (!active_)
            return false;
        emit ticked();
        return true;
    }
    int starts = 0;

private:
    bool active_ = false;
    int interval_ = 0;
};

// Makes every new bar's timer a ManualTickTimer and keeps a pointer to the last one made.
class ManualTickTimers {
public:
    ManualTickTimers() {
        previous_ = ui::setTickTimerFactory([this] {
            auto timer = std::make_unique<ManualTickTimer>();
            last = timer.get();
            return timer;
        });
    }
    ~ManualTickTimers() { ui::setTickTimerFactory(previous_); }
    ManualTickTimer* last = nullptr;

private:
    ui::TickTimerFactory previous_;
};

} // namespace wl::test
