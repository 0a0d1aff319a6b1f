/*
 * Replaces the accessibility interface of push and tool buttons with one that posts the requested
 * press, toggle or menu to the event loop and returns at once. The factory picks buttons by class
 * name and wraps each in an interface whose role, state and action list come from the same two
 * menu tests. doAction() checks a request against actionNames(), and the posted call checks the
 * button once more.
 */
#include "ui/base/queued_button_actions.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace wl::ui {
namespace {

// The control character stands in for "&&" while single ampersands are dropped. "Cut && &Paste"
// becomes "Cut & Paste"; removing ampersands directly would leave none.
QString withoutMnemonic(QString text) {
    // "&&" is a literal ampersand; a single one marks the mnemonic.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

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
    // For a push button, having a menu is enough, as a press anywhere on it opens the menu.
    return hasMenu(button);
}

void showMenuOf(QAbstractButton* button) {
    if (auto* tool = qobject_cast<QToolButton*>(button))
        tool->showMenu();
    else if (auto* push = qobject_cast<QPushButton*>(button))
        push->showMenu();
}

class QueuedButtonAccessible final : public QAccessibleWidget {
public:
    // roleOf() is given the button itself because widget() is not usable until the base class has
    // been constructed. The role stays as computed here, even if the button later gains a menu.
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
        const QAbstractButton* b = button();
        if (!b->isEnabled())
            return {};
        QStringList names;
        // With the whole face opening the menu, ShowMenu is offered alone. A checkable tool button
        // with a separate arrow yields Toggle and ShowMenu instead.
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
        // The choice is settled here and captured by value, because the queued call runs after
        // this method and its argument are gone.
        const bool menu = action == showMenuAction();
        const bool toggle = action == toggleAction();
        QMetaObject::invokeMethod(
            target,
            [target, menu, toggle] {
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
        // The shortcut is reported under Press only; asking for the keys of Toggle or ShowMenu
        // gives an empty list.
        if (action == pressAction() && !button()->shortcut().isEmpty())
            return {button()->shortcut().toString(QKeySequence::NativeText)};
        return {};
    }

private:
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
    if (!object || !object->isWidgetType())
        return nullptr;
    // Qt's lookup climbs from the object's class to its bases, so subclasses arrive here under one
    // of these two names unless an interface was found for them earlier. A match is also what
    // makes the downcast below valid.
    if (className != QLatin1String("QPushButton") && className != QLatin1String("QToolButton"))
        return nullptr;
    return new QueuedButtonAccessible(static_cast<QAbstractButton*>(object));
}

} // namespace

void installQueuedButtonActions() {
    // A static local is initialised a single time, so repeated calls do not reach installFactory()
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(queuedButtonFactory);
        return true;
    }();
    (void)installed;
}

} // namespace wl::ui
