#pragma once
// Test seam for the program's context menus: records every menu that would open (its items and which
// are enabled) and chooses the item the test named, or none. Installed for the lifetime of the object.
#include "ui/base/popup_menus.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QPoint>
#include <QString>

namespace wl::test {

class ScriptedMenus final : public ui::PopupMenus {
public:
    struct Item {
        int command;
        QString text;
        bool enabled;
    };

    ScriptedMenus() { previous_ = ui::setPopupMenus(this); }
    ~ScriptedMenus() override { ui::setPopupMenus(previous_); }
    ScriptedMenus(const ScriptedMenus&) = delete;
    ScriptedMenus& operator=(const ScriptedMenus&) = delete;

    // The next menu chooses the item whose data is command (0: closes without a choice). A disabled
    // item cannot be chosen.
    void choose(int command) { next_ = command; }

    QAction* exec(QMenu& menu, const QPoint& globalPos) override {
        lastPos = globalPos;
        lastName = menu.objectName();
        lastItems.clear();
        QAction* chosen = nullptr;
        for (QAction* action : menu.actions()) {
            if (action->isSeparator())
                continue;
            const int command = action->data().toInt();
            lastItems.append({command, action->text(), action->isEnabled()});
            if (command == next_ && next_ != 0 && action->isEnabled())
                chosen = action;
        }
        // An item of a submenu (a style, say) is chosen as a person would, through its parent item.
        if (!chosen && next_ != 0)
            chosen = inSubmenus(menu, next_);
        ++opened;
        next_ = 0;
        if (chosen)
            chosen->trigger();
        return chosen;
    }

    bool enabled(int command) const {
        for (const Item& item : lastItems)
            if (item.command == command)
                return item.enabled;
        return false;
    }

    int opened = 0;
    QString lastName;
    QPoint lastPos;
    QList<Item> lastItems;

private:
    static QAction* inSubmenus(const QMenu& menu, int command) {
        for (QAction* action : menu.actions()) {
            const QMenu* sub = action->menu();
            if (!sub || !action->isEnabled())
                continue;
            for (QAction* item : sub->actions())
                if (!item->isSeparator() && item->data().toInt() == command && item->isEnabled())
                    return item;
            if (QAction* deeper = inSubmenus(*sub, command))
                return deeper;
        }
        return nullptr;
    }

    int next_ = 0;
    ui::PopupMenus* previous_ = nullptr;
};

} // namespace wl::test
