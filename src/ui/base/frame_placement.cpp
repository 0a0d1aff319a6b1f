#include "ui/base/frame_placement.h"

#include <algorithm>

namespace wl::ui::frameplacement {
namespace {

// The inside size that fits the available area once the decorations are added.
QSize fitted(const QSize& wanted, const QSize& minimum, const QRect& available) {
    const QRect room = available.marginsRemoved(kDecorationAllowance);
    return QSize(std::max(minimum.width(), std::min(wanted.width(), room.width())),
                 std::max(minimum.height(), std::min(wanted.height(), room.height())));
}

} // namespace

QRect firstGeometry(const QSize& preferred, const QSize& minimum, const QRect& available) {
    const QSize size = fitted(preferred, minimum, available);
    const QSize outer = size.grownBy(kDecorationAllowance);
    const QPoint topLeft(available.left() + std::max(0, (available.width() - outer.width()) / 2),
                         available.top() + std::max(0, (available.height() - outer.height()) / 2));
    return QRect(topLeft, size);
}

std::optional<QRect> restoredGeometry(const QRect& stored, const QSize& minimum,
                                      const QList<QRect>& availableScreens) {
    if (stored.width() <= 0 || stored.height() <= 0)
        return std::nullopt;
    const QRect outer(stored.topLeft(), stored.size().grownBy(kDecorationAllowance));
    const QRect* best = nullptr;
    qint64 bestArea = 0;
    for (const QRect& screen : availableScreens) {
        const QRect shared = screen.intersected(outer);
        const qint64 area = qint64(shared.width()) * shared.height();
        if (area > bestArea) {
            best = &screen;
            bestArea = area;
        }
    }
    if (!best)
        return std::nullopt;
    // A size far smaller than this screen was kept on a screen scaled otherwise (or set by hand in
    // the settings): the window starts at its first size instead of tiny.
    if (stored.width() < std::max(minimum.width(), best->width() / kSmallestShare) ||
        stored.height() < std::max(minimum.height(), best->height() / kSmallestShare))
        return std::nullopt;
    const QSize size = fitted(stored.size(), minimum, *best);
    const QSize outerSize = size.grownBy(kDecorationAllowance);
    const int left = std::clamp(stored.left(), best->left(),
                                std::max(best->left(), best->right() + 1 - outerSize.width()));
    const int top =
        std::clamp(stored.top(), best->top(), std::max(best->top(), best->bottom() + 1 - outerSize.height()));
    return QRect(QPoint(left, top), size);
}

} // namespace wl::ui::frameplacement
