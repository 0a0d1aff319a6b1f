#pragma once
// Control and command identifiers of the playback bar, with their established numeric values; the
// controls carry them as object names ("control1025") so that tests and automation address them.

namespace wl::ui::bar {

constexpr int kReproductionTime = 1000;
constexpr int kZoomUp = 1007;
constexpr int kZoomText = 1008;
constexpr int kFitToWindow = 1009;
constexpr int kZoomDown = 1010;
constexpr int kZoomSlider = 1011;
constexpr int kInformation = 1012;
constexpr int kFirstDate = 1013;
constexpr int kMiddleDate = 1014;
constexpr int kLastDate = 1015;
constexpr int kFrameCounter = 1016;
constexpr int kCentreLine = 1017;
constexpr int kDirection = 1024;
constexpr int kPlayPause = 1025;
constexpr int kStrip = 1026;
constexpr int kSeparator = 1027;
constexpr int kSpeedFirst = 5201; // .. 5205: speed divisors 1, 2, 4, 8, 16

} // namespace wl::ui::bar
