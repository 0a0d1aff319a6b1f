/*
 * Works out window rectangles by plain arithmetic, with no state and no window touched. The
 * opening place is the first spot beside the main window that fits, else a corner of the replay
 * area, and each result passes through the same clamping to the screen.
 */
#include "ui/base/floating_place.h"

#include <algorithm>

namespace wl::ui {
namespace {

// Between the window and the edge of the replay area it opens over.
constexpr int kInset = 8;

// In an 800 x 600 area at 0,0 a 200 x 100 window in the bottom right corner lands at 592,492.
QRect inCorner(const QSize& size, const QRect& area, Qt::Corner corner) {
    const bool right = corner == Qt::TopRightCorner || corner == Qt::BottomRightCorner;
    const bool bottom = corner == Qt::BottomLeftCorner || corner == Qt::BottomRightCorner;
    const int x = right ? area.left() + area.width() - kInset - size.width() : area.left() + kInset;
    const int y = bottom ? area.top() + area.height() - kInset - size.height() : area.top() + kInset;
    return {QPoint(x, y), size};
}

} // namespace

QRect keptOnScreen(const QRect& proposed, const QRect& screen) {
    QRect rect = proposed;
    int left = std::max(rect.left(), screen.left());
    int top = std::max(rect.top(), screen.top());
    // This second limit wins over the first. On a screen 1000 wide starting at 0, a 300 wide
    // window proposed at 900 moves to 700, while one 1200 wide ends at -200.
    left = std::min(left, screen.left() + screen.width() - rect.width());
    top = std::min(top, screen.top() + screen.height() - rect.height());
    rect.moveTopLeft(QPoint(left, top));
    return rect;
}

QRect openingPlace(const QSize& window, const QRect& screen, const QRect& mainWindow, const QRect& replayArea,
                   Qt::Corner corner) {
    if (!mainWindow.isValid()) {
        const QSize size = window.boundedTo(screen.size());
        return keptOnScreen(QRect(QPoint(screen.left() + (screen.width() - size.width()) / 2,
                                         screen.top() + (screen.height() - size.height()) / 2),
                                  size),
                            screen);
    }
    // QRect::right() is the last pixel inside, hence the + 1: a main window at 100 and 800 wide
    // ends at 899, and its neighbour starts at 900.
    const QRect beside[] = {
        QRect(QPoint(mainWindow.right() + 1, mainWindow.top()), window),
        QRect(QPoint(mainWindow.left() - window.width(), mainWindow.top()), window),
        QRect(QPoint(mainWindow.left(), mainWindow.bottom() + 1), window),
        QRect(QPoint(mainWindow.left(), mainWindow.top() - window.height()), window),
    };
    for (const QRect& candidate : beside) {
        const QRect kept = keptOnScreen(candidate, screen);
        // Clamping may push a candidate back over the main window. With a 1920 wide screen and a
        // main window covering 0 to 1599, a 400 wide window moves from 1600 to 1520 and is
        // refused.
        if (screen.contains(kept) && !kept.intersects(mainWindow))
            return kept;
    }
    // No room beside it: over the map, where no control of the main window is.
    const QRect area = (replayArea.isValid() ? replayArea : mainWindow).intersected(screen);
    // The lower bound of 1 keeps the size positive when the area is narrower than both insets or
    // lies off the screen.
    const QSize room(std::max(1, area.width() - 2 * kInset), std::max(1, area.height() - 2 * kInset));
    return keptOnScreen(inCorner(window.boundedTo(room), area, corner), screen);
}

} // namespace wl::ui
