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

QSize openingSize(const QSize& preferred, const QRect& desktop) {
    if (!desktop.isValid())
        return preferred;
    const int width = std::max(kMinimumWidth, std::min(preferred.width(), desktop.width() / 2));
    const int height = std::max(kMinimumHeight, std::min(preferred.height(), desktop.height() * 2 / 5));
    return QSize(width, height);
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
    // No room: where it hides the least of the main window, in a corner of the desktop or against one
    // of its edges (centred over the main window it would hide the replay's middle). Where two places
    // hide as much, the upper one wins: the playback bar at the bottom is in use all the time.
    const int right = desktop.left() + desktop.width() - windowSize.width();
    const int bottom = desktop.top() + desktop.height() - windowSize.height();
    const QPoint places[] = {
        {right, desktop.top()},
        desktop.topLeft(),
        {right, bottom},
        {desktop.left(), bottom},
        {right, mainWindow.top()},
        {mainWindow.left(), bottom},
        {desktop.left(), mainWindow.top()},
        {mainWindow.left(), desktop.top()},
    };
    QPoint best;
    qint64 leastHidden = -1;
    for (const QPoint& place : places) {
        const QRect kept = keptInsideDesktop(QRect(place, windowSize), desktop);
        const QRect hidden = kept.intersected(mainWindow);
        const qint64 area = hidden.isEmpty() ? 0 : qint64(hidden.width()) * hidden.height();
        if (leastHidden < 0 || area < leastHidden) {
            leastHidden = area;
            best = kept.topLeft();
        }
    }
    return best;
}

} // namespace wl::ui::listdlg
