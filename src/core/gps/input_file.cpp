/*
 * Opens a path for reading only when it names a regular file, and turns a refusal into a failure
 * with the path and the reason. On Unix the kind is checked by name and again on the opened
 * descriptor, which is then handed to the QFile; elsewhere one check by name precedes the open.
 */
#include "gps/input_file.h"

#include "text/message_ids.h"
#include "text/string_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace wl {
namespace {

Result openFailure(const QString& path, const QString& why) {
    return Result::failure(msg::kOpenFailed,
                           QDir::toNativeSeparators(path) + QLatin1Char('\n') + why + QLatin1Char('\n'));
}

Result notRegular(const QString& path) {
    return openFailure(path, stringText(strings::kNotRegularFile));
}

} // namespace

Result openInputFile(const QString& path, QFile& file) {
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    // A failing stat is let through, so that the open below meets the same path and its errno
    // gives the reason.
    if (::stat(native.constData(), &info) == 0 && !S_ISREG(info.st_mode))
        return notRegular(path);
    // Without O_NONBLOCK a FIFO put in the file's place after the check would hold the open until a
    // writer came.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return openFailure(path, qt_error_string(errno));
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return notRegular(path);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file.setFileName(path);
    // AutoCloseHandle makes file the descriptor's owner once this succeeds; until then a failure
    // has to close fd here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return openFailure(path, file.errorString());
    }
    return Result::success();
#else
    if (QFileInfo::exists(path) && !QFileInfo(path).isFile())
        return notRegular(path);
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return openFailure(path, file.errorString());
    return Result::success();
#endif
}

} // namespace wl
