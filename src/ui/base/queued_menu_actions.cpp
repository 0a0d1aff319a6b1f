/*
 * Gives each action that stands in a menu an accessibility interface whose press is posted to the
 * event loop instead of run inside the call. The factory finds the action's menu, and the
 * interface keeps guarded pointers to both, reading text, state and position from them at each
 * query. doAction() takes only a name that actionNames() currently offers: a submenu is opened
 * directly, while a command is posted and the open menus are hidden before it runs.
 */
#include "ui/base/queued_menu_actions.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QPointer>

namespace wl::ui {
namespace {

// Turns an entry's caption into a spoken name. "&&" is parked as a control character so that it
// survives the removal of mnemonic marks, and what follows a tab is the shortcut column. "&Find &&
// Replace\tCtrl+H" gives "Find & Replace".
QString withoutMnemonic(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text.section(QLatin1Char('\t'), 0, 0);
}

// The menu an action stands in (the first, where it stands in several).
QMenu* menuOf(QAction* action) {
    for (QObject* owner : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(owner))
            return menu;
    return nullptr;
}

class QueuedMenuItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    QueuedMenuItemAccessible(QMenu* menu, QAction* action) : menu_(menu), action_(action) {}

    bool isValid() const override { return action_ && menu_; }
    QObject* object() const override { return action_; }
    QWindow* window() const override { return menu_ ? menu_->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(menu_); }
    // A submenu is the entry's single child, at index 0; childCount() and indexOfChild() keep to
    // the same numbering.
    QAccessibleInterface* child(int index) const override {
        QMenu* sub = action_ ? action_->menu() : nullptr;
        return index == 0 && sub ? QAccessible::queryAccessibleInterface(sub) : nullptr;
    }
    int childCount() const override { return action_ && action_->menu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && action_ && child->object() == action_->menu() ? 0 : -1;
    }
    QString text(QAccessible::Text t) const override {
        if (!action_)
            return {};
        switch (t) {
        case QAccessible::Name:
            return withoutMnemonic(action_->text());
        case QAccessible::Description:
            return action_->statusTip().isEmpty() ? action_->toolTip() : action_->statusTip();
        case QAccessible::Accelerator:
            return action_->shortcut().toString(QKeySequence::NativeText);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!menu_ || !action_)
            return {};
        // actionGeometry() is relative to the menu, while an accessible rectangle is in screen
        // coordinates, so the corner is mapped and the size kept.
        const QRect inMenu = menu_->actionGeometry(action_);
        return QRect(menu_->mapToGlobal(inMenu.topLeft()), inMenu.size());
    }
    QAccessible::Role role() const override {
        return action_ && action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!action_)
            return s;
        s.focusable = !action_->isSeparator();
        s.disabled = !action_->isEnabled();
        // An action marked visible still reports invisible while its menu is closed.
        s.invisible = !action_->isVisible() || (menu_ && !menu_->isVisible());
        s.checkable = action_->isCheckable();
        s.checked = action_->isChecked();
        s.hasPopup = action_->menu() != nullptr;
        s.focused = menu_ && menu_->activeAction() == action_;
        return s;
    }
    // QAccessibleInterface offers no actions by itself; without this cast Qt could not reach
    // actionNames() and doAction().
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override {
        if (!action_ || action_->isSeparator() || !action_->isEnabled())
            return {};
        return {action_->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& name) override {
        if (!actionNames().contains(name))
            return;
        if (name == showMenuAction()) {
            // Not queued: this makes the entry the menu's active one and does not trigger its
            // command.
            menu_->setActiveAction(action_);
            return;
        }
        // As a click: the menu closes, then the command runs, once the bus has its answer.
        QPointer<QAction> action = action_.data();
        QMetaObject::invokeMethod(
            action,
            [action] {
                // The action may be deleted or disabled after the request was accepted, so both
                // are tested again.
                if (action && action->isEnabled())
                    action->trigger();
            },
            Qt::QueuedConnection);
        // Climbs from the entry's own menu through parents that are menus too, so a nested entry
        // closes its whole chain and not just the innermost menu.
        for (QMenu* open = menu_; open; open = qobject_cast<QMenu*>(open->parentWidget())) {
            open->hide();
        }
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        if (name == pressAction() && action_ && !action_->shortcut().isEmpty())
            return {action_->shortcut().toString(QKeySequence::NativeText)};
        return {};
    }

private:
    QPointer<QMenu> menu_;
    QPointer<QAction> action_;
};

QAccessibleInterface* queuedMenuItemFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("QAction") && className != QLatin1String("QWidgetAction"))
        return nullptr;
    auto* action = qobject_cast<QAction*>(object);
    // An action found in no menu yields null, which leaves it to the rest of Qt's lookup.
    QMenu* menu = action ? menuOf(action) : nullptr;
    return menu ? new QueuedMenuItemAccessible(menu, action) : nullptr;
}

} // namespace

void installQueuedMenuActions() {
    // Registration happens in a static initialiser, which runs once; Qt then asks this factory
    // before those installed earlier.
    static const bool installed = [] {
        QAccessible::installFactory(queuedMenuItemFactory);
        return true;
    }();
    (void)installed;
}

} // namespace wl::ui
