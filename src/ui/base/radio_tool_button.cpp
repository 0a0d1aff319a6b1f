/*
 * Gives the button its own accessible interface, which reports the radio role and the checked
 * state and turns both actions into a click. Constructing the first button installs the factory
 * through which Qt obtains that interface.
 */
#include "ui/base/radio_tool_button.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace wl::ui {
namespace {

class RadioToolButtonAccessible final : public QAccessibleWidget {
public:
    explicit RadioToolButtonAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::RadioButton) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }
    QString text(QAccessible::Text t) const override {
        // An accessible name set on the widget wins; the button's text is only the fallback.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return button()->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction(), toggleAction()}; }
    void doAction(const QString& action) override {
        // Choosing is what a click does; a chosen button stays chosen.
        if ((action == pressAction() || action == toggleAction()) && button()->isEnabled())
            button()->click();
    }

private:
    QToolButton* button() const { return static_cast<QToolButton*>(widget()); }
};

QAccessibleInterface* radioToolButtonFactory(const QString& className, QObject* object) {
    // The name must match the meta-object's, namespaces included. Returning nullptr leaves other
    // objects to the remaining factories.
    if (className == QLatin1String("wl::ui::RadioToolButton") && object && object->isWidgetType())
        return new RadioToolButtonAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

RadioToolButton::RadioToolButton(QWidget* parent) : QToolButton(parent) {
    // A static's initializer runs once, so later buttons do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(radioToolButtonFactory);
        return true;
    }();
    (void)installed;
    setCheckable(true);
}

} // namespace wl::ui
