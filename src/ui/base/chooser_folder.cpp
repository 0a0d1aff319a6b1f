/*
 * Tries the candidate folders in order and keeps the last chosen one in a function-local static,
 * so it lasts only as long as the process.
 */
#include "ui/base/chooser_folder.h"

#include <QDir>
#include <QFileInfo>

namespace wl::ui {
namespace {

QString& lastChosenFolder() {
    static QString folder;
    return folder;
}

} // namespace

QString chooserStartFolder(const QString& currentDocument) {
    if (!currentDocument.isEmpty()) {
        const QFileInfo document(currentDocument);
        // A document whose folder no longer exists falls through to the next candidate.
        if (document.absoluteDir().exists())
            return document.absolutePath();
    }
    if (!lastChosenFolder().isEmpty() && QFileInfo(lastChosenFolder()).isDir())
        return lastChosenFolder();
    return QDir::homePath();
}

void rememberChosenFile(const QString& path) {
    if (!path.isEmpty())
        lastChosenFolder() = QFileInfo(path).absolutePath();
}

} // namespace wl::ui
