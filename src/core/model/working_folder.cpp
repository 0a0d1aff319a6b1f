#include "model/working_folder.h"

#include "text/string_table.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace wl {
namespace {

QString& temporaryRootOverride() {
    static QString root;
    return root;
}

// Checks (and creates) the folder; true when it is a private directory of this user.
bool ensurePrivateFolder(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    // lstat: a symbolic link planted under the expected name is not followed.
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0)
        return false;
    return true;
}

} // namespace

QString setTemporaryRootForTests(const QString& root) {
    QString previous = temporaryRootOverride();
    temporaryRootOverride() = root;
    return previous;
}

Result getWorkingFolder(QString& folder) {
    folder.clear();
    QString temporary = temporaryRootOverride().isEmpty() ? QDir::tempPath() : temporaryRootOverride();
    if (!temporary.isEmpty()) {
        while (temporary.size() > 1 && temporary.endsWith(QLatin1Char('/')))
            temporary.chop(1);
        const QString candidate = temporary + QLatin1Char('/') + stringText(strings::kAppTitle);
        if (QDir(temporary).exists() && ensurePrivateFolder(candidate)) {
            folder = candidate;
            return Result::success();
        }
    }
    return Result::failure(kMsgWorkingFolderFailed);
}

} // namespace wl
