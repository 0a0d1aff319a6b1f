#pragma once
// The desktop shell around the replay document: the title, the question before unsaved changes are
// lost, and the desktop's new, open and save. The replay itself (its model, what is derived from it,
// its file path and the modified flag) is the wl::ReplayDocument it is given, which reads and writes
// the file.
#include <QObject>
#include <QString>

namespace wl {
class ReplayDocument;
}

namespace wl::ui {

class DocumentShell : public QObject {
    Q_OBJECT
public:
    explicit DocumentShell(wl::ReplayDocument& replay, QObject* parent = nullptr);

    wl::ReplayDocument& replay() const { return replay_; }

    // The document's file path.
    QString pathName() const;
    // The name shown in the window title and in the save question.
    QString title() const;
    // The replay's modified flag.
    bool isModified() const;
    void setModified(bool modified);

    // Asks whether unsaved changes are saved first; false when the user cancels or the save failed.
    bool saveModified(QWidget* parent);

    // New: asks about unsaved changes and starts a new replay.
    bool newDocument(QWidget* parent);
    // Open a given file (after asking about unsaved changes), then the opened replay's initial update;
    // false after the failure was reported (the replay that was open stays as it was).
    bool openDocument(const QString& path, QWidget* parent);
    // A chained replay was opened in place of this one (the replay is at its path): it becomes the
    // document (recent list), unmodified.
    void adoptOpenedDocument();
    // Save to the document's own path, or ask for one when it has none; false after the failure was
    // reported (the file on disk stays as it was).
    bool save(QWidget* parent);
    bool saveAs(QWidget* parent);

signals:
    // A document was opened (the model holds what was read).
    void documentOpened(const QString& path);
    // A save is about to write the model: the windows put what they keep of it there (the view's
    // scroll position).
    void aboutToSave();
    // A document was saved under path.
    void documentSaved(const QString& path);
    void modifiedChanged(bool modified);
    void pathChanged(const QString& path);

private:
    bool saveTo(const QString& path);

    wl::ReplayDocument& replay_;
};

} // namespace wl::ui
