/*
 * Rotates one frame of an image about its centre into a new image sized to hold it. turnedSize
 * gives the output size; rotateImage then walks the output pixels and looks up a source pixel for
 * each, so the rotation leaves no holes. Output pixels that map outside the frame keep the fill
 * colour.
 */
#include "imaging/image_rotation.h"

#include <cmath>
#include <cstdint>

namespace wl {

QSize turnedSize(int a, int b, double theta) {
    const double co = std::cos(theta);
    const double sn = std::sin(theta);
    // A 40 x 20 frame turned by pi/2 gives 20 x 40.
    const int w = static_cast<int>(std::fabs(a * co) + std::fabs(b * sn) + 0.5);
    const int h = static_cast<int>(std::fabs(a * sn) + std::fabs(b * co) + 0.5);
    return {w, h};
}

QImage rotateImage(const QImage& sourceIn, int sourceX, int a, int b, double theta, QRgb fill) {
    const QRgb background = fill & 0x00FFFFFF;
    const QSize size = turnedSize(a, b, theta);
    const int w = size.width();
    const int h = size.height();
    QImage out(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    out.fill(0xFF000000 | background);
    if (w <= 0 || h <= 0 || a <= 0 || b <= 0)
        return out.copy(0, 0, w, h);

    const QImage source =
        (sourceIn.format() == QImage::Format_RGB32 || sourceIn.format() == QImage::Format_ARGB32)
            ? sourceIn
            : sourceIn.convertToFormat(QImage::Format_ARGB32);
    const int sourceW = source.width();
    const int sourceH = source.height();

    const double co = std::cos(theta);
    const double sn = std::sin(theta);
    // Fixed point with 10 fraction bits: 0.5 becomes 512.
    const int32_t kc = static_cast<int32_t>(co * 1024);
    const int32_t ks = static_cast<int32_t>(sn * 1024);
    const int halfW = w / 2;
    const int halfH = h / 2;
    const int halfA = a / 2;
    const int halfB = b / 2;

    for (int i = 0; i < h; ++i) {
        const int32_t dy = i - halfH;
        // Source position of the row's first pixel relative to the frame's centre; each further
        // column only adds kc and ks.
        int32_t u = -kc * halfW - ks * dy;
        int32_t v = -ks * halfW + kc * dy;
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(i));
        for (int j = 0; j < w; ++j, u += kc, v += ks) {
            // The shift rounds down, where a division would round toward zero: -512 gives -1 and
            // 512 gives 0, so the two sides of the centre stay apart.
            const int sx = (u >> 10) + halfA;
            const int sy = (v >> 10) + halfB;
            // Checked against the frame before sourceX is added, so neighbouring frames in the
            // same image cannot show at the edges.
            if (sx < 0 || sx >= a || sy < 0 || sy >= b)
                continue;
            const int px = sourceX + sx;
            if (px < 0 || px >= sourceW || sy >= sourceH)
                continue;
            const QRgb colour = reinterpret_cast<const QRgb*>(source.constScanLine(sy))[px] & 0x00FFFFFF;
            if (colour != background)
                row[j] = 0xFF000000 | colour;
        }
    }
    return out.width() == w && out.height() == h ? out : out.copy(0, 0, w, h);
}

} // namespace wl
