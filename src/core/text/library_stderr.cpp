/*
 * Points descriptor 2 at an unnamed file for the object's lifetime and reads that file back; sink_
 * and saved_ are both open or both -1, and with -1 nothing is caught or restored.
 */
#include "text/library_stderr.h"

#include <QtGlobal>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace wl {
namespace {

// A file without a name that needs no room on any disk (a full disk is one reason to catch).
int memoryFile() {
#if defined(__linux__)
    return ::memfd_create("wayloom-library-stderr", MFD_CLOEXEC);
#else
    FILE* file = std::tmpfile();
    return file ? ::dup(::fileno(file)) : -1;
#endif
}

} // namespace

CaughtLibraryStderr::CaughtLibraryStderr() {
    const int error = errno;
    std::fflush(stderr);
    sink_ = memoryFile();
    saved_ = sink_ < 0 ? -1 : ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    // A failed dup2 leaves descriptor 2 as it was, so closing the two copies undoes everything.
    if (saved_ < 0 || ::dup2(sink_, STDERR_FILENO) < 0) {
        if (saved_ >= 0)
            ::close(saved_);
        if (sink_ >= 0)
            ::close(sink_);
        sink_ = saved_ = -1;
    }
    errno = error;
}

CaughtLibraryStderr::~CaughtLibraryStderr() {
    if (saved_ < 0)
        return;
    const int error = errno;
    // Descriptor 2 still points at the sink, so buffered text is caught too.
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    if (!qEnvironmentVariableIsEmpty("WAYLOOM_DEBUG")) {
        const QByteArray text = caught();
        if (!text.isEmpty())
            std::fwrite(text.constData(), 1, std::size_t(text.size()), stderr);
    }
    ::close(sink_);
    errno = error;
}

QByteArray CaughtLibraryStderr::caught() const {
    QByteArray text;
    if (sink_ < 0)
        return text;
    std::fflush(stderr);
    char block[4096];
    for (off_t at = 0;;) {
        // pread does not move the offset shared with descriptor 2, so later output still appends;
        // 5000 bytes arrive as 4096, then 904, then 0 ends the loop.
        const ssize_t got = ::pread(sink_, block, sizeof block, at);
        if (got <= 0)
            break;
        text.append(block, got);
        at += got;
    }
    return text;
}

} // namespace wl
