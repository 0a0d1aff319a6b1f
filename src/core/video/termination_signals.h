#pragma once
// While an export runs, the signals that ask a program to end (SIGINT from the terminal, SIGTERM,
// SIGHUP when the terminal goes) are caught instead of ending it at once: the export sees them as a
// cancel, stops its encoder and removes its unfinished file, and the signal is delivered again when
// the scope ends, so the program then ends as the signal asked. A signal the program ignores (nohup)
// stays ignored.
#include <csignal>

namespace wl {

class TerminationSignals {
public:
    TerminationSignals();
    // Puts the previous handlers back and raises the signal caught, if one was.
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // The signal caught since the scope began (the first one), 0 while none was.
    int caught() const;

private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction previous_[3]{};
    bool installed_[3]{};
    TerminationSignals* outer_ = nullptr;
};

} // namespace wl
