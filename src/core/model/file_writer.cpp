#include "model/file_writer.h"

#include "model/shared_folder_links.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace wl {
namespace {

// The cause errno gives for a failed call on target, saved before anything else can change it.
FileWriteProblem failedAt(const QString& target) {
    return FileWriteProblem{saveProblemOf(errno), target};
}

} // namespace

Result FileWriteProblem::asResult(int messageId, MessageIcon icon) const {
    return Result::failure(messageId, text() + QLatin1Char('\n'), icon);
}

FileWriteProblem refusedWriteTarget(const QString& target) {
    const QFileInfo info(target);
    if (target.isEmpty() || info.fileName().isEmpty())
        return {SaveProblem::NoFileName, QString()};
    const QString folder = QDir::cleanPath(info.path());
    if (!QFileInfo(folder).isDir())
        return {SaveProblem::MissingFolder, folder};
    if (info.isDir())
        return {SaveProblem::IsFolder, target};
    // QSaveFile resolves links itself: one planted in a shared folder is refused first.
    if (const QString link = linkRefusedInSharedFolder(target); !link.isEmpty())
        return {SaveProblem::LinkRefused, link};
    return {};
}

FileWriteProblem writeFile(const QString& target, const std::function<bool(QIODevice&)>& write) {
    if (FileWriteProblem refused = refusedWriteTarget(target); refused.failed())
        return refused;
    QSaveFile saved(target);
    errno = 0;
    if (!saved.open(QIODevice::WriteOnly))
        return failedAt(target);
    // The explicit flush matters: commit() syncs before it writes out what is still buffered and
    // does not report that last write failing.
    errno = 0;
    if (!write(saved) || !saved.flush()) {
        const FileWriteProblem failure = failedAt(target);
        saved.cancelWriting();
        return failure;
    }
    errno = 0;
    if (!saved.commit())
        return failedAt(target);
    return {};
}

FileWriteProblem placeFile(const QString& source, const QString& target) {
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly))
        return {SaveProblem::CannotWrite, target};
    return writeFile(target, [&from](QIODevice& out) {
        char block[64 * 1024];
        for (;;) {
            const qint64 got = from.read(block, sizeof block);
            if (got < 0) {
                errno = 0; // a fault of our own file, not of the target's place
                return false;
            }
            if (got == 0)
                return true;
            if (out.write(block, got) != got)
                return false;
        }
    });
}

} // namespace wl
