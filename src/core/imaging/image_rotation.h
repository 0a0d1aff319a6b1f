#pragma once
// Turning a picture by an angle: nearest-neighbour rotation in 10-bit fixed point. The icon editor's
// rotation test turns with the icon's transparent colour as fill; the view turns icons over white.
#include <QImage>
#include <QSize>

namespace wl {

// Size of a picture a x b turned by theta radians: trunc(|a cos| + |b sin| + 0.5) by
// trunc(|a sin| + |b cos| + 0.5).
QSize turnedSize(int a, int b, double theta);

// Turns picture (sourceX, 0, a, b) of source (any 32-bit format; only the colour is read) by theta
// radians (negative turns clockwise on screen: -pi/2 puts the top on the right) into a new RGB32
// image of turnedSize(a, b, theta), filled with fill where no source pixel lands. Source pixels of the
// fill colour are never copied, so the fill stays background whatever the angle; pixels outside the
// source image count as fill.
QImage rotateImage(const QImage& source, int sourceX, int a, int b, double theta, QRgb fill);

} // namespace wl
