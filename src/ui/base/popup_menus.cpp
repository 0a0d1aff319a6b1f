/*
 * Passes each menu to the installed runner, or to a static one that opens it on the desktop.
 */
#include "ui/base/popup_menus.h"

#include <QMenu>
#include <QPoint>

namespace wl::ui {
namespace {

class DesktopMenus final : public PopupMenus {
public:
    QAction* exec(QMenu& menu, const QPoint& globalPos) override {
        // The size hint serves because the menu is not laid out yet; 200 wide at x = 500 opens at
        // 400.
        return menu.exec(globalPos - QPoint(menu.sizeHint().width() / 2, 0));
    }
};

PopupMenus*& installed() {
    static PopupMenus* menus = nullptr;
    return menus;
}

} // namespace

PopupMenus& popupMenus() {
    static DesktopMenus desktop;
    PopupMenus* menus = installed();
    return menus ? *menus : desktop;
}

PopupMenus* setPopupMenus(PopupMenus* menus) {
    PopupMenus* previous = installed();
    installed() = menus;
    return previous;
}

} // namespace wl::ui
