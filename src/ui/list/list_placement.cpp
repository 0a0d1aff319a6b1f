#include "ui/list/list_placement.h"

#include <algorithm>

namespace wl::ui::listdlg {

QRect keptInsideDesktop(const QRect& proposed, const QRect& desktop) {
    QRect rect = proposed;
    int left = std::max(rect.left(), desktop.left());
    int top = std::max(rect.top(), desktop.top());
    left = std::min(left, desktop.left() + desktop.width() - rect.width());
    top = std::min(top, desktop.top() + desktop.height() - rect.height());
    rect.moveTopLeft(QPoint(left, top));
    return rect;
}

QPoint openingPosition(const QPoint& stored, const QSize& windowSize, const QRect& desktop,
                       const QRect& mainWindow) {
    if (stored.x() != 0 || stored.y() != 0)
        return keptInsideDesktop(QRect(stored, windowSize), desktop).topLeft();
    if (!mainWindow.isValid())
        return QPoint(desktop.left() + (desktop.width() - windowSize.width()) / 2,
                      desktop.top() + (desktop.height() - windowSize.height()) / 2);
    // Beside the main window where the desktop has room, so that neither hides the other: right,
    // left, below, above, each aligned with the main window's near corner and kept on the desktop.
    const QRect candidates[] = {
        QRect(QPoint(mainWindow.right() + 1, mainWindow.top()), windowSize),
        QRect(QPoint(mainWindow.left() - windowSize.width(), mainWindow.top()), windowSize),
        QRect(QPoint(mainWindow.left(), mainWindow.bottom() + 1), windowSize),
        QRect(QPoint(mainWindow.left(), mainWindow.top() - windowSize.height()), windowSize),
    };
    for (const QRect& candidate : candidates) {
        const QRect kept = keptInsideDesktop(candidate, desktop);
        if (desktop.contains(kept) && !kept.intersects(mainWindow))
            return kept.topLeft();
    }
    // No room: centred over the main window.
    return QPoint(mainWindow.left() + (mainWindow.width() - windowSize.width()) / 2,
                  mainWindow.top() + (mainWindow.height() - windowSize.height()) / 2);
}

} // namespace wl::ui::listdlg
