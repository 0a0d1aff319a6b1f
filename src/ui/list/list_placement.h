#pragma once
// Where the time-series list window stands: its opening position and the rule that keeps it on the
// desktop while it is moved. Rectangles are outer window rectangles in screen pixels.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace wl::ui::listdlg {

constexpr int kMinimumWidth = 400;
constexpr int kMinimumHeight = 300;

// The rectangle moved (never resized) so that its left and top are not before the desktop's and,
// after that, its right and bottom do not pass the desktop's. A window larger than the desktop keeps
// its right or bottom edge on the desktop's.
QRect keptInsideDesktop(const QRect& proposed, const QRect& desktop);

// The opening size: the preferred size, made no larger than half the desktop's width and two fifths
// of its height (on a small or highly scaled screen the list would otherwise hide the replay), and
// never smaller than the minimum.
QSize openingSize(const QSize& preferred, const QRect& desktop);

// The opening position: stored (0, 0) means never placed, and the window stands beside the main
// window where the desktop has room, else in the corner or against the edge of the desktop where it
// hides the least of the main window (centred on the desktop when there is no main window); any
// other stored position is kept inside the desktop.
QPoint openingPosition(const QPoint& stored, const QSize& windowSize, const QRect& desktop,
                       const QRect& mainWindow);

} // namespace wl::ui::listdlg
