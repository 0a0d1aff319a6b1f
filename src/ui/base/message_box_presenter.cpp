/*
 * Turns a message request into a modal box and maps the pressed button to the program's own result
 * codes. The installed presenter settles the owner first and then calls showMessageBox, which runs
 * the box through modalDialogs(), so a replaced runner answers messages too.
 */
#include "ui/base/message_box_presenter.h"

#include "text/string_table.h"
#include "ui/base/modal_dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace wl::ui {

int showMessageBox(const MessageRequest& request, QWidget* owner) {
    QMessageBox box(owner);
    box.setWindowTitle(stringText(strings::kAppTitle));
    box.setText(request.fullText());
    switch (request.icon) {
    case MessageIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    if (request.icon == MessageIcon::Question) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        // Anything but Yes counts as kNo, including a question dismissed with Escape.
        return modalDialogs().exec(box) == QMessageBox::Yes ? kYes : kNo;
    }
    box.setStandardButtons(QMessageBox::Ok);
    modalDialogs().exec(box);
    return kOk;
}

void installMessageBoxPresenter(std::function<QWidget*()> mainWindow) {
    setMessagePresenter([mainWindow = std::move(mainWindow)](const MessageRequest& request) {
        // The cast gives nullptr for an owner that is no widget, and the main window then stands
        // in.
        QWidget* owner = qobject_cast<QWidget*>(request.owner);
        if (!owner && mainWindow)
            owner = mainWindow();
        if (owner && !owner->isVisible())
            owner = nullptr; // a box owned by a hidden window would not show on top
        return showMessageBox(request, owner);
    });
}

} // namespace wl::ui
