#pragma once
// The time-series list's window ids and the style choices behind its context menu (the command ids
// are in ui/base/command_ids.h).
#include "settings/settings_keys.h"

#include <QList>
#include <QString>
#include <optional>

namespace wl::ui::listdlg {

constexpr int kTemplateId = 311;
constexpr int kIdcList = 1029;
constexpr int kContextMenuId = 325;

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
