// Preloaded into a process under test (LD_PRELOAD): counts the calls that change files below
// WAYLOOM_INTERRUPT_WITHIN and, at call number WAYLOOM_INTERRUPT_AT, either kills the process with
// SIGKILL (WAYLOOM_INTERRUPT_MODE "kill-before", "kill-after") or makes the call fail ("fail"; with
// "fail-from" that call and every one after it, as on a disk that filled up) with the errno
// WAYLOOM_INTERRUPT_ERRNO (ENOSPC, a full disk, when unset). stdio's fwrite counts as a call on its
// file. A write killed "before" first writes half its bytes, as a crash in mid-write would.
// Nothing happens when WAYLOOM_INTERRUPT_AT is unset or 0.
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

enum class Mode { KillBefore, KillAfter, Fail, FailFrom };

// The defaults switch everything off: at 0 matches no call, and a null within puts every path
// outside the watched folder.
struct Settings {
    long at = 0;
    Mode mode = Mode::KillBefore;
    const char* within = nullptr;
    int error = ENOSPC;
};

const Settings& settings() {
    static const Settings s = [] {
        Settings result;
        if (const char* at = std::getenv("WAYLOOM_INTERRUPT_AT"))
            result.at = std::atol(at);
        if (const char* mode = std::getenv("WAYLOOM_INTERRUPT_MODE")) {
            if (std::strcmp(mode, "kill-after") == 0)
                result.mode = Mode::KillAfter;
            else if (std::strcmp(mode, "fail") == 0)
                result.mode = Mode::Fail;
            else if (std::strcmp(mode, "fail-from") == 0)
                result.mode = Mode::FailFrom;
        }
        result.within = std::getenv("WAYLOOM_INTERRUPT_WITHIN");
        if (const char* error = std::getenv("WAYLOOM_INTERRUPT_ERRNO"))
            result.error = std::atoi(error);
        return result;
    }();
    return s;
}

// Counts concerned calls of all kinds together, so a call number refers to one sequence of writes,
// syncs, opens, renames and unlinks across the process.
long callsSeen = 0;

// Compares text only: symbolic links and ".." are not resolved, so the watched folder has to be
// given as an absolute path in the form the calls use.
bool pathWithin(const char* path) {
    const char* root = settings().within;
    if (!root || !path)
        return false;
    char absolute[PATH_MAX];
    // A relative path is joined to the current folder first: "a.txt" in "/work" becomes
    // "/work/a.txt".
    if (path[0] != '/') {
        if (!getcwd(absolute, sizeof absolute))
            return false;
        // strncat's limit excludes the terminating zero it adds, hence the extra 1 taken off the
        // room left.
        std::strncat(absolute, "/", sizeof absolute - std::strlen(absolute) - 1);
        std::strncat(absolute, path, sizeof absolute - std::strlen(absolute) - 1);
        path = absolute;
    }
    return std::strncmp(path, root, std::strlen(root)) == 0;
}

// Finds the file behind a descriptor through its link in /proc. A file already unlinked shows its
// old path with " (deleted)" appended, which still matches because only the start is compared.
bool fdWithin(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    // readlink adds no terminating zero; the byte held back leaves room for the one set below.
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return false;
    target[n] = '\0';
    return pathWithin(target);
}

// What to do at this call: nothing, or the interruption. A disk that filled up ("fail-from") refuses
// only the calls that take room: writes and the creation of files; removing and renaming still work.
bool interruptHere(bool concerned, bool takesRoom) {
    if (settings().at <= 0 || !concerned)
        return false;
    ++callsSeen;
    if (settings().mode == Mode::FailFrom)
        return takesRoom && callsSeen >= settings().at;
    return callsSeen == settings().at;
}

template <typename F> F next(const char* name) {
    // RTLD_NEXT finds the definition after this library in the search order, normally the C
    // library's. Calling the function by its plain name would come straight back to the wrapper. F
    // must be the exact pointer type, since the cast checks nothing.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Runs call with the interruption chosen for this point; failure is -1 with the chosen errno.
template <typename Call>
auto interrupted(bool concerned, Call call, decltype(call()) failed, bool takesRoom = false)
    -> decltype(call()) {
    if (!interruptHere(concerned, takesRoom))
        return call();
    switch (settings().mode) {
    case Mode::KillBefore:
        raise(SIGKILL);
        break;
    case Mode::KillAfter: {
        const auto result = call();
        raise(SIGKILL);
        return result;
    }
    case Mode::Fail:
    case Mode::FailFrom:
        errno = settings().error;
        return failed;
    }
    return failed;
}

// Opening that creates or truncates a file counts (at, with the folder fd, as the plain forms).
template <typename Open> int openCounted(Open real, const char* path, int flags, va_list args) {
    mode_t mode = 0;
    if (flags & (O_CREAT | __O_TMPFILE))
        mode = va_arg(args, mode_t);
    const bool creates = (flags & (O_CREAT | O_TRUNC | __O_TMPFILE)) != 0;
    return interrupted(
        creates && pathWithin(path), [&] { return real(path, flags, mode); }, -1, true);
}

} // namespace

