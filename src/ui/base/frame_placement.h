#pragma once
// Where the main window stands at start-up: a first size that fits the screen, and the size and place
// of the last run restored only when they can be seen. Rectangles are in screen pixels: positions
// are the outer window's, sizes the inside's.
#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <optional>

namespace wl::ui::frameplacement {

// Room kept for the window manager's title bar and borders, which are not known before the window
// is shown.
inline constexpr QMargins kDecorationAllowance(8, 32, 8, 8);

// The preferred size, shrunk where the available area less the decorations is smaller, never below
// minimum; centred on the available area.
QRect firstGeometry(const QSize& preferred, const QSize& minimum, const QRect& available);

// A restored window is at least this share (1/n) of its screen's width and height.
inline constexpr int kSmallestShare = 4;

// The stored rectangle on the screen that shows most of it: shrunk to that screen's available area
// (never below minimum) and moved inside it. Nothing when it was never stored (empty), lies on no
// screen now (for example after the screen it was on was removed), or is smaller than minimum or than
// a quarter of that screen's available width or height.
std::optional<QRect> restoredGeometry(const QRect& stored, const QSize& minimum,
                                      const QList<QRect>& availableScreens);

} // namespace wl::ui::frameplacement
