#include "icon_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

namespace sample {
namespace {

// Pure white is the transparent colour of every icon: white parts of a drawing use off-white.
const QColor kOffWhite(246, 246, 240);
const QColor kOutline(40, 40, 48);

// A hull seen from above, bow up, between y = top and y = bottom, at most halfWidth wide.
QPainterPath hull(double top, double bottom, double halfWidth) {
    QPainterPath path;
    const double cx = kIconFrameSize / 2.0;
    path.moveTo(cx, top);
    path.cubicTo(cx + halfWidth * 0.9, top + (bottom - top) * 0.2, cx + halfWidth,
                 top + (bottom - top) * 0.45, cx + halfWidth, top + (bottom - top) * 0.7);
    path.lineTo(cx + halfWidth * 0.85, bottom);
    path.lineTo(cx - halfWidth * 0.85, bottom);
    path.lineTo(cx - halfWidth, top + (bottom - top) * 0.7);
    path.cubicTo(cx - halfWidth, top + (bottom - top) * 0.45, cx - halfWidth * 0.9,
                 top + (bottom - top) * 0.2, cx, top);
    path.closeSubpath();
    return path;
}

void ferry(QPainter& p) {
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(QColor(30, 80, 160));
    p.drawPath(hull(3, 61, 15));
    p.setBrush(kOffWhite);
    p.drawPath(hull(9, 57, 11));
    p.setBrush(QColor(200, 220, 240));
    p.drawRoundedRect(QRectF(24, 22, 16, 26), 3, 3);
    p.setBrush(QColor(210, 40, 40));
    p.drawEllipse(QPointF(32, 42), 4, 4);
    p.setPen(QPen(QColor(30, 80, 160), 2));
    for (int y = 26; y <= 36; y += 5)
        p.drawLine(QPointF(26, y), QPointF(38, y));
}

void patrol(QPainter& p) {
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(kOffWhite);
    p.drawPath(hull(4, 60, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 70, 170));
    QPolygonF stripe;
    stripe << QPointF(20, 30) << QPointF(44, 20) << QPointF(44, 27) << QPointF(20, 37);
    p.drawPolygon(stripe);
    p.setPen(QPen(kOutline, 1.2));
    p.setBrush(QColor(180, 190, 200));
    p.drawRect(QRectF(26, 36, 12, 14));
    p.setBrush(QColor(255, 190, 0));
    p.drawEllipse(QPointF(32, 40), 2.5, 2.5);
}

void cargo(QPainter& p) {
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(QColor(150, 40, 35));
    p.drawPath(hull(2, 62, 13));
    const QColor boxes[] = {QColor(40, 120, 60), QColor(230, 150, 30), QColor(40, 90, 170),
                            QColor(200, 60, 60)};
    p.setPen(QPen(kOutline, 0.8));
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 2; ++col) {
            p.setBrush(boxes[(row + col) % 4]);
            p.drawRect(QRectF(24 + col * 8.5, 13 + row * 7, 7.5, 6));
        }
    p.setBrush(kOffWhite);
    p.drawRect(QRectF(23, 50, 18, 9));
}

void fishing(QPainter& p) {
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(QColor(30, 150, 150));
    p.drawPath(hull(8, 58, 11));
    p.setBrush(kOffWhite);
    p.drawRoundedRect(QRectF(26, 36, 12, 14), 2, 2);
    p.setPen(QPen(QColor(90, 60, 30), 2));
    p.drawLine(QPointF(32, 14), QPointF(32, 34));
    p.drawLine(QPointF(32, 20), QPointF(48, 6)); // fishing rod
    p.setPen(QPen(QColor(90, 60, 30), 0.8));
    p.drawLine(QPointF(48, 6), QPointF(54, 20));
}

void yakatabune(QPainter& p) {
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(QColor(120, 70, 30));
    p.drawPath(hull(4, 60, 13));
    p.setBrush(QColor(70, 60, 55));
    p.drawRoundedRect(QRectF(22, 14, 20, 42), 4, 4); // the roof
    p.setPen(QPen(QColor(160, 120, 70), 1));
    for (int y = 18; y < 54; y += 4)
        p.drawLine(QPointF(23, y), QPointF(41, y));
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(QColor(235, 60, 40));
    for (int y = 18; y <= 50; y += 8) { // lanterns along both sides
        p.drawEllipse(QPointF(19, y), 2.5, 3);
        p.drawEllipse(QPointF(45, y), 2.5, 3);
    }
}

void bus(QPainter& p) {
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(QColor(30, 110, 200));
    p.drawRoundedRect(QRectF(19, 4, 26, 56), 5, 5);
    p.setBrush(kOffWhite);
    p.drawRoundedRect(QRectF(22, 14, 20, 40), 2, 2);
    p.setBrush(QColor(120, 170, 220));
    p.drawRoundedRect(QRectF(22, 6, 20, 7), 2, 2); // windscreen at the front
    p.setPen(QPen(QColor(30, 110, 200), 2));
    p.drawLine(QPointF(22, 34), QPointF(42, 34));
}

// One wing beat in frames: full span, half raised, down, half lowered.
void gull(QPainter& p, int frame, int frames) {
    const double phase = frames > 1 ? 2 * M_PI * frame / frames : 0;
    const double span = 18 + 10 * std::cos(phase); // from the body to each wing tip
    const double sweep = 6 - 6 * std::cos(phase);
    const double cx = kIconFrameSize / 2.0;
    for (int side : {-1, 1}) {
        QPainterPath wing;
        wing.moveTo(cx, 26);
        wing.cubicTo(cx + side * span * 0.5, 18 + sweep * 0.3, cx + side * span * 0.9, 22 + sweep,
                     cx + side * span, 28 + sweep);
        wing.cubicTo(cx + side * span * 0.7, 32 + sweep * 0.7, cx + side * span * 0.3, 34, cx, 36);
        wing.closeSubpath();
        p.setPen(QPen(kOutline, 1));
        p.setBrush(QColor(200, 205, 212));
        p.drawPath(wing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 30, 35)); // black wing tip
        p.drawEllipse(QPointF(cx + side * span * 0.92, 27 + sweep), 3, 2.2);
    }
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kOffWhite);
    p.drawEllipse(QPointF(cx, 32), 5, 14);
    p.drawEllipse(QPointF(cx, 17), 4.5, 4.5);
    p.setBrush(QColor(240, 170, 30)); // beak
    QPolygonF beak;
    beak << QPointF(cx - 1.8, 13.5) << QPointF(cx + 1.8, 13.5) << QPointF(cx, 7);
    p.drawPolygon(beak);
    QPolygonF tail;
    tail << QPointF(cx - 5, 44) << QPointF(cx + 5, 44) << QPointF(cx + 4, 52) << QPointF(cx - 4, 52);
    p.setBrush(QColor(225, 225, 228));
    p.drawPolygon(tail);
}

} // namespace

