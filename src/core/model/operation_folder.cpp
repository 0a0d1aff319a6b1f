#include "model/operation_folder.h"

#include "model/private_folder.h"
#include "model/working_folder.h"
#include "text/message_ids.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace wl {
namespace {

// "op-<process id>-<six random characters>", as mkdtemp completes it.
const QRegularExpression& operationFolderName() {
    static const QRegularExpression name(QStringLiteral("^op-(\\d+)-[A-Za-z0-9]{6}$"));
    return name;
}

std::mutex& seamMutex() {
    static std::mutex mutex;
    return mutex;
}

MidpointObserver& midpointObserver() {
    static MidpointObserver observer;
    return observer;
}

// Stale folders are looked for once per working folder and process, before its first operation.
void removeStaleFoldersOnce(const QString& workingFolder) {
    // The lock is held during the sweep too, so a second thread waits for it to finish before
    // making its own folder. The name is noted first: a folder that could not be removed is not
    // tried again by this process.
    static std::mutex mutex;
    static QSet<QString> cleaned;
    const std::lock_guard<std::mutex> lock(mutex);
    if (cleaned.contains(workingFolder))
        return;
    cleaned.insert(workingFolder);
    removeStaleOperationFolders(workingFolder);
}

// A process of another user answers EPERM: it runs all the same. Only ESRCH says there is none.
bool processRuns(qint64 pid) {
    // kill takes 0 and negative numbers for process groups, and a larger number would be changed
    // by the cast. Such an id counts as not running.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    // Signal 0 delivers nothing and only tests for the process. EPERM means it exists under
    // another user, so ESRCH alone counts as ended.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

// A real folder of this user's: a link or someone else's folder is never touched.
bool ownFolder(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid();
}

} // namespace

// The test for an empty path matters: QDir takes an empty path for the current directory, which
// would then be deleted.
OperationFolder::~OperationFolder() {
    // Links inside are removed, never followed.
    if (!path_.isEmpty())
        QDir(path_).removeRecursively();
}

Result OperationFolder::create() {
    QString working;
    if (Result found = getWorkingFolder(working); !found)
        return found;
    removeStaleFoldersOnce(working);
    QByteArray pattern = QFile::encodeName(working + QStringLiteral("/op-%1-XXXXXX").arg(qint64(::getpid())));
    // mkdtemp makes the folder with mode 0700 under a name nobody else holds.
    if (!::mkdtemp(pattern.data()))
        return Result::failure(msg::kWorkingFolderFailed,
                               privateFolderProblemText(privateFolderProblemOf(errno), working) +
                                   QLatin1Char('\n'));
    // Set only after success, so a failed create() leaves the destructor nothing to remove.
    path_ = QFile::decodeName(pattern) + QLatin1Char('/');
    return Result::success();
}

void OperationFolder::reachedMidpoint() const {
    MidpointObserver observer;
    {
        // The observer is copied under the lock and called outside it, so it may itself set
        // another observer without a deadlock.
        const std::lock_guard<std::mutex> lock(seamMutex());
        observer = midpointObserver();
    }
    if (observer)
        observer(path_);
}

MidpointObserver setOperationMidpointObserver(MidpointObserver observer) {
    const std::lock_guard<std::mutex> lock(seamMutex());
    std::swap(midpointObserver(), observer);
    return observer;
}

int removeStaleOperationFolders(const QString& workingFolder) {
    int removed = 0;
    const QDir folder(workingFolder);
    const QStringList names =
        folder.entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = operationFolderName().match(name);
        const QString path = folder.filePath(name);
        if (!match.hasMatch() || !ownFolder(path) || processRuns(match.captured(1).toLongLong()))
            continue;
        if (QDir(path).removeRecursively())
            ++removed;
    }
    return removed;
}

} // namespace wl
