#include "icon_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

namespace sample {
namespace {

// Pure white is the transparent colour of every icon: white parts of a drawing use off-white.
const QColor kOffWhite(246, 246, 240);
const QColor kOutline(30, 30, 38);

// The program draws a 64 x 64 icon at 20 x 20 by taking about every third pixel. So the icons are
// solid shapes without antialiasing (no pale fringe is left beside the transparent white), with a
// thick outline and few large colour areas: every feature is at least 6 units across.
constexpr double kOutlineWidth = 4.5;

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

void outlined(QPainter& p, const QColor& fill) {
    p.setPen(QPen(kOutline, kOutlineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(fill);
}

void solid(QPainter& p, const QColor& fill) {
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
}

void ferry(QPainter& p) {
    outlined(p, QColor(25, 80, 175));
    p.drawPath(hull(3, 61, 17));
    solid(p, kOffWhite);
    p.drawRect(QRectF(22, 20, 20, 30)); // the decks
    solid(p, QColor(220, 40, 40));
    p.drawRect(QRectF(26, 33, 12, 10)); // the funnel
}

void patrol(QPainter& p) {
    outlined(p, kOffWhite);
    p.drawPath(hull(3, 61, 15));
    solid(p, QColor(20, 70, 190));
    QPolygonF stripe;
    stripe << QPointF(17, 30) << QPointF(47, 18) << QPointF(47, 30) << QPointF(17, 42);
    p.drawPolygon(stripe);
    solid(p, QColor(255, 190, 0));
    p.drawRect(QRectF(27, 44, 10, 10)); // the beacon
}

void cargo(QPainter& p) {
    outlined(p, QColor(150, 35, 30));
    p.drawPath(hull(2, 62, 17));
    // Containers in three large blocks of colour.
    solid(p, QColor(40, 150, 70));
    p.drawRect(QRectF(21, 14, 22, 11));
    solid(p, QColor(245, 160, 20));
    p.drawRect(QRectF(21, 28, 22, 11));
    solid(p, QColor(40, 110, 210));
    p.drawRect(QRectF(21, 42, 22, 8));
    solid(p, kOffWhite);
    p.drawRect(QRectF(24, 52, 16, 6)); // the bridge
}

void fishing(QPainter& p) {
    outlined(p, QColor(20, 160, 160));
    p.drawPath(hull(6, 60, 15));
    solid(p, kOffWhite);
    p.drawRect(QRectF(24, 34, 16, 16)); // the wheelhouse
    p.setPen(QPen(QColor(120, 70, 20), 6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(32, 30), QPointF(50, 6)); // the rod, thick enough to survive the shrink
}

void yakatabune(QPainter& p) {
    outlined(p, QColor(120, 65, 25));
    p.drawPath(hull(3, 61, 17));
    solid(p, QColor(60, 50, 45));
    p.drawRect(QRectF(22, 12, 20, 44)); // the roof
    solid(p, QColor(240, 50, 30));
    p.drawRect(QRectF(16, 18, 6, 32)); // rows of lanterns along both sides
    p.drawRect(QRectF(42, 18, 6, 32));
}

void bus(QPainter& p) {
    outlined(p, QColor(25, 105, 210));
    p.drawRoundedRect(QRectF(16, 3, 32, 58), 5, 5);
    solid(p, QColor(170, 215, 250));
    p.drawRect(QRectF(20, 7, 24, 10)); // the windscreen at the front
    solid(p, kOffWhite);
    p.drawRect(QRectF(20, 24, 24, 26)); // the roof
}

// One wing beat in frames: full span, half raised, down, half lowered.
void gull(QPainter& p, int frame, int frames) {
    const double phase = frames > 1 ? 2 * M_PI * frame / frames : 0;
    const double span = 22 + 7 * std::cos(phase); // from the body to each wing tip
    const double sweep = 6 - 6 * std::cos(phase);
    const double cx = kIconFrameSize / 2.0;
    for (int side : {-1, 1}) {
        QPainterPath wing;
        wing.moveTo(cx, 22);
        wing.lineTo(cx + side * span, 24 + sweep);
        wing.lineTo(cx + side * span, 34 + sweep);
        wing.lineTo(cx, 40);
        wing.closeSubpath();
        outlined(p, QColor(175, 185, 198));
        p.drawPath(wing);
        solid(p, QColor(25, 25, 30)); // black wing tip
        p.drawRect(QRectF(side < 0 ? cx - span : cx + span - 8, 24 + sweep, 8, 10));
    }
    outlined(p, kOffWhite);
    p.drawRect(QRectF(cx - 6, 12, 12, 40)); // head, body and tail in one
    solid(p, QColor(245, 165, 20));
    p.drawRect(QRectF(cx - 3, 3, 6, 9)); // beak
}

} // namespace

QImage paintIcon(const QString& kind, int frames, int frameSize) {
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
    if (!draw || frames < 1 || frameSize < 1)
        return {};
    QImage strip(frameSize * frames, frameSize, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter p(&strip);
    // Hard edges: every pixel is a drawing colour or the transparent white, never a blend of both.
    p.setRenderHint(QPainter::Antialiasing, false);
    const double scale = double(frameSize) / kIconFrameSize;
    for (int frame = 0; frame < frames; ++frame) {
        p.save();
        p.translate(frame * frameSize, 0);
        p.setClipRect(0, 0, frameSize, frameSize);
        p.scale(scale, scale);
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
