#include "model/operation_folder.h"

#include "model/private_folder.h"
#include "model/process_leftovers.h"
#include "model/working_folder.h"
#include "text/message_ids.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <cstdlib>
#include <mutex>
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
    static std::mutex mutex;
    static QSet<QString> cleaned;
    const std::lock_guard<std::mutex> lock(mutex);
    if (cleaned.contains(workingFolder))
        return;
    cleaned.insert(workingFolder);
    removeStaleOperationFolders(workingFolder);
}

} // namespace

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
    path_ = QFile::decodeName(pattern) + QLatin1Char('/');
    return Result::success();
}

void OperationFolder::reachedMidpoint() const {
    MidpointObserver observer;
    {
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
    return removeLeftoversOfEndedProcesses(workingFolder, operationFolderName(), LeftoverKind::Folder);
}

} // namespace wl
