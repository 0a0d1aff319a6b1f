/*
 * Finds the folder under which the program keeps its temporary work, and makes sure that it exists
 * and is private. The root is either the one set through setWorkingFolderRoot or the platform's
 * temporary folder, looked up again on each call.
 */
#include "model/working_folder.h"

#include "model/private_folder.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QDir>

namespace wl {
namespace {

QString& chosenRoot() {
    static QString root;
    return root;
}

} // namespace

QString setWorkingFolderRoot(const QString& root) {
    // Copied before the assignment, because chosenRoot returns a reference to the value about to
    // change.
    QString previous = chosenRoot();
    chosenRoot() = root;
    return previous;
}

Result getWorkingFolder(QString& folder) {
    folder.clear();
    QString root = chosenRoot().isEmpty() ? QDir::tempPath() : chosenRoot();
    // The length test keeps a root of "/" from becoming empty.
    while (root.size() > 1 && root.endsWith(QLatin1Char('/')))
        root.chop(1);
    // The empty case needs its own test: QDir takes an empty path as the current folder, which
    // would pass exists().
    if (root.isEmpty() || !QDir(root).exists())
        return Result::failure(
            msg::kWorkingFolderFailed,
            stringText(strings::kTemporaryFolderMissing).arg(QDir::toNativeSeparators(root)) +
                QLatin1Char('\n'));
    const QString candidate = root + QLatin1Char('/') + stringText(strings::kAppTitle);
    const PrivateFolderProblem problem = ensurePrivateFolder(candidate);
    if (problem != PrivateFolderProblem::None)
        return Result::failure(msg::kWorkingFolderFailed,
                               privateFolderProblemText(problem, candidate) + QLatin1Char('\n'));
    // Set only after ensurePrivateFolder has succeeded, so a failure leaves the cleared value.
    folder = candidate;
    return Result::success();
}

} // namespace wl
