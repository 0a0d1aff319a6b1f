/*
 * Counts the leading groups that fit a given width.
 */
#include "ui/frame/ribbon_overflow.h"

namespace wl::ui {

int fittingGroupCount(const QList<int>& groupWidths, int spacing, int available, int overflowWidth) {
    int total = 0;
    for (int i = 0; i < groupWidths.size(); ++i)
        total += (i > 0 ? spacing : 0) + groupWidths[i];
    if (total <= available)
        return int(groupWidths.size());
    // Widths 100, 100, 100, spacing 10, available 250, overflow 20: used grows 20, 130, 240; 350
    // exceeds 250, giving 2.
    int used = overflowWidth;
    int count = 0;
    for (int width : groupWidths) {
        if (used + width + spacing > available)
            break;
        used += width + spacing;
        ++count;
    }
    return count;
}

} // namespace wl::ui
