#pragma once
// What a screen reader's Press, Toggle or ShowMenu does to a push or tool button, and its Press on a
// menu item: the same as a click, a toggle or the menu (a menu item's menu closes first), done right
// after the action returns. The accessibility bus waits for the action's answer; a command that opens
// a modal window would keep it waiting until the window closed.
namespace wl::ui {

// Installs the interfaces for every QPushButton and QToolButton (and their subclasses without an
// interface of their own) and for the actions of every menu. Call once after the application object
// exists; calling again does nothing.
void installQueuedAccessibleActions();

} // namespace wl::ui
