#pragma once
// Small pictures for drawing tests.
#include <QColor>
#include <QImage>
#include <QPainter>

namespace wl::test {

// A picture whose four quadrants differ (red, green / blue, yellow or transparent), so that
// one-to-one placement can be checked.
inline QImage quadrants(int w, int h, bool withAlpha = false) {
    QImage image(w, h, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(0, 0, w / 2, h / 2, QColor(255, 0, 0));
    p.fillRect(w / 2, 0, w - w / 2, h / 2, QColor(0, 255, 0));
    p.fillRect(0, h / 2, w / 2, h - h / 2, QColor(0, 0, 255));
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, withAlpha ? QColor(0, 0, 0, 0) : QColor(255, 255, 0));
    return image;
}

} // namespace wl::test
