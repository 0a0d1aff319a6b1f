#pragma once
// Turning one icon picture to a heading: nearest-neighbour rotation in 10-bit fixed point over the
// layer's icon pixels, white as background. White source pixels are never copied, so white stays
// background whatever the angle.
#include <QImage>
#include <QSize>

namespace wl {

// Size of a picture a x b turned by theta radians: trunc(|a cos| + |b sin| + 0.5) by
// trunc(|a sin| + |b cos| + 0.5).
QSize turnedSize(int a, int b, double theta);

// Turns picture (sourceX, 0, a, b) of icon (any 32-bit format; only the colour is read) by theta
// radians (negative turns clockwise on screen) into a new RGB32 image of turnedSize(a, b, theta),
// filled white where no source pixel lands. Source pixels outside the icon image count as white.
QImage rotateIcon(const QImage& icon, int sourceX, int a, int b, double theta);

} // namespace wl
