/*
 * Supplies Qt's accessibility layer with interfaces for buttons and menu entries that answer a
 * requested action first and carry it out on a later turn of the event loop. Two factories,
 * registered by the installer at the end, wrap a button or an action; the wrappers read names,
 * states and actions from the live object at each query. Both doAction() methods accept only what
 * actionNames() offers at that moment, post the work and check the target again when it runs.
 * Opening a submenu is the exception and happens at once.
 */
#include "ui/base/queued_accessible_actions.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace wl::ui {
namespace {

// The doubled ampersands must be parked as a control character before single ones are removed, or
// both kinds would be lost. Traced: "Save && &Exit\tCtrl+Q" loses the mark before Exit, gets its
// literal ampersand back and is cut at the tab, giving "Save & Exit".
QString withoutMnemonic(QString text) {
    // "&&" is a literal ampersand; a single one marks the mnemonic.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    // A menu item's text may carry its shortcut after a tab.
    return text.section(QLatin1Char('\t'), 0, 0);
}

// A tool button can take its menu from its default action as well as from itself, so both places
// are looked at. Null, or another kind of button, counts as having none.
bool hasMenu(const QAbstractButton* button) {
    if (const auto* tool = qobject_cast<const QToolButton*>(button))
        return tool->menu() || (tool->defaultAction() && tool->defaultAction()->menu());
    if (const auto* push = qobject_cast<const QPushButton*>(button))
        return push->menu() != nullptr;
    return false;
}

// A tool button whose whole face opens its menu (no separate arrow).
bool pressShowsMenu(const QAbstractButton* button) {
    const auto* tool = qobject_cast<const QToolButton*>(button);
    if (tool)
        return hasMenu(button) && tool->popupMode() == QToolButton::InstantPopup;
    return hasMenu(button);
}

void showMenuOf(QAbstractButton* button) {
    if (auto* tool = qobject_cast<QToolButton*>(button))
        tool->showMenu();
    else if (auto* push = qobject_cast<QPushButton*>(button))
        push->showMenu();
}

// The role is worked out once, at construction, while state, name and actions are read from the
// button at each query. A button that gains a menu or becomes checkable later keeps its first role
// as long as this interface lives.
class QueuedButtonAccessible final : public QAccessibleWidget {
public:
    explicit QueuedButtonAccessible(QAbstractButton* button) : QAccessibleWidget(button, roleOf(button)) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const QAbstractButton* b = button();
        state.pressed = b->isDown();
        state.checkable = b->isCheckable();
        state.checked = b->isChecked();
        state.hasPopup = hasMenu(b);
        if (const auto* push = qobject_cast<const QPushButton*>(b))
            state.defaultButton = push->isDefault();
        return state;
    }

    QString text(QAccessible::Text t) const override {
        // An accessible name set on the widget wins and comes from the base class. Otherwise the
        // caption is used, and for a button without one the first line of its tooltip:
        // "Print\nPrints the page" gives "Print".
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            QString name = button()->text();
            if (name.isEmpty())
                name = button()->toolTip().section(QLatin1Char('\n'), 0, 0);
            return withoutMnemonic(name);
        }
        if (t == QAccessible::Accelerator && !button()->shortcut().isEmpty())
            return button()->shortcut().toString(QKeySequence::NativeText);
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override {
        // An empty list for a disabled button also makes doAction() refuse the request, because it
        // looks the requested name up here. The base class's own actions are not added.
        const QAbstractButton* b = button();
        if (!b->isEnabled())
            return {};
        QStringList names;
        if (pressShowsMenu(b)) {
            names << showMenuAction();
            return names;
        }
        // A checkable button offers Toggle where others offer Press, as the toolkit's own buttons do.
        names << (b->isCheckable() ? toggleAction() : pressAction());
        if (hasMenu(b))
            names << showMenuAction();
        return names;
    }

