#pragma once
// The opening size of the time-series list window (where it opens: ui/base/floating_place.h).
#include <QRect>
#include <QSize>

namespace wl::ui::listdlg {

constexpr int kMinimumWidth = 400;
constexpr int kMinimumHeight = 300;

// The opening size: the preferred size, made no larger than half the desktop's width and two fifths
// of its height (on a small or highly scaled screen the list would otherwise hide the replay), and
// never smaller than the minimum.
QSize openingSize(const QSize& preferred, const QRect& desktop);

} // namespace wl::ui::listdlg
