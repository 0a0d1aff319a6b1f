/*
 * Builds the table behind the style sub-menus, in which a group ties a settings key to its choices
 * of command, text and stored value. styleCommand() goes from a command to its group and value,
 * checkedCommand() from a stored value back to a command. Both rely on the values given when the
 * table is built.
 */
#include "ui/list/list_commands.h"

#include "settings/settings_store.h"
#include "text/string_table.h"
#include "ui/base/command_ids.h"

namespace wl::ui::listdlg {
namespace {

// Choices numbered 1.. whose commands and texts both run consecutively.
QList<StyleChoice> numbered(int firstCommand, int firstText, int count) {
    QList<StyleChoice> choices;
    for (int i = 0; i < count; ++i)
        choices.append({firstCommand + i, stringText(firstText + i), i + 1});
    return choices;
}

// Durations skip one number after style 1, in their commands and texts alike.
QList<StyleChoice> durationChoices() {
    QList<StyleChoice> choices = numbered(cmd::kDurationStyle1, strings::kDurationStyle1, 1);
    // The second run is numbered from 1 again, so its values 1 to 6 become 2 to 7 and follow style
    // 1 without a gap.
    for (const StyleChoice& later : numbered(cmd::kDurationStyle2, strings::kDurationStyle2, 6))
        choices.append({later.command, later.text, later.value + 1});
    return choices;
}

QList<StyleChoice> articleLengths() {
    QList<StyleChoice> choices = numbered(cmd::kArticleLengthFirst, strings::kArticleLengthFirst, 5);
    // The stored value is the length itself: choices 1 to 5 become 10 to 50.
    for (StyleChoice& choice : choices)
        choice.value *= 10;
    return choices;
}

QList<StyleGroup> makeGroups() {
    return {
        {stringText(strings::kListDateStyleMenu), &settings::kListDateFormat,
         numbered(cmd::kDateStyleFirst, strings::kDateStyleFirst, 8)},
        {stringText(strings::kListDistanceStyleMenu), &settings::kListDistanceFormat,
         numbered(cmd::kDistanceStyleFirst, strings::kDistanceStyleFirst, 5)},
        {stringText(strings::kListDurationStyleMenu), &settings::kListDurationFormat, durationChoices()},
        {stringText(strings::kListSpeedStyleMenu), &settings::kListSpeedFormat,
         numbered(cmd::kSpeedStyleFirst, strings::kDistanceStyleFirst, 5)},
        {stringText(strings::kListArticleLengthMenu), &settings::kListArticleLength, articleLengths()},
    };
}

} // namespace

const QList<StyleGroup>& styleGroups() {
    // Built at the first call and kept, so the group pointers in StyleCommand stay valid and the
    // menu texts stay as first loaded.
    static const QList<StyleGroup> groups = makeGroups();
    return groups;
}

std::optional<StyleCommand> styleCommand(int command) {
    for (const StyleGroup& group : styleGroups())
        for (const StyleChoice& choice : group.choices)
            if (choice.command == command)
                return StyleCommand{&group, choice};
    return std::nullopt;
}

int checkedCommand(const StyleGroup& group, int storedValue) {
    for (const StyleChoice& choice : group.choices)
        if (choice.value == storedValue)
            return choice.command;
    // A stored 25 for the article length matches no choice and gives the command for 10. The group
    // must not be empty.
    return group.choices.first().command;
}

} // namespace wl::ui::listdlg
