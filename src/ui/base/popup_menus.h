#pragma once
// Every context menu of the program opens through one object, so that tests choose an item directly
// instead of waiting for the menu to appear (like ModalDialogs for dialogs).
class QAction;
class QMenu;
class QPoint;

namespace wl::ui {

class PopupMenus {
public:
    virtual ~PopupMenus() = default;
    // Shows menu at a global point and returns the chosen action (nullptr when none was chosen).
    virtual QAction* exec(QMenu& menu, const QPoint& globalPos) = 0;
};

// The runner in use: the menu opened centred horizontally on the point, unless a test installed
// its own.
PopupMenus& popupMenus();

// Installs menus (nullptr restores the real runner) and returns the previously installed object.
// The caller keeps ownership.
PopupMenus* setPopupMenus(PopupMenus* menus);

} // namespace wl::ui
