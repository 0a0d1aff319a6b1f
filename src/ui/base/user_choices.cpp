/*
 * Answers the program's questions to the user with Qt's stock dialogs and two helpers of its own,
 * the folder browser and the desktop opener. Callers reach the implementation through
 * userChoices(), which looks up the installed pointer on each call and falls back to the desktop
 * object while that pointer is null.
 */
#include "ui/base/user_choices.h"

#include "text/string_table.h"

#include "ui/base/desktop_opener.h"
#include "ui/base/folder_browser.h"
#include "ui/base/modal_dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace wl::ui {
namespace {

class DesktopChoices final : public UserChoices {
public:
    QString openFileName(QWidget* parent, const QString& title, const QString& filter,
                         const QString& startFolder) override {
        // The read-only box the desktop dialog might offer is never shown: Qt's dialog has none.
        return QFileDialog::getOpenFileName(parent, title, startFolder, filter);
    }
    QStringList openFileNames(QWidget* parent, const QString& title, const QString& filter,
                              const QString& startFolder) override {
        // Qt takes the folder before the filter, the reverse of this interface; both are QString,
        // so a swap would still compile.
        return QFileDialog::getOpenFileNames(parent, title, startFolder, filter);
    }
    QString saveFileName(QWidget* parent, const QString& title, const QString& filter,
                         const QString& suggestedPath) override {
        return QFileDialog::getSaveFileName(parent, title, suggestedPath, filter);
    }
    QString existingFolder(QWidget* parent, const QString& title, const QString& instruction,
                           const QString& startFolder) override {
        // The browser lives only for this call, so its folder is read before returning.
        FolderBrowser browser(title, instruction, startFolder, parent);
        return modalDialogs().exec(browser) == QDialog::Accepted ? browser.chosenFolder() : QString();
    }
    QColor colour(QWidget* parent, const QColor& initial) override {
        const QColor chosen = QColorDialog::getColor(initial, parent);
        return chosen.isValid() ? chosen : QColor();
    }
    SaveChangesAnswer askSaveChanges(QWidget* parent, const QString& documentName) override {
        QMessageBox box(QMessageBox::Question, stringText(strings::kAppTitle),
                        stringText(strings::kSaveChangesQuestion).arg(documentName),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
        box.setDefaultButton(QMessageBox::Yes);
        const int button = modalDialogs().exec(box);
        if (button == QMessageBox::Yes)
            return SaveChangesAnswer::Save;
        if (button == QMessageBox::No)
            return SaveChangesAnswer::Discard;
        // Escape or closing the box also lands here, so only an explicit No discards changes.
        return SaveChangesAnswer::Cancel;
    }
    void openWithDesktop(const QString& localPath, QObject* context,
                         std::function<void(bool)> done) override {
        openWithDesktopProgram(localPath, context, std::move(done));
    }
};

// Returning a reference to the pointer lets setUserChoices() assign through the call.
UserChoices*& installed() {
    static UserChoices* choices = nullptr;
    return choices;
}

} // namespace

UserChoices& userChoices() {
    static DesktopChoices desktop;
    UserChoices* choices = installed();
    return choices ? *choices : desktop;
}

// The returned pointer allows nesting: installing A returns null, then installing B returns A, and
// passing A back restores it. An installed object must outlive its installation, since only its
// address is kept.
UserChoices* setUserChoices(UserChoices* choices) {
    UserChoices* previous = installed();
    installed() = choices;
    return previous;
}

} // namespace wl::ui
