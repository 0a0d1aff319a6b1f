#pragma once
// Libraries that print to stderr themselves (libxlsxwriter's English "[ERROR]" lines on a full disk)
// bypass the diagnostics filter of library_diagnostics.h. While a CaughtLibraryStderr lives, file
// descriptor 2 points at a file in memory; at its end stderr is put back, and what was caught is
// passed on only with WAYLOOM_DEBUG=1. The user reads the program's own message instead.
//
// Descriptor 2 belongs to the whole process: whatever another thread prints meanwhile is caught too
// (and passed on the same way). The command line writes from one thread; the window's export writes
// on the window's thread, where the only other writers are Qt's messages, filtered already.
#include <QByteArray>

namespace wl {

class CaughtLibraryStderr {
public:
    CaughtLibraryStderr();
    ~CaughtLibraryStderr();
    CaughtLibraryStderr(const CaughtLibraryStderr&) = delete;
    CaughtLibraryStderr& operator=(const CaughtLibraryStderr&) = delete;

    // What was printed to stderr since the start (empty when nothing could be caught).
    QByteArray caught() const;

private:
    int sink_ = -1;  // where descriptor 2 points meanwhile
    int saved_ = -1; // the real stderr, put back at the end
};

} // namespace wl