QImage paintIcon(const QString& kind, int frames) {
    const std::function<void(QPainter&, int)> draw = [&]() -> std::function<void(QPainter&, int)> {
        if (kind == QLatin1String("ferry"))
            return [](QPainter& p, int) { ferry(p); };
        if (kind == QLatin1String("patrol"))
            return [](QPainter& p, int) { patrol(p); };
        if (kind == QLatin1String("cargo"))
            return [](QPainter& p, int) { cargo(p); };
        if (kind == QLatin1String("fishing"))
            return [](QPainter& p, int) { fishing(p); };
        if (kind == QLatin1String("yakatabune"))
            return [](QPainter& p, int) { yakatabune(p); };
        if (kind == QLatin1String("bus"))
            return [](QPainter& p, int) { bus(p); };
        if (kind == QLatin1String("gull"))
            return [frames](QPainter& p, int frame) { gull(p, frame, frames); };
        return {};
    }();
    if (!draw || frames < 1)
        return {};
    QImage strip(kIconFrameSize * frames, kIconFrameSize, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    for (int frame = 0; frame < frames; ++frame) {
        p.save();
        p.translate(frame * kIconFrameSize, 0);
        p.setClipRect(0, 0, kIconFrameSize, kIconFrameSize);
        draw(p, frame);
        p.restore();
    }
    return strip;
}

QImage paintSlipPicture(const QString& kind, int width, int height) {
    if (kind != QLatin1String("lighthouse"))
        return {};
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width, h = height;
    QLinearGradient sky(0, 0, 0, h * 0.6);
    sky.setColorAt(0, QColor(70, 130, 200));
    sky.setColorAt(1, QColor(250, 200, 150));
    p.fillRect(QRectF(0, 0, w, h * 0.62), sky);
    p.fillRect(QRectF(0, h * 0.62, w, h * 0.38), QColor(40, 90, 140));
    p.setPen(QPen(QColor(220, 235, 250, 160), 1));
    for (int i = 0; i < 8; ++i)
        p.drawLine(QPointF(w * 0.05 + i * w * 0.06, h * (0.7 + i * 0.035)),
                   QPointF(w * 0.15 + i * w * 0.06, h * (0.7 + i * 0.035)));
    // The headland with its trees.
    QPainterPath cape;
    cape.moveTo(w * 0.35, h);
    cape.cubicTo(w * 0.45, h * 0.62, w * 0.6, h * 0.55, w * 0.75, h * 0.55);
    cape.cubicTo(w * 0.9, h * 0.55, w, h * 0.6, w, h * 0.62);
    cape.lineTo(w, h);
    cape.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 110, 60));
    p.drawPath(cape);
    // The tower, its lantern room and the beam.
    const QRectF tower(w * 0.68, h * 0.22, w * 0.09, h * 0.34);
    p.setBrush(QColor(252, 252, 248));
    QPolygonF body;
    body << QPointF(tower.left(), tower.bottom()) << QPointF(tower.right(), tower.bottom())
         << QPointF(tower.right() - tower.width() * 0.15, tower.top())
         << QPointF(tower.left() + tower.width() * 0.15, tower.top());
    p.drawPolygon(body);
    p.setBrush(QColor(60, 60, 70));
    p.drawRect(QRectF(tower.left() - 2, tower.top() - 3, tower.width() + 4, 3));
    p.setBrush(QColor(255, 230, 120));
    p.drawRect(QRectF(tower.left() + 2, tower.top() - 12, tower.width() - 4, 9));
    p.setBrush(QColor(180, 40, 40));
    p.drawEllipse(QRectF(tower.left(), tower.top() - 19, tower.width(), 9));
    QPolygonF beam;
    const QPointF lamp(tower.center().x(), tower.top() - 8);
    beam << lamp << QPointF(0, h * 0.1) << QPointF(0, h * 0.3);
    p.setBrush(QColor(255, 245, 180, 110));
    p.drawPolygon(beam);
    return image;
}

} // namespace sample
