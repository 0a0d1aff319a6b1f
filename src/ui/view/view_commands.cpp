#include "ui/view/view_commands.h"

#include "document/replay_document.h"
#include "model/colour.h"
#include "text/string_table.h"
#include "ui/app/modal_dialogs.h"
#include "ui/app/user_choices.h"
#include "ui/frame/ribbon_images.h"
#include "ui/tools/chuuya_dialog.h"
#include "ui/tools/sub_dialog.h"
#include "ui/underbar/bar_images.h"
#include "ui/view/replay_view.h"

#include <QMenu>

namespace wl::ui {
namespace {

QIcon pictureOf(int command) {
    switch (command) {
    case viewcmd::kDayNight:
        return ribbonIcon(RibbonImage::SunMoon);
    case viewcmd::kNightColour:
        return barIcon(BarImage::NightColour);
    case viewcmd::kLabelStyle:
        return barIcon(BarImage::LabelStyle);
    case viewcmd::kLayerManager:
        return ribbonIcon(RibbonImage::Pushpin);
    case viewcmd::kTimeWindowHome:
    case viewcmd::kRulerHome:
        return barIcon(BarImage::FixedPlace);
    default:
        return QIcon();
    }
}

} // namespace

ViewCommands::ViewCommands(wl::ReplayDocument& replay, CQ40517View& view) : replay_(replay), view_(view) {}

const QList<int>& ViewCommands::menuOrder() {
    using namespace viewcmd;
    static const QList<int> order = {kTrackMainLayer,
                                     kRoutes,
                                     kLabels,
                                     0,
                                     kTimeWindow,
                                     kTimeWindowHome,
                                     0,
                                     kRuler,
                                     kRulerHome,
                                     0,
                                     kDayNight,
                                     kNightColour,
                                     0,
                                     kLabelStyle,
                                     kLayerManager};
    return order;
}

bool ViewCommands::available(int command) const {
    switch (command) {
    case viewcmd::kTrackMainLayer:
    case viewcmd::kRoutes:
    case viewcmd::kLabels:
    case viewcmd::kDayNight:
    case viewcmd::kNightColour:
        return true;
    case viewcmd::kLabelStyle:
        return replay_.state().settings.loaded != 0;
    default:
        // The time window, the ruler and the layer manager are not part of the program yet.
        return false;
    }
}

bool ViewCommands::checkable(int command) const {
    return command == viewcmd::kTrackMainLayer || command == viewcmd::kRoutes ||
           command == viewcmd::kLabels || command == viewcmd::kTimeWindow || command == viewcmd::kRuler;
}

bool ViewCommands::checked(int command) const {
    const wl::ReplaySettings& s = replay_.state().settings;
    switch (command) {
    case viewcmd::kTrackMainLayer:
        return s.trackMainLayer != 0;
    case viewcmd::kRoutes:
        return view_.showRoutes();
    case viewcmd::kLabels:
        return s.showLabels != 0;
    default:
        return false;
    }
}

void ViewCommands::run(int command, QWidget* owner) {
    if (!available(command))
        return;
    const wl::ReplaySettings& s = replay_.state().settings;
    switch (command) {
    case viewcmd::kTrackMainLayer:
        replay_.setTrackMainLayer(s.trackMainLayer == 0);
        break;
    case viewcmd::kRoutes:
        view_.setShowRoutes(!view_.showRoutes());
        break;
    case viewcmd::kLabels:
        replay_.setShowLabels(s.showLabels == 0);
        break;
    case viewcmd::kDayNight:
        editDayNight(owner);
        return;
    case viewcmd::kNightColour:
        chooseNightColour(owner);
        return;
    case viewcmd::kLabelStyle:
        editLabelStyle(owner, replay_.state().map.mainLayer);
        return;
    default:
        return;
    }
    view_.viewport()->repaint();
}

void ViewCommands::editDayNight(QWidget* owner) {
    const wl::ReplaySettings& s = replay_.state().settings;
    CChuuyaDlg dialog(s.dayNightEnabled != 0, s.sunriseMinutes, s.sunsetMinutes, owner);
    if (modalDialogs().exec(dialog) != QDialog::Accepted)
        return;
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
    const CSubDlg::Members& chosen = dialog.members();
    replay_.setLabelStyle(chosen.labelPosition, chosen.labelDistance, chosen.style);
    // The labels take their new room at once.
    view_.updateFrame(true);
    view_.viewport()->repaint();
}

void ViewCommands::chooseNightColour(QWidget* owner) {
    const QColor chosen = userChoices().colour(owner, wl::qColourOf(replay_.state().settings.areaBackColor));
    if (!chosen.isValid())
        return;
    if (replay_.setNightColour(wl::colourOf(chosen)))
        view_.viewport()->repaint();
}

QMenu* ViewCommands::createMenu(QWidget* parent, int* chosen) const {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("menu328"));
    *chosen = 0;
    const QList<int>& order = menuOrder();
    int textIndex = 0;
    for (int command : order) {
        if (command == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action =
            menu->addAction(pictureOf(command), wl::stringText(wl::strings::kViewMenuText + textIndex++));
        action->setData(command);
        action->setEnabled(available(command));
        action->setCheckable(checkable(command));
        action->setChecked(checked(command));
        QObject::connect(action, &QAction::triggered, menu, [chosen, command] { *chosen = command; });
    }
    return menu;
}

} // namespace wl::ui
