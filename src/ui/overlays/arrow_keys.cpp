/*
 * Turns a key press into a pixel offset with y growing downwards, so Shift+Up gives (0, -10) and
 * other keys a null point.
 */
#include "ui/overlays/arrow_keys.h"

#include <QKeyEvent>

namespace wl::ui {

QPoint arrowKeyStep(const QKeyEvent& event) {
    const int step = event.modifiers() & Qt::ShiftModifier ? 10 : 1;
    switch (event.key()) {
    case Qt::Key_Left:
        return {-step, 0};
    case Qt::Key_Right:
        return {step, 0};
    case Qt::Key_Up:
        return {0, -step};
    case Qt::Key_Down:
        return {0, step};
    default:
        return {};
    }
}

} // namespace wl::ui
