#pragma once
// What a screen reader's Press does to a menu item: what a click does (the menu closes, the item's
// command runs), the command run right after the action returns. The accessibility bus waits for the
// action's answer; a command that opens a modal window would keep it waiting until the window closed.
namespace wl::ui {

// Installs the interface for the actions of every menu. Call once after the application object
// exists; calling again does nothing.
void installQueuedMenuActions();

} // namespace wl::ui
