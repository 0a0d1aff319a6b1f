/*
 * Keeps the path and modified flag in step with the model while a document is started, opened or
 * saved. Starting and opening first go through saveModified, so a cancelled question or failed
 * save leaves the model untouched. Opening and saving then call the plugged-in storage function,
 * and adopt the new path only once it returns true. Signals go out in a fixed order: path, then
 * modified flag if it changed, then the document event, so a listener to the last one finds both
 * already up to date.
 */
#include "ui/app/q40517_doc.h"

#include "model/replay_state.h"
#include "text/string_table.h"
#include "ui/app/user_choices.h"

#include <QFileInfo>

CQ40517Doc::CQ40517Doc(wl::ReplayState& state, QObject* parent) : QObject(parent), state_(state) {}

void CQ40517Doc::setStorage(OpenFunction open, SaveFunction save) {
    open_ = std::move(open);
    save_ = std::move(save);
}

QString CQ40517Doc::title() const {
    // Without a path the document carries the new-file name of the document template.
    return pathName_.isEmpty() ? wl::stringText(wl::strings::kAppTitle) : QFileInfo(pathName_).fileName();
}

// Emits only on a real change, so repeated calls with the same value cost listeners nothing.
void CQ40517Doc::setModified(bool modified) {
    if (modified_ == modified)
        return;
    modified_ = modified;
    emit modifiedChanged(modified);
}

void CQ40517Doc::applyNewDocumentDefaults(wl::ReplayState& state) {
    state.settings = wl::defaultReplaySettings();
    state.map.zoom = 1.0f;
    state.map.mainLayer = 0;
    state.layerCount = 0;
    state.nodeCount = 0;
    state.slipCount = 0;
}

bool CQ40517Doc::saveModified(QWidget* parent) {
    if (!modified_ || !canSave())
        return true;
    switch (wl::ui::userChoices().askSaveChanges(parent, title())) {
    case wl::ui::SaveChangesAnswer::Save:
        // Without a path this leads to saveAs, where closing the file dialog gives false and so
        // also stops the new or open command.
        return save(parent);
    case wl::ui::SaveChangesAnswer::Discard:
        return true;
    case wl::ui::SaveChangesAnswer::Cancel:
        return false;
    }
    return false;
}

bool CQ40517Doc::newDocument(QWidget* parent) {
    if (!saveModified(parent))
        return false;
    applyNewDocumentDefaults(state_);
    pathName_.clear();
    emit pathChanged(pathName_);
    setModified(false);
    emit documentStarted();
    return true;
}

bool CQ40517Doc::openDocument(const QString& path, QWidget* parent) {
    if (!canOpen() || !saveModified(parent))
        return false;
    if (!open_(path))
        return false;
    // Stored as an absolute path, so a later save does not depend on the working directory.
    pathName_ = QFileInfo(path).absoluteFilePath();
    emit pathChanged(pathName_);
    setModified(false);
    emit documentOpened(pathName_);
    return true;
}

bool CQ40517Doc::saveTo(const QString& path) {
    if (!save_(path))
        return false;
    // When called from save, path refers to pathName_ itself, so nothing may change pathName_
    // before path has been read.
    pathName_ = QFileInfo(path).absoluteFilePath();
    emit pathChanged(pathName_);
    setModified(false);
    emit documentSaved(pathName_);
    return true;
}

bool CQ40517Doc::save(QWidget* parent) {
    if (!canSave())
        return false;
    if (pathName_.isEmpty())
        return saveAs(parent);
    return saveTo(pathName_);
}

bool CQ40517Doc::saveAs(QWidget* parent) {
    if (!canSave())
        return false;
    const QString suggested = pathName_.isEmpty() ? title() + QStringLiteral(".wlm") : pathName_;
    QString path = wl::ui::userChoices().saveFileName(parent, QString(),
                                                      QStringLiteral("Wayloom Files (*.wlm)"), suggested);
    if (path.isEmpty())
        return false;
    // "run.WLM" stays as typed, while "run.txt" becomes "run.txt.wlm".
    if (!path.endsWith(QStringLiteral(".wlm"), Qt::CaseInsensitive))
        path += QStringLiteral(".wlm");
    return saveTo(path);
}
