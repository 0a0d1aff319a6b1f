#pragma once
// The main frame's command table: which commands exist, how each looks (menu text, ribbon picture,
// action or path field), when each is available and when it carries a check mark. Pure rules over a
// snapshot of the program state, so they are testable without windows.
#include "ui/base/ribbon_images.h"

#include <QString>
#include <optional>
#include <vector>

namespace wl::ui {

enum class Availability {
    Always,           // whenever a handler exists
    Never,            // display-only elements (the path fields) and commands without a handler
    WhileNotLoaded,   // the first file can be set only while nothing is loaded
    Loaded,           // a time-series file is loaded
    ListWindowExists, // the time-series list window has been created
    ListWindowAndLoaded,
};

enum class CheckMark { None, StampTime, ConfirmCapture };

// How the ribbon shows a command: as an action (button or menu item), or as a read-only path field.
enum class Element { Action, PathField };

struct CommandRule {
    int id;
    const char* symbol;
    Availability availability;
    CheckMark check;
    Element element;
    int menuTextId;                   // string id of the menu text; 0: the tooltip title names it
    std::optional<RibbonImage> image; // nothing: shown without a picture
};

// What the rules look at, taken when the interface becomes idle.
struct CommandContext {
    bool loaded = false;
    bool listWindowExists = false;
    bool stampTime = true;
    bool confirmCapture = true;
};

const std::vector<CommandRule>& commandTable();
// nullptr for an id the frame does not know.
const CommandRule* findCommand(int id);

// A command without a handler is never available, whatever its rule says.
bool commandAvailable(const CommandRule& rule, const CommandContext& context, bool hasHandler);
bool commandChecked(const CommandRule& rule, const CommandContext& context);

// The two halves of a command's prompt: the description before "\n" and the tooltip title after it.
QString promptDescription(int id);
QString promptTitle(int id);
// The tooltip of a command's element: the title in bold, on one line, over the description.
QString commandToolTip(int id);
// The text of a command's action: its menu text, else its tooltip title.
QString commandText(const CommandRule& rule);

} // namespace wl::ui
