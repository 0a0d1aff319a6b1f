#pragma once
// What a screen reader's Press, Toggle or ShowMenu does to a push or tool button: the same as a click,
// a toggle or the menu, run right after the action returns. The accessibility bus waits for the
// action's answer; a command that opens a modal window would keep it waiting until the window closes.
namespace wl::ui {

// Installs the interface for every QPushButton and QToolButton (and their subclasses without an
// interface of their own). Call once after the application object exists; calling again does nothing.
void installQueuedButtonActions();

} // namespace wl::ui
