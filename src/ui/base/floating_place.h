#pragma once
// Where a floating window of the main window (the list, the time display) stands: kept on the screen,
// and, when it has no place of its own yet, where it covers none of the main window's controls.
// Rectangles are outer window rectangles in screen pixels.
#include <QRect>
#include <QSize>
#include <Qt>

namespace wl::ui {

// The rectangle moved (never resized) so that its left and top are not before the screen's and, after
// that, its right and bottom do not pass the screen's. A window larger than the screen keeps its right
// or bottom edge on the screen's.
QRect keptOnScreen(const QRect& proposed, const QRect& screen);

// The first opening of a window of the given size: beside the main window where the screen has room
// (right, left, below, above, aligned with the main window's near corner); else over the replay area
// (the map), in its given corner a few pixels in, made no larger than the area; centred on the screen
// without a main window. Always on the screen.
QRect openingPlace(const QSize& window, const QRect& screen, const QRect& mainWindow, const QRect& replayArea,
                   Qt::Corner corner);

} // namespace wl::ui
