#pragma once
// The single document of the main frame. It owns nothing but its path and its modified flag: it is the
// gate through which the replay is started afresh, opened from and saved to a replay document file.
// Reading and writing the file itself is plugged in through setStorage by the document module; until
// storage is plugged in, documents cannot be opened or saved and the frame keeps those commands off.
#include <QObject>
#include <QString>
#include <functional>

namespace wl {
struct ReplayState;
}

class CQ40517Doc : public QObject {
    Q_OBJECT
public:
    // Both return false after they reported the failure themselves.
    using OpenFunction = std::function<bool(const QString& path)>;
    using SaveFunction = std::function<bool(const QString& path)>;

    explicit CQ40517Doc(wl::ReplayState& state, QObject* parent = nullptr);

    void setStorage(OpenFunction open, SaveFunction save);
    bool canOpen() const { return bool(open_); }
    bool canSave() const { return bool(save_); }

    const QString& pathName() const { return pathName_; }
    // The name shown in the window title and in the save question.
    QString title() const;
    bool isModified() const { return modified_; }
    void setModified(bool modified);

    // What a new document starts with: default replay settings, zoom 1, main layer 0, no records.
    // Pictures and table contents stay in place; with the counts at 0 nothing reads them.
    static void applyNewDocumentDefaults(wl::ReplayState& state);

    // Asks whether unsaved changes are saved first; false when the user cancels or the save failed.
    // Without storage there is nothing that could be saved, so nothing is asked.
    bool saveModified(QWidget* parent);

    // New: asks about unsaved changes, resets the model and announces the new document.
    bool newDocument(QWidget* parent);
    // Open a given file (after asking about unsaved changes); false after the failure was reported.
    bool openDocument(const QString& path, QWidget* parent);
    // Save to the document's own path, or ask for one when it has none.
    bool save(QWidget* parent);
    bool saveAs(QWidget* parent);

signals:
    // A new document was started (the model holds the defaults).
    void documentStarted();
    // A document was opened (the model holds what was read).
    void documentOpened(const QString& path);
    // A document was saved under path.
    void documentSaved(const QString& path);
    void modifiedChanged(bool modified);
    void pathChanged(const QString& path);

private:
    bool saveTo(const QString& path);

    wl::ReplayState& state_;
    OpenFunction open_;
    SaveFunction save_;
    QString pathName_;
    bool modified_ = false;
};
