#include "video/termination_signals.h"

#include <atomic>

namespace wl {
namespace {

// Written by the handler: a lock-free atomic is safe to store from a signal handler.
std::atomic<int> caughtSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

// The innermost scope; scopes nest on one thread (an export inside an export does not happen, but
// nothing breaks if it does).
TerminationSignals* innermost = nullptr;

extern "C" void rememberSignal(int signal) {
    int none = 0;
    caughtSignal.compare_exchange_strong(none, signal);
}

} // namespace

TerminationSignals::TerminationSignals() : outer_(innermost) {
    innermost = this;
    if (!outer_)
        caughtSignal.store(0);
    for (int i = 0; i < 3; ++i) {
        struct sigaction current {};
        if (::sigaction(kSignals[i], nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        struct sigaction catcher {};
        catcher.sa_handler = rememberSignal;
        sigemptyset(&catcher.sa_mask);
        // Waits in progress go on; the export looks at caught() between its short waits.
        catcher.sa_flags = SA_RESTART;
        installed_[i] = ::sigaction(kSignals[i], &catcher, &previous_[i]) == 0;
    }
}

TerminationSignals::~TerminationSignals() {
    for (int i = 0; i < 3; ++i) {
        if (installed_[i])
            ::sigaction(kSignals[i], &previous_[i], nullptr);
    }
    innermost = outer_;
    // An outer scope still catches: it sees the signal and raises it itself.
    if (const int signal = caught(); signal != 0 && !outer_)
        ::raise(signal);
}

int TerminationSignals::caught() const {
    return caughtSignal.load();
}

} // namespace wl
