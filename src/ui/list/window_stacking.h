#pragma once
// Whether a window is covered by another, as the display server stacks the top-level windows. The
// list button shows a covered list window instead of hiding a window the user cannot see.
#include <QList>
#include <QRect>

class QWidget;

namespace wl::ui {

struct StackedWindow {
    QRect rect;         // outer rectangle on the screen, decorations included
    bool shown = false; // mapped and visible
};

// True when a shown window above index (stack runs bottom to top) overlaps the window at index.
bool coveredInStack(const QList<StackedWindow>& bottomToTop, int index);

// The stacking of the window's top-level frame asked of the X server. False where the platform does
// not tell (Wayland, offscreen): the window then counts as seen.
bool isWindowCovered(const QWidget* window);

} // namespace wl::ui
