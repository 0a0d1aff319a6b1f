#include "model/working_folder.h"

#include "model/private_folder.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QDir>

namespace wl {
namespace {

QString& temporaryRootOverride() {
    static QString root;
    return root;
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
    while (temporary.size() > 1 && temporary.endsWith(QLatin1Char('/')))
        temporary.chop(1);
    if (temporary.isEmpty() || !QDir(temporary).exists())
        return Result::failure(
            msg::kWorkingFolderFailed,
            stringText(strings::kTemporaryFolderMissing).arg(QDir::toNativeSeparators(temporary)) +
                QLatin1Char('\n'));
    const QString candidate = temporary + QLatin1Char('/') + stringText(strings::kAppTitle);
    const PrivateFolderProblem problem = ensurePrivateFolder(candidate);
    if (problem != PrivateFolderProblem::None)
        return Result::failure(msg::kWorkingFolderFailed,
                               privateFolderProblemText(problem, candidate) + QLatin1Char('\n'));
    folder = candidate;
    return Result::success();
}

} // namespace wl
