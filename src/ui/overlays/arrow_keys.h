#pragma once
// The floating windows move with the arrow keys while they have the focus: one pixel a press, ten
// with Shift.
#include <QPoint>

class QKeyEvent;

namespace wl::ui {

// How far an arrow key moves a window; (0, 0) for any other key.
QPoint arrowKeyStep(const QKeyEvent& event);

} // namespace wl::ui
