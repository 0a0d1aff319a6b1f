#pragma once
// Command ids of the time-series list's context menu and the style choices behind them.
#include "settings/settings_keys.h"

#include <QList>
#include <QString>
#include <optional>

namespace wl::ui::listdlg {

constexpr int kTemplateId = 311;
constexpr int kIdcList = 1029;
constexpr int kContextMenuId = 325;

constexpr int kCmdColumnColour = 32861;
constexpr int kCmdExport = 32786;
constexpr int kCmdCentreOnNode = 32807;
constexpr int kCmdEditArticle = 32795;
constexpr int kCmdDateStyleFirst = 32826;     // .. 32833, styles 1..8
constexpr int kCmdDistanceStyleFirst = 32843; // .. 32847, styles 1..5
constexpr int kCmdSpeedStyleFirst = 32862;    // .. 32866, styles 1..5
// The article lengths share their values with the main frame's capture commands (32819, 32821, 32822):
// the numbers are established and the two never meet, since this menu belongs to the list window alone.
constexpr int kCmdArticleLengthFirst = 32818; // .. 32822, 10..50 bytes
// Durations: style 1 is 32848, styles 2..7 are 32850..32855 (32849 belongs to nothing here).
constexpr int kCmdDurationStyle1 = 32848;
constexpr int kCmdDurationStyle2 = 32850;

// One choice of a style sub-menu: the command, its menu text, and the value it writes to its key.
struct StyleChoice {
    int command;
    QString text;
    int value;
};

struct StyleGroup {
    QString title; // the sub-menu
    const settings::Key* key;
    QList<StyleChoice> choices;
};

// The five style sub-menus in menu order: date, distance, duration, speed, article length.
const QList<StyleGroup>& styleGroups();

// The group and choice a command belongs to; nothing for other commands.
struct StyleCommand {
    const StyleGroup* group;
    StyleChoice choice;
};
std::optional<StyleCommand> styleCommand(int command);

// The command to check in a group for a stored value: the matching choice, else the group's first.
int checkedCommand(const StyleGroup& group, int storedValue);

} // namespace wl::ui::listdlg
