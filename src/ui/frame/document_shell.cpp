#include "ui/frame/document_shell.h"

#include "document/replay_document.h"
#include "settings/settings_store.h"
#include "text/string_table.h"
#include "ui/base/chooser_folder.h"
#include "ui/base/user_choices.h"

#include <QDir>
#include <QFileInfo>

namespace wl::ui {

DocumentShell::DocumentShell(wl::ReplayDocument& replay, QObject* parent) : QObject(parent), replay_(replay) {
    connect(&replay_, &wl::ReplayDocument::modifiedChanged, this, &DocumentShell::modifiedChanged);
}

QString DocumentShell::title() const {
    // Without a path the document carries the new-file name of the document template.
    return pathName_.isEmpty() ? wl::stringText(wl::strings::kAppTitle) : QFileInfo(pathName_).fileName();
}

bool DocumentShell::isModified() const {
    return replay_.isModified();
}

void DocumentShell::setModified(bool modified) {
    replay_.setModified(modified);
}

bool DocumentShell::saveModified(QWidget* parent) {
    if (!isModified())
        return true;
    switch (userChoices().askSaveChanges(parent, title())) {
    case SaveChangesAnswer::Save:
        return save(parent);
    case SaveChangesAnswer::Discard:
        return true;
    case SaveChangesAnswer::Cancel:
        return false;
    }
    return false;
}

bool DocumentShell::newDocument(QWidget* parent) {
    if (!saveModified(parent))
        return false;
    pathName_.clear();
    emit pathChanged(pathName_);
    setModified(false);
    replay_.resetToNew();
    return true;
}

bool DocumentShell::openDocument(const QString& path, QWidget* parent) {
    if (!saveModified(parent))
        return false;
    if (!wl::showResult(replay_.readDocumentFile(path)))
        return false;
    pathName_ = QFileInfo(path).absoluteFilePath();
    emit pathChanged(pathName_);
    setModified(false);
    // The document is open even when its replay cannot be shown; the update reports why.
    wl::showResult(replay_.finishOpening());
    emit documentOpened(pathName_);
    return true;
}

void DocumentShell::adoptOpenedDocument(const QString& path) {
    pathName_ = QFileInfo(path).absoluteFilePath();
    emit pathChanged(pathName_);
    setModified(false);
    emit documentOpened(pathName_);
}

bool DocumentShell::saveTo(const QString& path) {
    emit aboutToSave();
    if (!wl::showResult(replay_.saveDocumentFile(path)))
        return false;
    pathName_ = QFileInfo(path).absoluteFilePath();
    wl::settings::writeText(wl::settings::kLastFilePath, QDir::toNativeSeparators(pathName_));
    emit pathChanged(pathName_);
    setModified(false);
    emit documentSaved(pathName_);
    return true;
}

bool DocumentShell::save(QWidget* parent) {
    if (pathName_.isEmpty())
        return saveAs(parent);
    return saveTo(pathName_);
}

bool DocumentShell::saveAs(QWidget* parent) {
    const QString suggested =
        pathName_.isEmpty() ? QDir(chooserStartFolder(QString())).filePath(title() + QStringLiteral(".wlm"))
                            : pathName_;
    QString path = userChoices().saveFileName(parent, QString(), wl::documentFileFilter(), suggested);
    rememberChosenFile(path);
    if (path.isEmpty())
        return false;
    if (!path.endsWith(QStringLiteral(".wlm"), Qt::CaseInsensitive))
        path += QStringLiteral(".wlm");
    return saveTo(path);
}

} // namespace wl::ui
