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
    if (stored.x() == 0 && stored.y() == 0) {
        const QRect over = mainWindow.isValid() ? mainWindow : desktop;
        return QPoint(over.left() + (over.width() - windowSize.width()) / 2,
                      over.top() + (over.height() - windowSize.height()) / 2);
    }
    return keptInsideDesktop(QRect(stored, windowSize), desktop).topLeft();
}

} // namespace wl::ui::listdlg
