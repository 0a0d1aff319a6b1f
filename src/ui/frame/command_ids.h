#pragma once
// Command identifiers of the main frame, with their established numeric values, so that tests and
// other windows can address a command by its id.

namespace wl::ui::cmd {

constexpr int ID_CHANGE_ICON = 32772;
constexpr int ID_ROUTE_DSP = 32774;
constexpr int ID_EDIT1 = 32775;
constexpr int ID_FILE_SET = 32776;
constexpr int ID_HELP_DSP = 32780;
constexpr int ID_LIST_DSP = 32781;
constexpr int ID_KAN_SET = 32782;
constexpr int ID_CHUUYA_SET = 32785;
constexpr int ID_EDIT2 = 32812;
constexpr int ID_EDIT3 = 32813;
constexpr int ID_NEXT_FILE = 32814;
constexpr int ID_BEFORE_FILE = 32815;
constexpr int ID_CAMERA_FOLDER = 32816;
constexpr int ID_SHUTTER = 32817;
constexpr int ID_CAMERA_ALL = 32819;
constexpr int ID_FOLDER_OPEN = 32821;
constexpr int ID_CAMERA_TIME = 32822;
constexpr int ID_CAMERA_MES = 32824;

constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_SAVE_AS = 57604;
constexpr int ID_FILE_PRINT_DIRECT = 57608;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;

} // namespace wl::ui::cmd
