/*
 * Describes the main frame's commands as rows of one constant table and derives their state and
 * texts from it. A caller finds a row by id, then passes it with a snapshot of the program state
 * to learn whether the command is available or checked; these answers depend on the arguments
 * alone. Texts come from the string table, where the command's own id also names its prompt, a
 * description and a title parted by a newline.
 */
#include "ui/frame/command_table.h"

#include "text/string_table.h"
#include "ui/base/command_ids.h"

namespace wl::ui {

// The table is built at the first call and kept until the program ends, so references to it and
// the pointers from findCommand() stay valid.
const std::vector<CommandRule>& commandTable() {
    using A = Availability;
    using C = CheckMark;
    using E = Element;
    using I = RibbonImage;
    namespace s = strings;
    // Rows are filled by position, in the order of the fields of CommandRule, so a field added in
    // the middle there means changing each row here.
    static const std::vector<CommandRule> table = {
        {cmd::ID_FILE_SET, "ID_FILE_SET", A::WhileNotLoaded, C::None, E::Action, 0, I::Folder},
        {cmd::ID_EDIT1, "ID_EDIT1", A::Never, C::None, E::PathField, 0, std::nullopt},
        {cmd::ID_BEFORE_FILE, "ID_BEFORE_FILE", A::Always, C::None, E::Action, 0, I::Folder},
        {cmd::ID_EDIT2, "ID_EDIT2", A::Never, C::None, E::PathField, 0, std::nullopt},
        {cmd::ID_NEXT_FILE, "ID_NEXT_FILE", A::Always, C::None, E::Action, 0, I::Folder},
        {cmd::ID_EDIT3, "ID_EDIT3", A::Never, C::None, E::PathField, 0, std::nullopt},
        {cmd::ID_LIST_DSP, "ID_LIST_DSP", A::ListWindowAndLoaded, C::None, E::Action, 0, I::Grid},
        {cmd::ID_ROUTE_DSP, "ID_ROUTE_DSP", A::Loaded, C::None, E::Action, 0, I::Curve},
        {cmd::ID_CHUUYA_SET, "ID_CHUUYA_SET", A::ListWindowExists, C::None, E::Action, 0, I::SunMoon},
        {cmd::ID_CHANGE_ICON, "ID_CHANGE_ICON", A::Loaded, C::None, E::Action, 0, I::Pushpin},
        {cmd::ID_HELP_DSP, "ID_HELP_DSP", A::Always, C::None, E::Action, 0, I::Question},
        {cmd::ID_KAN_SET, "ID_KAN_SET", A::Always, C::None, E::Action, s::kMenuSettings, I::Settings},
        {cmd::ID_SHUTTER, "ID_SHUTTER", A::Loaded, C::None, E::Action, 0, I::Camera},
        {cmd::ID_CAMERA_ALL, "ID_CAMERA_ALL", A::Loaded, C::None, E::Action, s::kMenuCaptureAll,
         I::CameraAll},
        {cmd::ID_CAMERA_FOLDER, "ID_CAMERA_FOLDER", A::Always, C::None, E::Action, s::kMenuCaptureFolder,
         I::Folder},
        {cmd::ID_FOLDER_OPEN, "ID_FOLDER_OPEN", A::Always, C::None, E::Action, s::kMenuCaptureFolderOpen,
         I::OpenDocument},
        {cmd::ID_VIDEO_SAVE, "ID_VIDEO_SAVE", A::Loaded, C::None, E::Action, s::kMenuSaveVideo, std::nullopt},
        {cmd::ID_CAMERA_TIME, "ID_CAMERA_TIME", A::Always, C::StampTime, E::Action, s::kMenuStampTime,
         std::nullopt},
        {cmd::ID_CAMERA_MES, "ID_CAMERA_MES", A::Always, C::ConfirmCapture, E::Action, s::kMenuConfirmCapture,
         std::nullopt},
        {cmd::ID_FILE_NEW, "ID_FILE_NEW", A::Always, C::None, E::Action, s::kMenuFileNew, I::NewDocument},
        {cmd::ID_FILE_OPEN, "ID_FILE_OPEN", A::Always, C::None, E::Action, s::kMenuFileOpen, I::OpenDocument},
        {cmd::ID_FILE_SAVE, "ID_FILE_SAVE", A::Always, C::None, E::Action, s::kMenuFileSave, I::SaveDocument},
        {cmd::ID_FILE_SAVE_AS, "ID_FILE_SAVE_AS", A::Always, C::None, E::Action, s::kMenuFileSaveAs,
         I::SaveDocument},
        {cmd::ID_GPS_IMPORT, "ID_GPS_IMPORT", A::Always, C::None, E::Action, s::kGpsMenu, I::OpenDocument},
        {cmd::ID_FILE_PRINT_DIRECT, "ID_FILE_PRINT_DIRECT", A::Loaded, C::None, E::Action, 0, I::Print},
        {cmd::ID_APP_ABOUT, "ID_APP_ABOUT", A::Always, C::None, E::Action, s::kMenuAbout, I::About},
        {cmd::ID_APP_EXIT, "ID_APP_EXIT", A::Always, C::None, E::Action, s::kMenuExit, I::Exit},
    };
    return table;
}

// Searches from the top, so if two rows had the same id, the first would win.
const CommandRule* findCommand(int id) {
    for (const CommandRule& rule : commandTable()) {
        if (rule.id == id)
            return &rule;
    }
    return nullptr;
}

// For one snapshot, ID_FILE_SET and ID_SHUTTER are not available together: the first needs loaded
// to be false, the second true. ID_LIST_DSP needs two things, so with the list window created but
// nothing loaded it stays unavailable.
bool commandAvailable(const CommandRule& rule, const CommandContext& context, bool hasHandler) {
    if (!hasHandler)
        return false;
    switch (rule.availability) {
    case Availability::Always:
        return true;
    case Availability::Never:
        return false;
    case Availability::WhileNotLoaded:
        return !context.loaded;
    case Availability::Loaded:
        return context.loaded;
    case Availability::ListWindowExists:
        return context.listWindowExists;
    case Availability::ListWindowAndLoaded:
        return context.listWindowExists && context.loaded;
    }
    // Reached only with a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new enumerator lacks its case.
    return false;
}

// The mark does not depend on availability: a command without a handler can still count as
// checked.
bool commandChecked(const CommandRule& rule, const CommandContext& context) {
    switch (rule.check) {
    case CheckMark::StampTime:
        return context.stampTime;
    case CheckMark::ConfirmCapture:
        return context.confirmCapture;
    case CheckMark::None:
        return false;
    }
    return false;
}

QString promptDescription(int id) {
    // A prompt without a newline is all description and comes back whole.
    return stringText(id).section(QLatin1Char('\n'), 0, 0);
}

QString promptTitle(int id) {
    const QString prompt = stringText(id);
    const int cut = prompt.indexOf(QLatin1Char('\n'));
    // For "Open a file\nOpen" the cut is at 11 and the title starts at 12, giving "Open". Without
    // a newline the title is empty.
    return cut < 0 ? QString() : prompt.mid(cut + 1);
}

// Both halves are escaped because the tooltip is rich text, where a "<" or "&" in a prompt would
// be read as markup. Passing them in one arg() call fills both places at once, so a "%2" inside
// the title is not replaced by the description.
QString commandToolTip(int id) {
    // The tooltip label wraps rich text at a width of its own choosing, and Japanese breaks between any
    // two characters: the title line does not wrap, so the tooltip is at least as wide as the title.
    return QStringLiteral("<div style=\"white-space:pre\"><b>%1</b></div>%2")
        .arg(promptTitle(id).toHtmlEscaped(), promptDescription(id).toHtmlEscaped());
}

// ID_APP_EXIT has a menu text of its own, while ID_SHUTTER has 0 and takes its prompt's title. A
// row with 0 therefore needs a prompt with a newline, or its text is empty.
QString commandText(const CommandRule& rule) {
    return rule.menuTextId != 0 ? stringText(rule.menuTextId) : promptTitle(rule.id);
}

} // namespace wl::ui
