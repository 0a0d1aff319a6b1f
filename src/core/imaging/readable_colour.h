#pragma once
// Text colours that stay readable on a fixed background whatever the desktop's palette: a dark
// palette's light text on a light cell colour cannot be read.
#include <QColor>

namespace wl {

// The contrast ratio of two colours (1 .. 21), from their relative luminance.
double contrastRatio(const QColor& a, const QColor& b);

// preferred when it reads well on background (a ratio of 4.5 or more), else black or white,
// whichever reads better.
QColor readableTextOn(const QColor& background, const QColor& preferred);

} // namespace wl
