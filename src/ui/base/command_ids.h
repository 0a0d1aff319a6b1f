#pragma once
// Every command id of the program's menus, ribbon and popups, with its established numeric value, so
// that tests and other windows address a command by one name. A command reachable from several places
// (the routes switch from the ribbon and the View popup, say) has one name. Menus that never meet may
// reuse a number: the slip preview and the list's centring share 32807, the list's article lengths
// share 32818..32822 with the capture commands, and each menu keeps its own.

namespace wl::ui::cmd {

// Main frame, ribbon and quick-access row (the resource names they are known by).
constexpr int ID_CHANGE_ICON = 32772; // the layer manager, also in the View popup
constexpr int ID_ROUTE_DSP = 32774;   // routes shown, also in the View popup
constexpr int ID_EDIT1 = 32775;
constexpr int ID_FILE_SET = 32776;
constexpr int ID_HELP_DSP = 32780;
constexpr int ID_LIST_DSP = 32781;
constexpr int ID_KAN_SET = 32782;
constexpr int ID_CHUUYA_SET = 32785; // day/night, also in the View popup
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
// The replay as a video file, in the capture menu.
constexpr int ID_VIDEO_SAVE = 32880;

// Commands of this program's own, numbered apart from the established ones.
constexpr int ID_GPS_IMPORT = 33010; // a container made from GPS tracks

constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_SAVE_AS = 57604;
constexpr int ID_FILE_PRINT_DIRECT = 57608;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;

// The replay view's "View" popup (besides the three shared above).
constexpr int kTrackMainLayer = 32801;
constexpr int kLabels = 32800;
constexpr int kTimeWindow = 32808;
constexpr int kTimeWindowHome = 32810;
constexpr int kRuler = 315;
constexpr int kRulerHome = 316;
constexpr int kNightColour = 32792;
constexpr int kLabelStyle = 32794;

// The replay view's "Slip" popup.
constexpr int kSlipProperties = 32802;
constexpr int kSlipEditText = 32803;
constexpr int kSlipDelete = 32804;
constexpr int kSlipExchange = 32805;
constexpr int kSlipPreview = 32807;

// The time window's and the ruler's popups (the ruler's distance styles are the list's 32843..32847).
constexpr int kTimeWindowHide = 32811;
constexpr int kRulerHide = 317;

// The layer manager's popup (its rename shares 32794 with the View popup's label style).
constexpr int kLayerSetMain = 32788;
constexpr int kLayerRename = 32794;
constexpr int kLayerShowHide = 32789;
constexpr int kLayerSelectAll = 32799;
constexpr int kLayerChangeIcon = 32771;
constexpr int kLayerSameIcon = 319;

// The time strip's popup.
constexpr int kEndActionChain = 311;
constexpr int kEndActionStop = 312;
constexpr int kEndActionReverse = 313;
constexpr int kResetRange = 314;
constexpr int kTimelineColour = 32790;
// Date styles 1 .. 8 are 32826 .. 32833, in the time strip's and the list's popups alike.
constexpr int kDateStyleFirst = 32826;

// The time-series list's popup.
constexpr int kExport = 32786;
constexpr int kEditArticle = 32795;
constexpr int kCentreOnNode = 32807;
constexpr int kColumnColour = 32861;
constexpr int kDistanceStyleFirst = 32843; // .. 32847, styles 1..5
constexpr int kSpeedStyleFirst = 32862;    // .. 32866, styles 1..5
constexpr int kArticleLengthFirst = 32818; // .. 32822, 10..50 bytes
// Durations: style 1 is 32848, styles 2..7 are 32850..32855 (32849 belongs to nothing here).
constexpr int kDurationStyle1 = 32848;
constexpr int kDurationStyle2 = 32850;

} // namespace wl::ui::cmd
