#pragma once
// Every per-user setting: section, key, type and the default a read returns when it is absent.
// Other code names settings only through these constants.
#include <array>
#include <string_view>

namespace wl::settings {

enum class ValueType { Int, Text };

struct Key {
    const char* section;
    const char* key;
    ValueType type;
    int intDefault;          // for ValueType::Int
    const char* textDefault; // for ValueType::Text
};

constexpr Key intKey(const char* section, const char* key, int def) {
    return {section, key, ValueType::Int, def, ""};
}
constexpr Key textKey(const char* section, const char* key, const char* def) {
    return {section, key, ValueType::Text, 0, def};
}

// Start-up and display switches.
inline constexpr Key kFirstOpen = intKey("KanSet", "FirstOpen", 0);
inline constexpr Key kDemoDsp = intKey("KanSet", "DemoDsp", 1);
inline constexpr Key kGuideDsp = intKey("KanSet", "GuideDsp", 1);
inline constexpr Key kFixedSlipDsp = intKey("KanSet", "FixedSlipDsp", 1);
inline constexpr Key kNodeSlipDsp = intKey("KanSet", "NodeSlipDsp", 1);
inline constexpr Key kPicZoom = intKey("KanSet", "PicZoom", 1);
// The environment dialog shows these two unticked when they were never written.
inline constexpr int kDemoDspDialogDefault = 0;
inline constexpr int kPicZoomDialogDefault = 0;

inline constexpr Key kCameraFolder = textKey("Settei", "CameraFolder", "");
// The ffmpeg program that encodes videos: a name found on PATH, or a path.
inline constexpr Key kVideoEncoder = textKey("Video", "Encoder", "ffmpeg");
// The H.264 preset last chosen for an MP4 in the window (the video's kDefaultVideoPreset until then).
inline constexpr Key kVideoPreset = textKey("Video", "Preset", "veryfast");
inline constexpr Key kLastFilePath = textKey("Last", "FilePath", "");
inline constexpr Key kColColor = textKey("Last", "ColColor", "16765650");

// Display styles of the time-series list.
inline constexpr Key kListDateFormat = intKey("ColumnDsp", "DateFormat", 1);
inline constexpr Key kListDistanceFormat = intKey("ColumnDsp", "KyoriFormat", 1);
inline constexpr Key kListDurationFormat = intKey("ColumnDsp", "TimeFormat", 1);
inline constexpr Key kListSpeedFormat = intKey("ColumnDsp", "JisokuFormat", 1);
inline constexpr Key kListArticleLength = intKey("ColumnDsp", "KijiLen", 10);

// Window positions and the styles of the bar and the ruler.
// The main window's outer rectangle when the program last ended; width 0: never stored.
inline constexpr Key kMainFrameX = intKey("MainFrame", "PX", 0);
inline constexpr Key kMainFrameY = intKey("MainFrame", "PY", 0);
inline constexpr Key kMainFrameWidth = intKey("MainFrame", "SX", 0);
inline constexpr Key kMainFrameHeight = intKey("MainFrame", "SY", 0);
inline constexpr Key kListDlgX = intKey("ListDlg", "PX", 0);
inline constexpr Key kListDlgY = intKey("ListDlg", "PY", 0);
inline constexpr Key kUnderBarDateFormat = intKey("UnderBar", "DateFormat", 1);
inline constexpr Key kRulerDistanceFormat = intKey("RulerDlg", "KyoriFormat", 1);
inline constexpr Key kRulerX = intKey("CRulerDlg", "PX", 20);
inline constexpr Key kRulerY = intKey("CRulerDlg", "PY", 20);
inline constexpr Key kRulerWidth = intKey("CRulerDlg", "SX", 150);
inline constexpr Key kRulerHeight = intKey("CRulerDlg", "SY", 50);
inline constexpr Key kTimeDlgX = intKey("CTimeDlg", "PX", 20);
inline constexpr Key kTimeDlgY = intKey("CTimeDlg", "PY", 20);
// The layer manager's place and size (0: never stored).
inline constexpr Key kLayerDlgX = intKey("LayerDlg", "PX", 0);
inline constexpr Key kLayerDlgY = intKey("LayerDlg", "PY", 0);
inline constexpr Key kLayerDlgWidth = intKey("LayerDlg", "SX", 0);
inline constexpr Key kLayerDlgHeight = intKey("LayerDlg", "SY", 0);

// Recently used replay documents, most recent first: keys "File1" to "File7".
inline constexpr const char* kRecentFileSection = "Recent File List";
inline constexpr int kRecentFileCount = 7;

inline constexpr std::array kAllKeys = {
    kFirstOpen,
    kDemoDsp,
    kGuideDsp,
    kFixedSlipDsp,
    kNodeSlipDsp,
    kPicZoom,
    kCameraFolder,
    kVideoEncoder,
    kVideoPreset,
    kLastFilePath,
    kColColor,
    kListDateFormat,
    kListDistanceFormat,
    kListDurationFormat,
    kListSpeedFormat,
    kListArticleLength,
    kMainFrameX,
    kMainFrameY,
    kMainFrameWidth,
    kMainFrameHeight,
    kListDlgX,
    kListDlgY,
    kUnderBarDateFormat,
    kRulerDistanceFormat,
    kRulerX,
    kRulerY,
    kRulerWidth,
    kRulerHeight,
    kTimeDlgX,
    kTimeDlgY,
    kLayerDlgX,
    kLayerDlgY,
    kLayerDlgWidth,
    kLayerDlgHeight,
};

} // namespace wl::settings