extern "C" {

ssize_t write(int fd, const void* data, size_t size) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    const bool concerned = fdWithin(fd);
    if (concerned && settings().mode == Mode::KillBefore && settings().at == callsSeen + 1 && size > 1)
        real(fd, data, size / 2);
    return interrupted(
        concerned, [&] { return real(fd, data, size); }, ssize_t(-1), true);
}

// Libraries that write through stdio (libxlsxwriter's zip writer): the buffered write counts as a call
// on the file's descriptor; a failing one writes nothing.
size_t fwrite(const void* data, size_t size, size_t count, FILE* stream) {
    static const auto real = next<size_t (*)(const void*, size_t, size_t, FILE*)>("fwrite");
    return interrupted(
        stream && fdWithin(fileno(stream)), [&] { return real(data, size, count, stream); }, size_t(0), true);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off_t offset) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
    return interrupted(
        fdWithin(fd), [&] { return real(fd, data, size, offset); }, ssize_t(-1), true);
}

ssize_t writev(int fd, const struct iovec* parts, int count) {
    static const auto real = next<ssize_t (*)(int, const struct iovec*, int)>("writev");
    return interrupted(
        fdWithin(fd), [&] { return real(fd, parts, count); }, ssize_t(-1), true);
}

// Changes no content but counts, so that a run can stop between a write and its sync or have the
// sync report an error.
int fsync(int fd) {
    static const auto real = next<int (*)(int)>("fsync");
    return interrupted(
        fdWithin(fd), [&] { return real(fd); }, -1);
}

int fdatasync(int fd) {
    static const auto real = next<int (*)(int)>("fdatasync");
    return interrupted(
        fdWithin(fd), [&] { return real(fd); }, -1);
}

int ftruncate64(int fd, off_t length) {
    static const auto real = next<int (*)(int, off_t)>("ftruncate64");
    return interrupted(
        fdWithin(fd), [&] { return real(fd, length); }, -1);
}

// Each use defines one exported function and looks up the real one by the same spelling through
// #name. The variable arguments are handed to openCounted, which alone decides whether a mode is
// among them.
#define WAYLOOM_OPEN(name)                                                                                   \
    int name(const char* path, int flags, ...) {                                                             \
        static const auto real = next<int (*)(const char*, int, ...)>(#name);                                \
        va_list args;                                                                                        \
        va_start(args, flags);                                                                               \
        const int result = openCounted(real, path, flags, args);                                             \
        va_end(args);                                                                                        \
        return result;                                                                                       \
    }
WAYLOOM_OPEN(open)
WAYLOOM_OPEN(open64)

#define WAYLOOM_OPENAT(name)                                                                                 \
    int name(int folder, const char* path, int flags, ...) {                                                 \
        static const auto real = next<int (*)(int, const char*, int, ...)>(#name);                           \
        va_list args;                                                                                        \
        va_start(args, flags);                                                                               \
        const int result = openCounted(                                                                      \
            [folder](const char* p, int f, mode_t m) { return real(folder, p, f, m); }, path, flags, args);  \
        va_end(args);                                                                                        \
        return result;                                                                                       \
    }
WAYLOOM_OPENAT(openat)
WAYLOOM_OPENAT(openat64)

int ftruncate(int fd, off_t length) {
    static const auto real = next<int (*)(int, off_t)>("ftruncate");
    return interrupted(
        fdWithin(fd), [&] { return real(fd, length); }, -1);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return interrupted(
        fdWithin(fd), [&] { return real(fd, data, size, offset); }, ssize_t(-1), true);
}

// Only the destination decides whether the call counts, so a file moved into the watched folder
// from elsewhere is included.
int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    static const auto real = next<int (*)(int, const char*, int, const char*)>("renameat");
    return interrupted(
        pathWithin(to), [&] { return real(fromFolder, from, toFolder, to); }, -1);
}

// The flags go through unchanged, so removing a folder with AT_REMOVEDIR counts like removing a
// file.
int unlinkat(int folder, const char* path, int flags) {
    static const auto real = next<int (*)(int, const char*, int)>("unlinkat");
    return interrupted(
        pathWithin(path), [&] { return real(folder, path, flags); }, -1);
}

int rename(const char* from, const char* to) {
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    return interrupted(
        pathWithin(to), [&] { return real(from, to); }, -1);
}

// A rename refused by its flags, such as RENAME_NOREPLACE on an existing target, has still used up
// a number.
int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    static const auto real = next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    return interrupted(
        pathWithin(to), [&] { return real(fromFolder, from, toFolder, to, flags); }, -1);
}

// A file opened with O_TMPFILE gets its name this way, so the new name is the one tested.
int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    static const auto real = next<int (*)(int, const char*, int, const char*, int)>("linkat");
    return interrupted(
        pathWithin(to), [&] { return real(fromFolder, from, toFolder, to, flags); }, -1);
}

int unlink(const char* path) {
    static const auto real = next<int (*)(const char*)>("unlink");
    return interrupted(
        pathWithin(path), [&] { return real(path); }, -1);
}

} // extern "C"
