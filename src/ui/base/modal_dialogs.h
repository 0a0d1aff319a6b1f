#pragma once
// Every modal dialog of the program runs through one object, so that tests answer a dialog directly
// instead of waiting for it to appear: the window builds the dialog, then asks modalDialogs() to run it
// in place of calling exec() itself. The desktop's own choosers (files, folders, colours) are answered
// one level up, through UserChoices.
class QDialog;

namespace wl::ui {

class ModalDialogs {
public:
    virtual ~ModalDialogs() = default;

    // Runs dialog modally and returns what exec() returns: QDialog::Accepted or Rejected, or for a
    // message box the standard button pressed.
    virtual int exec(QDialog& dialog) = 0;
};

// The runner in use: the dialog's own exec() unless a test installed its own.
ModalDialogs& modalDialogs();

// Installs dialogs (nullptr restores the real runner) and returns the previous installed object
// (nullptr when the real runner was in use). The caller keeps ownership.
ModalDialogs* setModalDialogs(ModalDialogs* dialogs);

} // namespace wl::ui
