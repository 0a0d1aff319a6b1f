/*
 * Makes or checks a folder that belongs to the effective user alone and gives the outcome as a
 * PrivateFolderProblem. Both entry points look at the path with lstat and pass the result through
 * the same ownership test; they differ over the mode, which ensurePrivateFolder corrects and
 * checkPrivateFolder reports. Failed system calls become problems through the errno mapping, so
 * errno has to be read before another call can change it.
 */
#include "model/private_folder.h"

#include "text/string_table.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wl {

// Codes without a case, such as ENOENT for a missing parent, end as CannotCreate; the result is
// never None.
PrivateFolderProblem privateFolderProblemOf(int error) {
    switch (error) {
    case EROFS:
        return PrivateFolderProblem::ReadOnly;
    case ENOSPC:
    case EDQUOT:
        return PrivateFolderProblem::DiskFull;
    case EACCES:
    case EPERM:
        return PrivateFolderProblem::NoPermission;
    case ELOOP:
        return PrivateFolderProblem::IsLink;
    case ENOTDIR:
        return PrivateFolderProblem::NotFolder;
    default:
        return PrivateFolderProblem::CannotCreate;
    }
}

namespace {

// Sets 0700 on the folder lstat saw, through a handle opened without following a link.
PrivateFolderProblem narrow(const QByteArray& path, const struct stat& seen) {
    // The path may name something else by now than when lstat looked, so the mode is changed
    // through this handle and not through the path.
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return privateFolderProblemOf(errno);
    struct stat opened {};
    PrivateFolderProblem problem = PrivateFolderProblem::None;
    // Device and inode together identify the folder: a different pair means it was exchanged after
    // lstat, and its mode is left alone.
    if (::fstat(fd, &opened) != 0 || opened.st_dev != seen.st_dev || opened.st_ino != seen.st_ino)
        problem = PrivateFolderProblem::CannotCreate;
    else if (::fchmod(fd, 0700) != 0)
        problem = privateFolderProblemOf(errno);
    ::close(fd);
    return problem;
}

// What lstat found that keeps a folder from being this user's own, beside its mode.
PrivateFolderProblem ownershipProblem(const struct stat& info) {
    // lstat describes the link itself, which would also fail the folder test below and be reported
    // as NotFolder.
    if (S_ISLNK(info.st_mode))
        return PrivateFolderProblem::IsLink;
    if (!S_ISDIR(info.st_mode))
        return PrivateFolderProblem::NotFolder;
    if (info.st_uid != ::geteuid())
        return PrivateFolderProblem::OwnedByOther;
    return PrivateFolderProblem::None;
}

} // namespace

PrivateFolderProblem ensurePrivateFolder(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    // EEXIST also comes back for a file or a link of that name; the checks below tell these apart.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return privateFolderProblemOf(errno);
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0)
        return privateFolderProblemOf(errno);
    if (const PrivateFolderProblem problem = ownershipProblem(info); problem != PrivateFolderProblem::None)
        return problem;
    // 0755 loses the bits of group and others, 0500 gains the owner's write bit. A folder just
    // made can need this too, since the umask also applies to mkdir.
    if ((info.st_mode & 0777) != 0700)
        return narrow(path, info);
    return PrivateFolderProblem::None;
}

PrivateFolderProblem checkPrivateFolder(const QString& folder) {
    struct stat info {};
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0)
        return privateFolderProblemOf(errno);
    if (const PrivateFolderProblem problem = ownershipProblem(info); problem != PrivateFolderProblem::None)
        return problem;
    // The owner's bits don't matter here: 0500 passes, while 0750 leaves 050 and is refused.
    if ((info.st_mode & 077) != 0)
        return PrivateFolderProblem::OpenToOthers;
    return PrivateFolderProblem::None;
}

QString privateFolderProblemText(PrivateFolderProblem problem, const QString& folder) {
    int id = strings::kFolderCannotCreate;
    switch (problem) {
    case PrivateFolderProblem::None:
        return {};
    case PrivateFolderProblem::IsLink:
        id = strings::kFolderIsLink;
        break;
    case PrivateFolderProblem::NotFolder:
        id = strings::kFolderNotFolder;
        break;
    case PrivateFolderProblem::OwnedByOther:
        id = strings::kFolderOwnedByOther;
        break;
    case PrivateFolderProblem::OpenToOthers:
        id = strings::kFolderOpenToOthers;
        break;
    case PrivateFolderProblem::ReadOnly:
        id = strings::kFolderReadOnly;
        break;
    case PrivateFolderProblem::DiskFull:
        id = strings::kFolderDiskFull;
        break;
    case PrivateFolderProblem::NoPermission:
        id = strings::kFolderNoPermission;
        break;
    case PrivateFolderProblem::CannotCreate:
        break;
    }
    return stringText(id).arg(QDir::toNativeSeparators(folder));
}

} // namespace wl
