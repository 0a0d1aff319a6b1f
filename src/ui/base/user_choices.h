#pragma once
// Everything the program asks the user through the desktop's own choosers goes through one object, so
// that tests can answer instead of a person: file, folder and colour choosers, the "save changes?"
// question of the document, and handing a file or folder to the desktop. The program's own modal
// dialogs run through ModalDialogs (modal_dialogs.h) instead.
#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>

class QObject;
class QWidget;

namespace wl::ui {

enum class SaveChangesAnswer { Save, Discard, Cancel };

class UserChoices {
public:
    virtual ~UserChoices() = default;

    // A file to open; filter in Qt's "Name (*.ext)" form. Empty when cancelled.
    virtual QString openFileName(QWidget* parent, const QString& title, const QString& filter,
                                 const QString& startFolder) = 0;
    // Several files to open; empty when cancelled. Choosers that offer one file at a time give one.
    virtual QStringList openFileNames(QWidget* parent, const QString& title, const QString& filter,
                                      const QString& startFolder) {
        const QString one = openFileName(parent, title, filter, startFolder);
        return one.isEmpty() ? QStringList() : QStringList{one};
    }
    // A file to write; empty when cancelled.
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& filter,
                                 const QString& suggestedPath) = 0;
    // An existing folder, chosen under the instruction; empty when cancelled.
    virtual QString existingFolder(QWidget* parent, const QString& title, const QString& instruction,
                                   const QString& startFolder) = 0;
    // A colour; an invalid QColor when cancelled.
    virtual QColor colour(QWidget* parent, const QColor& initial) = 0;
    // Whether the changes of the document called documentName are saved before they would be lost.
    virtual SaveChangesAnswer askSaveChanges(QWidget* parent, const QString& documentName) = 0;
    // Opens a local file or folder with the desktop's default application; done(opened) follows from
    // the event loop once it is known whether anything opened it (context: see desktop_opener.h).
    virtual void openWithDesktop(const QString& localPath, QObject* context,
                                 std::function<void(bool opened)> done) = 0;
};

// The chooser in use: the desktop dialogs unless a test installed its own.
UserChoices& userChoices();

// Installs choices (nullptr restores the desktop dialogs) and returns the previous installed object
// (nullptr when the desktop dialogs were in use). The caller keeps ownership.
UserChoices* setUserChoices(UserChoices* choices);

} // namespace wl::ui
