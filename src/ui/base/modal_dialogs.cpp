/*
 * Passes each dialog to the installed runner, or to a static one that calls the dialog's own
 * exec().
 */
#include "ui/base/modal_dialogs.h"

#include <QDialog>

namespace wl::ui {
namespace {

class DesktopDialogs final : public ModalDialogs {
public:
    int exec(QDialog& dialog) override { return dialog.exec(); }
};

// Returns a reference to the pointer itself, so that setModalDialogs can replace it in place.
ModalDialogs*& installed() {
    static ModalDialogs* dialogs = nullptr;
    return dialogs;
}

} // namespace

ModalDialogs& modalDialogs() {
    static DesktopDialogs desktop;
    ModalDialogs* dialogs = installed();
    return dialogs ? *dialogs : desktop;
}

ModalDialogs* setModalDialogs(ModalDialogs* dialogs) {
    ModalDialogs* previous = installed();
    installed() = dialogs;
    return previous;
}

} // namespace wl::ui
