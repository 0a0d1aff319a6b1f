/*
 * Paints toolbar pictures in code, so that each size is drawn afresh instead of being scaled from
 * a bitmap. The draw functions work in a square of 16 by 16 units, and onGrid maps that square to
 * the requested pixel size. The icon functions run the matching paint function once for each of
 * three sizes and collect the results in one QIcon. The progress picture stands apart: it has a
 * fixed pixel size and does not use the grid.
 */
#include "ui/base/bar_images.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <functional>

namespace wl::ui {
namespace {

const QColor kInk(40, 48, 60);
const QColor kBlue(30, 90, 200);
const QColor kLightArrow(120, 165, 225);
const QColor kDarkArrow(20, 55, 140);

// Gives draw a painter whose unit is one sixteenth of the image side. At size 24 the factor is
// 1.5, so a pen of width 1.6 becomes 2.4 pixels wide.
QImage onGrid(int size, const std::function<void(QPainter&)>& draw) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it must be cleared before anything is painted.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    draw(p);
    return image;
}

void drawMagnifier(QPainter& p, bool plus) {
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(QColor(225, 238, 252));
    p.drawEllipse(QPointF(6.5, 6.5), 4.8, 4.8);
    p.setPen(QPen(kInk, 2.6, Qt::SolidLine, Qt::RoundCap));
    // The handle starts about 5.2 units from the lens centre, just past the radius of 4.8.
    p.drawLine(QPointF(10.2, 10.2), QPointF(14.5, 14.5));
    p.setPen(QPen(kBlue, 1.8, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(3.8, 6.5), QPointF(9.2, 6.5));
    // The upright bar has the same length and centre as the level one, so the two form an even
    // plus.
    if (plus)
        p.drawLine(QPointF(6.5, 3.8), QPointF(6.5, 9.2));
}

void drawFit(QPainter& p) {
    p.setPen(QPen(kInk, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(4.5, 4.5, 7, 7));
    p.setPen(QPen(kBlue, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // An arrow out of each corner.
    const QPointF corners[] = {{1.5, 1.5}, {14.5, 1.5}, {1.5, 14.5}, {14.5, 14.5}};
    for (const QPointF& c : corners) {
        // The signs turn each arrow's strokes towards the middle. For the corner (14.5, 1.5) they
        // are -1 and 1, so the shaft ends at (11.5, 4.5), exactly on the frame's corner.
        const double sx = c.x() < 8 ? 1 : -1;
        const double sy = c.y() < 8 ? 1 : -1;
        p.drawLine(c, c + QPointF(3 * sx, 3 * sy));
        p.drawLine(c, c + QPointF(2.6 * sx, 0));
        p.drawLine(c, c + QPointF(0, 2.6 * sy));
    }
}

void drawInformation(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(8, 8), 7.2, 7.2);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(6.8, 3.2, 2.4, 6.6), 1.1, 1.1);
    p.drawEllipse(QPointF(8, 12.1), 1.35, 1.35);
}

void drawCrossHair(QPainter& p) {
    const QColor red(220, 20, 20);
    p.setPen(QPen(red, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(8, 8), 5, 5);
    // Flat caps end the arms exactly at 6 and 10, which keeps the gap of 4 units around the centre
    // open.
    p.setPen(QPen(red, 1.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(8, 0.5), QPointF(8, 6));
    p.drawLine(QPointF(8, 10), QPointF(8, 15.5));
    p.drawLine(QPointF(0.5, 8), QPointF(6, 8));
    p.drawLine(QPointF(10, 8), QPointF(15.5, 8));
}

void drawRunning(QPainter& p) {
    const QColor body(0, 120, 60);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawEllipse(QPointF(10.2, 2.6), 1.9, 1.9);
    QPen limb(body, 2.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(limb);
    p.setBrush(Qt::NoBrush);
    // Torso leaning forward, arms swinging, legs in stride.
    p.drawLine(QPointF(9.2, 5.4), QPointF(7.4, 9.6));
    // The arms pass through the shoulder point (9.2, 5.4) and both legs start at the hip (7.4,
    // 9.6). These are the torso's ends, so moving one means changing it in every line that uses
    // it.
    p.drawPolyline(QPolygonF({{3.6, 6.8}, {6.2, 5.2}, {9.2, 5.4}, {11.6, 7.8}, {14.2, 6.9}}));
    p.drawPolyline(QPolygonF({{7.4, 9.6}, {10.4, 11.6}, {10.0, 15.0}}));
    p.drawPolyline(QPolygonF({{7.4, 9.6}, {5.4, 12.6}, {2.0, 13.4}}));
}

void drawPause(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 60, 30));
    // The bars span 3.2 to 6.6 and 9.4 to 12.8, mirror images about the middle at 8.
    p.drawRoundedRect(QRectF(3.2, 2.5, 3.4, 11), 0.8, 0.8);
    p.drawRoundedRect(QRectF(9.4, 2.5, 3.4, 11), 0.8, 0.8);
}

void drawDirection(QPainter& p, bool forward) {
    if (!forward) {
        // Together these map x to 16 - x, so the tip at 14.8 lands at 1.2. The shift must come
        // before the flip; the other way round the arrow would fall outside the image.
        p.translate(16, 0);
        p.scale(-1, 1);
    }
    p.setPen(QPen(kDarkArrow.darker(120), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(60, 130, 220));
    p.drawPolygon(
        QPolygonF({{1.5, 5.5}, {8.5, 5.5}, {8.5, 2}, {14.8, 8}, {8.5, 14}, {8.5, 10.5}, {1.5, 10.5}}));
}

void drawTimelineColour(QPainter& p) {
    p.setPen(QPen(kInk, 0.8));
    const QColor colours[] = {{220, 50, 50}, {250, 200, 40}, {40, 170, 80}, {50, 100, 220}};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(colours[i]);
        // Integer arithmetic gives the column as i % 2 and the row as i / 2. A step of 7 with a
        // side of 6 leaves one unit between squares; i = 3 starts at (8.5, 8.5).
        p.drawRect(QRectF(1.5 + (i % 2) * 7, 1.5 + (i / 2) * 7, 6, 6));
    }
}

void drawResetRange(QPainter& p) {
    p.setPen(QPen(QColor(72, 109, 159), 1.6));
    p.drawLine(QPointF(2, 11), QPointF(14, 11));
    p.setPen(QPen(QColor(0, 0, 255), 1.8, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(2, 3), QPointF(2, 14));
    p.setPen(QPen(QColor(0, 100, 0), 1.8, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(14, 3), QPointF(14, 14));
    p.setPen(QPen(kInk, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The two chevrons point outwards, each to the bar on its own side.
    p.drawPolyline(QPolygonF({{6, 4}, {3.5, 6}, {6, 8}}));
    p.drawPolyline(QPolygonF({{10, 4}, {12.5, 6}, {10, 8}}));
}

void drawNightColour(QPainter& p) {
    p.setPen(QPen(kInk, 0.8));
    p.setBrush(QColor(40, 50, 110));
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
    QPainterPath moon;
    moon.addEllipse(QPointF(8, 8), 4.5, 4.5);
    QPainterPath bite;
    bite.addEllipse(QPointF(10.2, 6.3), 4.0, 4.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 220, 90));
    // The second circle is shifted up and to the right, so what remains of the first is a crescent
    // open on that side.
    p.drawPath(moon.subtracted(bite));
}

void drawLabelStyle(QPainter& p) {
    p.setPen(QPen(QColor(128, 0, 0), 1.2));
    p.setBrush(QColor(236, 239, 255));
    p.drawRoundedRect(QRectF(1, 4, 14, 8.5), 2, 2);
    p.setPen(QPen(QColor(128, 0, 0), 1.4, Qt::SolidLine, Qt::RoundCap));
    for (double x : {4.0, 7.0, 10.0})
        p.drawLine(QPointF(x, 8.2), QPointF(x + 1.8, 8.2));
}

void drawFixedPlace(QPainter& p) {
    p.setPen(QPen(kInk, 1.0));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(kBlue);
    p.drawRect(QRectF(2.5, 2.5, 6, 4));
    p.setPen(QPen(kBlue, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(13, 13), QPointF(9, 9));
    p.drawPolyline(QPolygonF({{9, 12}, {9, 9}, {12, 9}}));
}

void drawHideWindow(QPainter& p) {
    p.setPen(QPen(kInk, 1.0));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.setBrush(kBlue);
    p.drawRect(QRectF(1.5, 2.5, 13, 3));
    p.setPen(QPen(QColor(200, 30, 30), 1.6, Qt::SolidLine, Qt::RoundCap));
    // The cross starts at 7.5, below the title strip that ends at 5.5.
    p.drawLine(QPointF(5, 7.5), QPointF(11, 12.5));
    p.drawLine(QPointF(11, 7.5), QPointF(5, 12.5));
}

// QPixmap needs a running QGuiApplication, so icons cannot be built during static initialisation;
// the QImage results of paint are converted here.
QIcon iconOf(const std::function<QImage(int)>& paint) {
    QIcon icon;
    for (int size : {16, 24, 32})
        icon.addPixmap(QPixmap::fromImage(paint(size)));
    return icon;
}

} // namespace

// The switch has no default: a kind without a case gives a fully transparent image, so a new kind
// needs its own case here.
QImage paintBarImage(BarImage kind, int size) {
    return onGrid(size, [kind](QPainter& p) {
        switch (kind) {
        case BarImage::ZoomDown:
            drawMagnifier(p, false);
            break;
        case BarImage::ZoomUp:
            drawMagnifier(p, true);
            break;
        case BarImage::FitToWindow:
            drawFit(p);
            break;
        case BarImage::Information:
            drawInformation(p);
            break;
        case BarImage::CentreLine:
            drawCrossHair(p);
            break;
        case BarImage::Running:
            drawRunning(p);
            break;
        case BarImage::Pause:
            drawPause(p);
            break;
        case BarImage::DirectionForward:
            drawDirection(p, true);
            break;
        case BarImage::DirectionBackward:
            drawDirection(p, false);
            break;
        case BarImage::TimelineColour:
            drawTimelineColour(p);
            break;
        case BarImage::ResetRange:
            drawResetRange(p);
            break;
        case BarImage::NightColour:
            drawNightColour(p);
            break;
        case BarImage::LabelStyle:
            drawLabelStyle(p);
            break;
        case BarImage::FixedPlace:
            drawFixedPlace(p);
            break;
        case BarImage::HideWindow:
            drawHideWindow(p);
            break;
        }
    });
}

QImage paintSpeedImage(int speed, bool forward, int size) {
    // One or two light arrows for the slow speeds, one to three dark ones from normal speed up.
    static constexpr int kArrows[] = {1, 2, 1, 2, 3};
    // Out-of-range speeds take the nearest end, so 7 is drawn like 4 and the table index stays
    // valid.
    const int s = std::clamp(speed, 0, 4);
    const int count = kArrows[s];
    // Speeds 1 and 3 both show two arrows, and 0 and 2 both show one; only the colour tells them
    // apart.
    const QColor colour = s < 2 ? kLightArrow : kDarkArrow;
    return onGrid(size, [count, colour, forward](QPainter& p) {
        if (!forward) {
            p.translate(16, 0);
            p.scale(-1, 1);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        const double width = 5.0;
        // Neighbouring arrows overlap by one unit. Three take 15 - 2 = 13 units, so x starts at
        // 1.5, the arrows begin at 1.5, 5.5 and 9.5, and the last tip is at 14.5, leaving equal
        // margins.
        const double total = width * count - 1.0 * (count - 1);
        double x = (16.0 - total) / 2.0;
        for (int i = 0; i < count; ++i) {
            p.drawPolygon(QPolygonF({{x, 2.5}, {x + width, 8}, {x, 13.5}}));
            x += width - 1.0;
        }
    });
}

QIcon barIcon(BarImage kind) {
    return iconOf([kind](int size) { return paintBarImage(kind, size); });
}

QIcon speedIcon(int speed, bool forward) {
    return iconOf([speed, forward](int size) { return paintSpeedImage(speed, forward, size); });
}

// The colour ramp fills rows 0 to 11 and the caption the 13 rows below. The width 615 recurs in
// the image, the gradient and both rectangles, and has to be changed in all of them together.
QImage paintProgressImage(const QString& caption) {
    QImage image(615, 25, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    QLinearGradient ramp(0, 0, 615, 0);
    ramp.setColorAt(0.0, QColor(30, 60, 220));
    ramp.setColorAt(0.35, QColor(30, 180, 70));
    ramp.setColorAt(0.7, QColor(240, 220, 30));
    ramp.setColorAt(1.0, QColor(220, 30, 30));
    p.fillRect(QRect(0, 0, 615, 12), ramp);
    QFont font = p.font();
    // Set in pixels, not points, so that the text fits its 13-pixel band whatever the screen
    // resolution.
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(QColor(40, 40, 40));
    p.drawText(QRect(0, 12, 615, 13), Qt::AlignLeft | Qt::AlignVCenter, caption);
    return image;
}

} // namespace wl::ui