    void doAction(const QString& action) override {
        if (!actionNames().contains(action))
            return;
        // Answered now, done right after: whatever the button starts may run an event loop of its own.
        QPointer<QAbstractButton> target = button();
        const bool menu = action == showMenuAction();
        const bool toggle = action == toggleAction();
        QMetaObject::invokeMethod(
            target,
            [target, menu, toggle] {
                // The button may be deleted or disabled between the request and this call, so the
                // earlier test through actionNames() is not enough.
                if (!target || !target->isEnabled())
                    return;
                if (menu)
                    showMenuOf(target);
                else if (toggle)
                    target->toggle();
                else
                    target->click();
            },
            Qt::QueuedConnection);
    }

    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction() && !button()->shortcut().isEmpty())
            return {button()->shortcut().toString(QKeySequence::NativeText)};
        return {};
    }

private:
    // Static, with the button passed in, because it runs before the base class is constructed,
    // when widget() cannot be used yet. A menu outranks the checkable mark: a checkable tool
    // button with a menu and a separate arrow becomes ButtonDropDown; without the menu it is a
    // CheckBox, or a RadioButton if autoExclusive.
    static QAccessible::Role roleOf(const QAbstractButton* button) {
        if (hasMenu(button))
            return pressShowsMenu(button) ? QAccessible::ButtonMenu : QAccessible::ButtonDropDown;
        if (button->isCheckable())
            return button->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
        return QAccessible::Button;
    }

    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* queuedButtonFactory(const QString& className, QObject* object) {
    // Qt tries class names from the object's own class upwards, so a subclass reaches this factory
    // under its base's name. The static_cast below relies on both tests, and a null answer lets
    // the lookup go on.
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className != QLatin1String("QPushButton") && className != QLatin1String("QToolButton"))
        return nullptr;
    return new QueuedButtonAccessible(static_cast<QAbstractButton*>(object));
}

// The menu an action stands in (the first, where it stands in several).
QMenu* menuOf(QAction* action) {
    for (QObject* owner : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(owner))
            return menu;
    return nullptr;
}

// The action can outlive the menu it was found in, so both are held by guarded pointers and
// isValid() fails once either is gone. An action is no widget, so QAccessibleWidget cannot serve
// as base and interface_cast() must hand out the action interface itself.
class QueuedMenuItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    QueuedMenuItemAccessible(QMenu* menu, QAction* action) : menu_(menu), action_(action) {}

    bool isValid() const override { return action_ && menu_; }
    QObject* object() const override { return action_; }
    QWindow* window() const override { return menu_ ? menu_->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(menu_); }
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
        s.invisible = !action_->isVisible() || (menu_ && !menu_->isVisible());
        s.checkable = action_->isCheckable();
        s.checked = action_->isChecked();
        s.hasPopup = action_->menu() != nullptr;
        s.focused = menu_ && menu_->activeAction() == action_;
        return s;
    }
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
            menu_->setActiveAction(action_);
            return;
        }
        // As a click: the menu closes, then the command runs, once the bus has its answer.
        QPointer<QAction> action = action_.data();
        QMetaObject::invokeMethod(
            action,
            [action] {
                if (action && action->isEnabled())
                    action->trigger();
            },
            Qt::QueuedConnection);
        // Hiding comes after posting yet happens first, since the queued call waits for the event
        // loop. The walk climbs through parents that are themselves menus: for an entry in a
        // submenu Recent whose parent is File, Recent is hidden, then File, and it stops at a
        // parent of another kind.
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
    // An action that stands in no menu, such as one placed only on a toolbar, gets null here and
    // is left to the rest of Qt's lookup.
    QMenu* menu = action ? menuOf(action) : nullptr;
    return menu ? new QueuedMenuItemAccessible(menu, action) : nullptr;
}

} // namespace

// Qt asks the factory installed last before the earlier ones, so these two take precedence over
// factories already registered for the same classes.
void installQueuedAccessibleActions() {
    static const bool installed = [] {
        QAccessible::installFactory(queuedButtonFactory);
        QAccessible::installFactory(queuedMenuItemFactory);
        return true;
    }();
    (void)installed;
}

} // namespace wl::ui
