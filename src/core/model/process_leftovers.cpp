/*
 * Clears out entries whose makers have ended, going by the process id in the entry's name. An
 * entry must pass the name pattern, the process test and the owner and kind test, in that order,
 * before it is removed.
 */
#include "model/process_leftovers.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace wl {
namespace {

bool isOwnEntryOfKind(const QString& path, LeftoverKind kind) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || info.st_uid != ::geteuid())
        return false;
    return kind == LeftoverKind::Folder ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
}

} // namespace

bool processRuns(qint64 pid) {
    // kill takes 0 and negative ids as process groups, so they must not reach it.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    // Signal 0 delivers nothing and just tests the id. EPERM means the process exists; an id since
    // reused also counts as running, and its entry stays.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

int removeLeftoversOfEndedProcesses(const QString& folder, const QRegularExpression& name,
                                    LeftoverKind kind) {
    int removed = 0;
    const QDir dir(folder);
    // Names starting with a dot are listed only with Hidden.
    const QDir::Filters filters = (kind == LeftoverKind::Folder ? QDir::Dirs : QDir::Files) | QDir::Hidden |
                                  QDir::System | QDir::NoDotAndDotDot;
    for (const QString& entry : dir.entryList(filters)) {
        const QRegularExpressionMatch match = name.match(entry);
        if (!match.hasMatch() || processRuns(match.captured(1).toLongLong()))
            continue;
        const QString path = dir.filePath(entry);
        if (!isOwnEntryOfKind(path, kind))
            continue;
        // Links inside a folder are removed, never followed.
        const bool gone = kind == LeftoverKind::Folder ? QDir(path).removeRecursively()
                                                       : ::unlink(QFile::encodeName(path).constData()) == 0;
        if (gone)
            ++removed;
    }
    return removed;
}

} // namespace wl
