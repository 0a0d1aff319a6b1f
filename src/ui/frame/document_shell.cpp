#include "ui/frame/document_shell.h"

#include "document/replay_document.h"
#include "settings/settings_store.h"
#include "text/message.h"
#include "text/message_ids.h"
#include "text/string_table.h"
#include "ui/base/chooser_folder.h"
#include "ui/base/user_choices.h"

#include <QDir>
#include <QFileInfo>

namespace wl::ui {

DocumentShell::DocumentShell(wl::ReplayDocument& replay, QObject* parent) : QObject(parent), replay_(replay) {
    connect(&replay_, &wl::ReplayDocument::modifiedChanged, this, &DocumentShell::modifiedChanged);
    connect(&replay_, &wl::ReplayDocument::filePathChanged, this, &DocumentShell::pathChanged);
}

QString DocumentShell::pathName() const {
    return replay_.filePath();
}

QString DocumentShell::title() const {
    // Without a path the document carries the new-file name of the document template.
    return pathName().isEmpty() ? wl::stringText(wl::strings::kAppTitle) : QFileInfo(pathName()).fileName();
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
    replay_.setFilePath(QString());
    setModified(false);
    replay_.resetToNew();
    return true;
}

bool DocumentShell::openDocument(const QString& path, QWidget* parent) {
    if (!saveModified(parent))
        return false;
    // The replay takes the path once the document was read.
    if (!wl::showResult(replay_.readDocumentFile(path)))
        return false;
    setModified(false);
    // The document is open even when its replay cannot be shown; the update reports why.
    wl::showResult(replay_.finishOpening());
    emit documentOpened(pathName());
    return true;
}

void DocumentShell::adoptOpenedDocument() {
    setModified(false);
    emit documentOpened(pathName());
}

bool DocumentShell::saveTo(const QString& path) {
    emit aboutToSave();
    // A saved replay is at its new path and unmodified.
    if (!wl::showResult(replay_.saveDocumentFile(path)))
        return false;
    wl::settings::writeText(wl::settings::kLastFilePath, QDir::toNativeSeparators(pathName()));
    emit documentSaved(pathName());
    return true;
}

bool DocumentShell::save(QWidget* parent) {
    if (pathName().isEmpty())
        return saveAs(parent);
    if (saveTo(pathName()))
        return true;
    // The reason was shown; the work is still only in memory, so another place is offered at once.
    if (wl::showMessage(wl::msg::kSaveUnderAnotherName, nullptr, QString(), wl::MessageIcon::Question) !=
        wl::kYes)
        return false;
    return saveAs(parent);
}

bool DocumentShell::saveAs(QWidget* parent) {
    const QString suggested =
        pathName().isEmpty() ? QDir(chooserStartFolder(QString())).filePath(title() + QStringLiteral(".wlm"))
                             : pathName();
    QString path = userChoices().saveFileName(parent, QString(), wl::documentFileFilter(), suggested);
    rememberChosenFile(path);
    if (path.isEmpty())
        return false;
    if (!path.endsWith(QStringLiteral(".wlm"), Qt::CaseInsensitive))
        path += QStringLiteral(".wlm");
    return saveTo(path);
}

} // namespace wl::ui
