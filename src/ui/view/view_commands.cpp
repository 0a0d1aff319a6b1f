/*
 * Answers whether a view command is available, checkable and checked, and runs it; the popup is
 * built from these same answers. Commands registered through setWindowCommand() are looked up
 * first and handled by their callbacks, the rest by the switches. The flags are read from the
 * document's settings, except for the routes, which the view holds. No state is cached here, so a
 * menu shows how things stood when it was built.
 */
#include "ui/view/view_commands.h"

#include "document/replay_document.h"
#include "model/colour.h"
#include "text/string_table.h"
#include "ui/base/bar_images.h"
#include "ui/base/command_ids.h"
#include "ui/base/modal_dialogs.h"
#include "ui/base/ribbon_images.h"
#include "ui/base/user_choices.h"
#include "ui/tools/chuuya_dialog.h"
#include "ui/tools/sub_dialog.h"
#include "ui/view/replay_view.h"

#include <QMenu>

namespace wl::ui {
namespace {

// A command without a picture gets an empty icon, which leaves its menu item with text alone.
QIcon pictureOf(int command) {
    switch (command) {
    case cmd::ID_CHUUYA_SET:
        return ribbonIcon(RibbonImage::SunMoon);
    case cmd::kNightColour:
        return barIcon(BarImage::NightColour);
    case cmd::kLabelStyle:
        return barIcon(BarImage::LabelStyle);
    case cmd::ID_CHANGE_ICON:
        return ribbonIcon(RibbonImage::Pushpin);
    case cmd::kTimeWindowHome:
    case cmd::kRulerHome:
        return barIcon(BarImage::FixedPlace);
    default:
        return QIcon();
    }
}

} // namespace

ViewCommands::ViewCommands(wl::ReplayDocument& replay, CQ40517View& view) : replay_(replay), view_(view) {}

const QList<int>& ViewCommands::menuOrder() {
    using namespace cmd;
    // The zeros take no text: kTimeWindow sits at index 4 but uses the fourth string,
    // kViewMenuText + 3. Adding, removing or moving a command shifts the strings of those after
    // it.
    static const QList<int> order = {kTrackMainLayer,
                                     ID_ROUTE_DSP,
                                     kLabels,
                                     0,
                                     kTimeWindow,
                                     kTimeWindowHome,
                                     0,
                                     kRuler,
                                     kRulerHome,
                                     0,
                                     ID_CHUUYA_SET,
                                     kNightColour,
                                     0,
                                     kLabelStyle,
                                     ID_CHANGE_ICON};
    return order;
}

// Giving the same command again replaces its earlier callbacks. run must hold a function, since it
// is called without a test; checked may be empty and then reads as unchecked.
void ViewCommands::setWindowCommand(int command, std::function<void()> run, std::function<bool()> checked) {
    windowCommands_.insert(command, {std::move(run), std::move(checked)});
}

bool ViewCommands::available(int command) const {
    // Registration wins over the switch, so the time window and the ruler become available this
    // way.
    if (windowCommands_.contains(command))
        return true;
    switch (command) {
    case cmd::kTrackMainLayer:
    case cmd::ID_ROUTE_DSP:
    case cmd::kLabels:
    case cmd::ID_CHUUYA_SET:
    case cmd::kNightColour:
        return true;
    case cmd::kLabelStyle:
        // The label style can be edited only once settings have been loaded.
        return replay_.state().settings.loaded != 0;
    default:
        // Commands whose windows the program does not have.
        return false;
    }
}

// Does not depend on registration: the time window and the ruler stay checkable while they are
// greyed.
bool ViewCommands::checkable(int command) const {
    return command == cmd::kTrackMainLayer || command == cmd::ID_ROUTE_DSP || command == cmd::kLabels ||
           command == cmd::kTimeWindow || command == cmd::kRuler;
}

bool ViewCommands::checked(int command) const {
    if (const auto found = windowCommands_.constFind(command); found != windowCommands_.constEnd())
        return found->checked && found->checked();
    const wl::ReplaySettings& s = replay_.state().settings;
    switch (command) {
    case cmd::kTrackMainLayer:
        return s.trackMainLayer != 0;
    case cmd::ID_ROUTE_DSP:
        return view_.showRoutes();
    case cmd::kLabels:
        return s.showLabels != 0;
    default:
        return false;
    }
}

void ViewCommands::run(int command, QWidget* owner) {
    if (!available(command))
        return;
    // The callback looks after its own window; the repaint at the end is skipped for it.
    if (const auto found = windowCommands_.constFind(command); found != windowCommands_.constEnd()) {
        found->run();
        return;
    }
    // A reference to the live settings, so each toggle below passes the opposite of the value
    // stored at that moment.
    const wl::ReplaySettings& s = replay_.state().settings;
    switch (command) {
    case cmd::kTrackMainLayer:
        replay_.setTrackMainLayer(s.trackMainLayer == 0);
        break;
    case cmd::ID_ROUTE_DSP:
        view_.setShowRoutes(!view_.showRoutes());
        break;
    case cmd::kLabels:
        replay_.setShowLabels(s.showLabels == 0);
        break;
    case cmd::ID_CHUUYA_SET:
        // The dialog commands return from here because they repaint by themselves, and not at all
        // when cancelled.
        editDayNight(owner);
        return;
    case cmd::kNightColour:
        chooseNightColour(owner);
        return;
    case cmd::kLabelStyle:
        editLabelStyle(owner, replay_.state().map.mainLayer);
        return;
    default:
        return;
    }
    // Reached by the three toggles alone. repaint() paints at once, whereas update() would wait
    // for the event loop.
    view_.viewport()->repaint();
}

void ViewCommands::editDayNight(QWidget* owner) {
    const wl::ReplaySettings& s = replay_.state().settings;
    CChuuyaDlg dialog(s.dayNightEnabled != 0, s.sunriseMinutes, s.sunsetMinutes, owner);
    if (modalDialogs().exec(dialog) != QDialog::Accepted)
        return;
    // Both times are stored even when the switch is off, so they are there the next time the
    // dialog opens.
    replay_.setDayNight(dialog.enabled(), dialog.sunriseMinutes(), dialog.sunsetMinutes());
    // Off: back to the day colours at once. On: the next tick decides.
    if (!dialog.enabled())
        view_.setNight(false);
    view_.viewport()->repaint();
}

void ViewCommands::editLabelStyle(QWidget* owner, int sampleLayer) {
    const wl::ReplayState& state = replay_.state();
    CSubDlg::Members members;
    members.labelPosition = state.settings.labelPosition;
    members.labelDistance = state.settings.labelDistance;
    members.sampleLayer = sampleLayer;
    members.style = state.settings.labelStyle;
    CSubDlg dialog(state, members, owner);
    if (modalDialogs().exec(dialog) != QDialog::Accepted)
        return;
    // Refers into the dialog, which lives until the end of the function.
    const CSubDlg::Members& chosen = dialog.members();
    // sampleLayer is not passed on, as it serves the dialog's preview and is no setting.
    replay_.setLabelStyle(chosen.labelPosition, chosen.labelDistance, chosen.style);
    // The labels take their new room at once.
    view_.updateFrame(true);
    view_.viewport()->repaint();
}

void ViewCommands::chooseNightColour(QWidget* owner) {
    // The chooser starts from the stored areaBackColor. An invalid colour in return means that
    // none was picked, and the setting stays.
    const QColor chosen = userChoices().colour(owner, wl::qColourOf(replay_.state().settings.areaBackColor));
    if (!chosen.isValid())
        return;
    // The view repaints only when the document's setter returns true.
    if (replay_.setNightColour(wl::colourOf(chosen)))
        view_.viewport()->repaint();
}

// *chosen starts at 0 and is written by a triggered item, so the pointer must stay valid as long
// as the menu is in use.
QMenu* ViewCommands::createMenu(QWidget* parent, int* chosen) const {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("menu328"));
    *chosen = 0;
    const QList<int>& order = menuOrder();
    int textIndex = 0;
    for (int command : order) {
        // Skips before textIndex advances, which keeps the texts in step with the commands.
        if (command == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action =
            menu->addAction(pictureOf(command), wl::stringText(wl::strings::kViewMenuText + textIndex++));
        action->setData(command);
        action->setEnabled(available(command));
        // Must precede setChecked(), since only a checkable action can carry a check mark.
        action->setCheckable(checkable(command));
        action->setChecked(checked(command));
        // Connected to triggered, which setChecked() does not emit, so building the menu leaves
        // *chosen at 0. A click flips the item's own mark, but the setting changes later, in
        // run().
        QObject::connect(action, &QAction::triggered, menu, [chosen, command] { *chosen = command; });
    }
    return menu;
}

} // namespace wl::ui
