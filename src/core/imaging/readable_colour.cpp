/*
 * Weighs two colours by relative luminance and replaces a text colour that stands out too little
 * from its background.
 */
#include "imaging/readable_colour.h"

#include <algorithm>
#include <cmath>

namespace wl {
namespace {

constexpr double kReadableRatio = 4.5;

double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.red()) + 0.7152 * linear(rgb.green()) + 0.0722 * linear(rgb.blue());
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // The 0.05 keeps the divisor above zero: white against black is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableTextOn(const QColor& background, const QColor& preferred) {
    if (contrastRatio(background, preferred) >= kReadableRatio)
        return preferred;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // On grey 128 black reaches about 5.3 and white about 3.9, so black is taken; a tie also gives
    // black.
    return contrastRatio(background, black) >= contrastRatio(background, white) ? black : white;
}

} // namespace wl
