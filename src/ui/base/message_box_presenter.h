#pragma once
// Shows the program's messages as message boxes with the application title as caption.
#include "text/message.h"

class QWidget;

namespace wl::ui {

// Installs the message-box presenter. mainWindow supplies the owner when a message names none.
void installMessageBoxPresenter(std::function<QWidget*()> mainWindow);

// The box itself, for the presenter and for tests that look at it.
int showMessageBox(const MessageRequest& request, QWidget* owner);

} // namespace wl::ui
