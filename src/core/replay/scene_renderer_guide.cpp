/*
 * Paints four small pictures into new QImages with QPainter or direct pixel writes, so no image
 * file has to be loaded. The functions share no state and each returns its result by value. The
 * two larger pictures are in premultiplied ARGB, while the zoom mark and the checker are opaque
 * RGB32.
 */
#include "replay/scene_renderer_guide.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace wl {

QImage guideArrowPicture() {
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is filled before anything is painted on it.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(16, 1);
    arrow.lineTo(30, 16);
    arrow.lineTo(21, 16);
    arrow.lineTo(21, 31);
    arrow.lineTo(11, 31);
    arrow.lineTo(11, 16);
    arrow.lineTo(2, 16);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(150, 110, 0), 1.5));
    p.setBrush(QColor(255, 220, 0));
    p.drawPath(arrow);
    return image;
}

QImage guideFileSetPicture() {
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(255, 230, 0));
    QPainter p(&image);
    p.setPen(QColor(150, 110, 0));
    // A one-pixel pen covers one more column and row than the given size, so 31 reaches the last
    // pixel of 32.
    p.drawRect(0, 0, 31, 31);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(220, 0, 0));
    p.drawText(QRect(0, 2, 32, 14), Qt::AlignCenter, QStringLiteral("File"));
    p.drawText(QRect(0, 16, 32, 14), Qt::AlignCenter, QStringLiteral("Set"));
    return image;
}

QImage zoomMarkPicture() {
    QImage image(11, 11, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QColor(0, 0, 128));
    p.drawRect(0, 0, 10, 10);
    // The upright bar fills column 5, rows 2 to 8, centred in the 11 pixels.
    p.fillRect(5, 2, 1, 7, QColor(0, 0, 128));
    p.fillRect(2, 5, 7, 1, QColor(0, 0, 128));
    return image;
}

QImage checkerPattern(bool current) {
    QImage image(2, 2, QImage::Format_RGB32);
    const QRgb ink = current ? qRgb(0, 0, 128) : qRgb(255, 0, 255);
    image.setPixel(0, 0, ink);
    image.setPixel(1, 1, ink);
    image.setPixel(1, 0, qRgb(255, 255, 255));
    image.setPixel(0, 1, qRgb(255, 255, 255));
    return image;
}

} // namespace wl
