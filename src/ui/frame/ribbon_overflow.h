#pragma once
// How much of the ribbon's command row fits: the groups are shown left to right while they fit, and
// what does not fit goes behind the overflow button ("»") that then follows the last shown group.
#include <QList>

namespace wl::ui {

// groupWidths: the natural widths of the groups, left to right; spacing: the gap between neighbours
// (and before the overflow button); available: the width the row may take. Returns how many groups
// are shown: all when they fit without the overflow button, else as many as fit with it after them.
int fittingGroupCount(const QList<int>& groupWidths, int spacing, int available, int overflowWidth);

} // namespace wl::ui
