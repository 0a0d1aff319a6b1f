/*
 * Limits the size by the desktop first and applies the minimum last: 720 by 360 on a 700 by 600
 * desktop gives 400 by 300.
 */
#include "ui/list/list_placement.h"

#include <algorithm>

namespace wl::ui::listdlg {

QSize openingSize(const QSize& preferred, const QRect& desktop) {
    if (!desktop.isValid())
        return preferred;
    const int width = std::max(kMinimumWidth, std::min(preferred.width(), desktop.width() / 2));
    const int height = std::max(kMinimumHeight, std::min(preferred.height(), desktop.height() * 2 / 5));
    return QSize(width, height);
}

} // namespace wl::ui::listdlg
