#pragma once
// Turning one icon picture to a heading: the picture rotation over the layer's icon pixels, white as
// background. White source pixels are never copied, so white stays background whatever the angle.
#include "imaging/image_rotation.h"

namespace wl {

// Turns picture (sourceX, 0, a, b) of icon by theta radians (negative turns clockwise on screen) into
// a new RGB32 image of turnedSize(a, b, theta), white where no source pixel lands.
inline QImage rotateIcon(const QImage& icon, int sourceX, int a, int b, double theta) {
    return rotateImage(icon, sourceX, a, b, theta, 0x00FFFFFF);
}

} // namespace wl
