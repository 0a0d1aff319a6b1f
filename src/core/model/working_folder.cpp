#include "model/working_folder.h"

#include "model/private_folder.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <unistd.h>

namespace wl {
namespace {

std::mutex& folderMutex() {
    static std::mutex mutex;
    return mutex;
}

QString& chosenRoot() {
    static QString root;
    return root;
}

// The process's own folders, by root, where another user took the working folder's name.
QHash<QString, QString>& ownFolders() {
    static QHash<QString, QString> folders;
    return folders;
}

// An own folder holds nothing once the operations are over, unless a list was exported into it
// (the spreadsheet program may still show it): only an empty one goes.
void removeEmptyOwnFolders() {
    const std::lock_guard<std::mutex> lock(folderMutex());
    for (const QString& folder : std::as_const(ownFolders()))
        ::rmdir(QFile::encodeName(folder).constData());
}

// The name was taken by something this user cannot use as the folder, and may not change.
bool nameTaken(PrivateFolderProblem problem) {
    return problem == PrivateFolderProblem::IsLink || problem == PrivateFolderProblem::NotFolder ||
           problem == PrivateFolderProblem::OwnedByOther;
}

Result folderFailure(PrivateFolderProblem problem, const QString& folder) {
    return Result::failure(msg::kWorkingFolderFailed,
                           privateFolderProblemText(problem, folder) + QLatin1Char('\n'));
}

// The folder of this process's own in root, made under a name nobody can guess the first time.
Result ownFolder(const QString& root, const QString& name, QString& folder) {
    QString& own = ownFolders()[root];
    if (!own.isEmpty() && ensurePrivateFolder(own) == PrivateFolderProblem::None) {
        folder = own;
        return Result::success();
    }
    QByteArray pattern = QFile::encodeName(root + QLatin1Char('/') + name + QStringLiteral("-XXXXXX"));
    // mkdtemp makes the folder with mode 0700.
    if (!::mkdtemp(pattern.data()))
        return folderFailure(privateFolderProblemOf(errno), root + QLatin1Char('/') + name);
    static const bool cleanedAtExit = std::atexit(removeEmptyOwnFolders) == 0;
    Q_UNUSED(cleanedAtExit);
    own = QFile::decodeName(pattern);
    folder = own;
    return Result::success();
}

} // namespace

QString setWorkingFolderRoot(const QString& root) {
    const std::lock_guard<std::mutex> lock(folderMutex());
    QString previous = chosenRoot();
    chosenRoot() = root;
    return previous;
}

QString workingFolderName() {
    return stringText(strings::kAppTitle) + QStringLiteral("-%1").arg(::geteuid());
}

Result getWorkingFolder(QString& folder) {
    folder.clear();
    const std::lock_guard<std::mutex> lock(folderMutex());
    QString root = chosenRoot().isEmpty() ? QDir::tempPath() : chosenRoot();
    while (root.size() > 1 && root.endsWith(QLatin1Char('/')))
        root.chop(1);
    if (root.isEmpty() || !QDir(root).exists())
        return Result::failure(
            msg::kWorkingFolderFailed,
            stringText(strings::kTemporaryFolderMissing).arg(QDir::toNativeSeparators(root)) +
                QLatin1Char('\n'));
    const QString name = workingFolderName();
    const QString candidate = root + QLatin1Char('/') + name;
    const PrivateFolderProblem problem = ensurePrivateFolder(candidate);
    if (nameTaken(problem))
        return ownFolder(root, name, folder);
    if (problem != PrivateFolderProblem::None)
        return folderFailure(problem, candidate);
    folder = candidate;
    return Result::success();
}

} // namespace wl
