/*
 * Paints the ribbon's pictures as vector drawings and bundles them into icons. paintRibbonImage
 * clears an image, scales the painter to the drawing grid and hands it to the helper for the
 * requested kind; ribbonIcon repeats this for several sizes and adds a greyed copy of each for the
 * disabled state. The helpers share only the painter and leave its pen and brush changed, so each
 * sets its own before drawing. Within a helper, later shapes cover earlier ones, so the order of
 * the calls is part of the picture.
 */
#include "ui/base/ribbon_images.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace wl::ui {
namespace {

// Every picture is drawn on a 32 x 32 grid and scaled, so that one drawing serves every size.
void drawDocument(QPainter& p, const QColor& paper) {
    // The outline cuts the corner from (20, 3) to (26, 9); the fold's triangle below fills in
    // along that same edge.
    QPainterPath page;
    page.moveTo(7, 3);
    page.lineTo(20, 3);
    page.lineTo(26, 9);
    page.lineTo(26, 29);
    page.lineTo(7, 29);
    page.closeSubpath();
    p.setPen(QPen(QColor(70, 80, 95), 1.4));
    p.setBrush(paper);
    p.drawPath(page);
    p.setBrush(QColor(210, 218, 230));
    QPainterPath fold;
    fold.moveTo(20, 3);
    fold.lineTo(20, 9);
    fold.lineTo(26, 9);
    fold.closeSubpath();
    p.drawPath(fold);
}

void drawFolder(QPainter& p) {
    p.setPen(QPen(QColor(150, 105, 20), 1.4));
    // Gradient points are grid coordinates like the shapes' own, not relative to the shape, so
    // moving a shape means moving its gradient too.
    QLinearGradient back(0, 6, 0, 27);
    back.setColorAt(0, QColor(250, 214, 110));
    back.setColorAt(1, QColor(225, 170, 50));
    p.setBrush(back);
    QPainterPath tab;
    tab.moveTo(3, 8);
    tab.lineTo(12, 8);
    tab.lineTo(15, 11);
    tab.lineTo(29, 11);
    tab.lineTo(29, 27);
    tab.lineTo(3, 27);
    tab.closeSubpath();
    p.drawPath(tab);
    QLinearGradient front(0, 14, 0, 27);
    front.setColorAt(0, QColor(255, 232, 150));
    front.setColorAt(1, QColor(240, 190, 70));
    // The flap goes on last and hides the lower part of the back, which makes the folder look
    // open.
    p.setBrush(front);
    QPainterPath flap;
    flap.moveTo(3, 27);
    flap.lineTo(7, 15);
    flap.lineTo(31, 15);
    flap.lineTo(29, 27);
    flap.closeSubpath();
    p.drawPath(flap);
}

void drawCamera(QPainter& p, bool whole) {
    p.setPen(QPen(QColor(30, 30, 35), 1.4));
    QLinearGradient body(0, 9, 0, 27);
    body.setColorAt(0, QColor(120, 125, 135));
    body.setColorAt(1, QColor(55, 58, 66));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(3, 10, 26, 17), 3, 3);
    p.drawRect(QRectF(10, 6, 9, 5));
    // The lens: rings from dark glass to a bright reflection.
    QRadialGradient glass(QPointF(16, 18.5), 7, QPointF(14, 16));
    // The focal point lies up and left of the centre, which shifts the highlight. The radius of 7
    // exceeds the 5.5 drawn, so the darkest stop is not quite reached at the rim.
    glass.setColorAt(0, QColor(150, 200, 255));
    glass.setColorAt(0.5, QColor(40, 80, 150));
    glass.setColorAt(1, QColor(10, 20, 40));
    // The light disc of radius 7.5 comes first; the glass of 5.5 over it leaves a ring about 2
    // units wide.
    p.setBrush(QColor(200, 200, 205));
    p.drawEllipse(QPointF(16, 18.5), 7.5, 7.5);
    p.setBrush(glass);
    p.drawEllipse(QPointF(16, 18.5), 5.5, 5.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(14, 16.5), 1.5, 1.5);
    p.setBrush(QColor(255, 170, 40));
    p.drawEllipse(QPointF(25, 13), 1.5, 1.5);
    // The picture for the whole differs only by these two corner brackets, top left and bottom
    // right, drawn clear of the camera's body.
    if (whole) {
        p.setPen(QPen(QColor(40, 140, 60), 2));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(1, 1), QPointF(6, 1));
        p.drawLine(QPointF(1, 1), QPointF(1, 6));
        p.drawLine(QPointF(31, 31), QPointF(26, 31));
        p.drawLine(QPointF(31, 31), QPointF(31, 26));
    }
}

void drawGrid(QPainter& p) {
    p.setPen(QPen(QColor(60, 70, 90), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3, 4, 26, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 120, 200));
    // The band is inset by 0.6, half the frame's pen width of 1.2, so it fills the inside without
    // covering the frame.
    p.drawRect(QRectF(3.6, 4.6, 24.8, 5));
    p.setPen(QPen(QColor(120, 130, 150), 1));
    // Rows fall at y = 14, 19 and 24, below the header band; columns at x = 11, 19 and 27, which
    // leaves a narrow strip at the right.
    for (int y = 14; y < 28; y += 5)
        p.drawLine(QPointF(3.5, y), QPointF(28.5, y));
    for (int x = 11; x < 29; x += 8)
        p.drawLine(QPointF(x, 4.5), QPointF(x, 27.5));
}

void drawCurve(QPainter& p) {
    QPainterPath route;
    route.moveTo(4, 26);
    route.cubicTo(10, 4, 18, 30, 28, 6);
    p.setPen(QPen(QColor(210, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
    // An open path would be filled as if it were closed, so the brush must be off to leave only
    // the stroke.
    p.setBrush(Qt::NoBrush);
    p.drawPath(route);
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(QPointF(4, 26), 2.5, 2.5);
    p.drawEllipse(QPointF(28, 6), 2.5, 2.5);
}

void drawSunMoon(QPainter& p) {
    // Sun on the upper left, a crescent moon on the lower right.
    p.setPen(QPen(QColor(230, 130, 0), 1.6, Qt::SolidLine, Qt::RoundCap));
    const QPointF sun(11, 11);
    // Eight rays at 45 degree steps run from 7 to 9.5 units out, clear of the disc of radius 5. As
    // y grows downwards, i = 2 points down.
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        p.drawLine(sun + QPointF(7 * qCos(a), 7 * qSin(a)), sun + QPointF(9.5 * qCos(a), 9.5 * qSin(a)));
    }
    p.setBrush(QColor(255, 190, 30));
    p.drawEllipse(sun, 5, 5);
    QPainterPath moon;
    moon.addEllipse(QPointF(22, 22), 8, 8);
    QPainterPath bite;
    bite.addEllipse(QPointF(26, 18), 7, 7);
    p.setPen(QPen(QColor(40, 50, 110), 1.2));
    p.setBrush(QColor(110, 130, 220));
    // The bite's centre lies 4 units right of and above the moon's, so the crescent that remains
    // is thickest at the lower left.
    p.drawPath(moon.subtracted(bite));
}

void drawPushpin(QPainter& p) {
    p.setPen(QPen(QColor(90, 90, 90), 1.8, Qt::SolidLine, Qt::RoundCap));
    // The needle starts on the collar's lower edge, between (11, 16) and (16, 21), so the collar
    // drawn last hides the inner half of its round cap.
    p.drawLine(QPointF(15, 20), QPointF(7, 29));
    p.setPen(QPen(QColor(120, 10, 10), 1.2));
    QRadialGradient head(QPointF(19, 10), 9, QPointF(16, 7));
    head.setColorAt(0, QColor(255, 140, 140));
    head.setColorAt(1, QColor(200, 20, 20));
    p.setBrush(head);
    p.drawEllipse(QPointF(20, 11), 7, 7);
    QPainterPath collar;
    collar.moveTo(11, 16);
    collar.lineTo(16, 21);
    collar.lineTo(20, 17);
    collar.lineTo(15, 12);
    collar.closeSubpath();
    p.drawPath(collar);
}

void drawQuestion(QPainter& p) {
    QRadialGradient ball(QPointF(16, 16), 14, QPointF(12, 10));
    ball.setColorAt(0, QColor(120, 180, 255));
    ball.setColorAt(1, QColor(20, 80, 180));
    p.setPen(QPen(QColor(10, 50, 120), 1.2));
    p.setBrush(ball);
    p.drawEllipse(QPointF(16, 16), 13, 13);
    QPainterPath mark;
    mark.moveTo(11.5, 12);
    // The first curve is the arch, the second bends back to the middle and down; the dot is a
    // separate ellipse below.
    mark.cubicTo(11.5, 6.5, 20.5, 6.5, 20.5, 12);
    mark.cubicTo(20.5, 15.5, 16, 15.5, 16, 19.5);
    p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mark);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 24.5), 2, 2);
}

void drawApplication(QPainter& p) {
    // A round badge with a map-green ground and a dotted route ending in an arrow.
    QRadialGradient ground(QPointF(16, 16), 15, QPointF(11, 9));
    ground.setColorAt(0, QColor(130, 210, 150));
    ground.setColorAt(1, QColor(20, 110, 70));
    p.setPen(QPen(QColor(10, 60, 40), 1.2));
    p.setBrush(ground);
    p.drawEllipse(QPointF(16, 16), 14.5, 14.5);
    QPainterPath route;
    route.moveTo(7, 23);
    route.cubicTo(10, 10, 18, 24, 23, 10);
    QPen dots(QColor(255, 255, 255), 2.2, Qt::CustomDashLine, Qt::RoundCap);
    // Dash lengths count in pen widths, and round caps add half a width at both ends: 0.6 shows as
    // 1.6 and the gap of 1.4 as 0.4, about 3.5 and 0.9 units with a pen of 2.2.
    dots.setDashPattern({0.6, 1.4});
    p.setPen(dots);
    p.setBrush(Qt::NoBrush);
    p.drawPath(route);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 200, 40));
    QPainterPath arrow;
    // The triangle encloses the route's end at (23, 10), so it covers the last dot.
    arrow.moveTo(25, 6);
    arrow.lineTo(26.5, 14);
    arrow.lineTo(19.5, 11);
    arrow.closeSubpath();
    p.drawPath(arrow);
    p.setBrush(QColor(230, 40, 40));
    p.drawEllipse(QPointF(7, 23), 2.6, 2.6);
}

void drawSave(QPainter& p) {
    p.setPen(QPen(QColor(20, 40, 90), 1.2));
    p.setBrush(QColor(60, 100, 180));
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
    p.setBrush(QColor(240, 240, 245));
    p.drawRect(QRectF(8, 4.5, 16, 9));
    p.setBrush(QColor(170, 180, 200));
    p.drawRect(QRectF(10, 19, 12, 9));
    // The slot repeats the body's colour, so it looks like an opening in the shutter.
    p.setBrush(QColor(60, 100, 180));
    p.drawRect(QRectF(18, 20.5, 2.5, 5));
}

void drawPrint(QPainter& p) {
    p.setPen(QPen(QColor(50, 50, 60), 1.2));
    p.setBrush(Qt::white);
    // The paper reaches down to y = 13 and the body starts at 12, so the body hides its lower
    // edge; the printed sheet is drawn after the body to lie in front of it.
    p.drawRect(QRectF(9, 3, 14, 10));
    p.setBrush(QColor(150, 155, 165));
    p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 19, 14, 10));
    p.setPen(QPen(QColor(120, 120, 130), 1));
    p.drawLine(QPointF(11, 23), QPointF(21, 23));
    p.drawLine(QPointF(11, 26), QPointF(19, 26));
}

void drawSettings(QPainter& p) {
    // A cog wheel.
    QPainterPath cog;
    const QPointF c(16, 16);
    const int teeth = 8;
    // Sixteen steps of 22.5 degrees alternate between tooth tips at radius 13.5 and gaps at 10.
    // Each adds an edge of 0.18 radians to either side of its angle, and the line to the next edge
    // forms the tooth's flank.
    for (int i = 0; i < teeth * 2; ++i) {
        const double a0 = i * M_PI / teeth;
        const double r = (i % 2 == 0) ? 13.5 : 10;
        const QPointF a(c.x() + r * qCos(a0 - 0.18), c.y() + r * qSin(a0 - 0.18));
        const QPointF b(c.x() + r * qCos(a0 + 0.18), c.y() + r * qSin(a0 + 0.18));
        // The first point must open the path with moveTo, because lineTo on an empty path would
        // start from (0, 0).
        if (i == 0)
            cog.moveTo(a);
        else
            cog.lineTo(a);
        cog.lineTo(b);
    }
    cog.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(c, 4.5, 4.5);
    p.setPen(QPen(QColor(40, 45, 55), 1.2));
    QLinearGradient metal(0, 2, 0, 30);
    metal.setColorAt(0, QColor(200, 205, 215));
    metal.setColorAt(1, QColor(110, 115, 130));
    p.setBrush(metal);
    // Subtracting the hub leaves a real hole, through which the transparent ground shows.
    p.drawPath(cog.subtracted(hole));
}

void drawAbout(QPainter& p) {
    p.setPen(QPen(QColor(20, 60, 130), 1.2));
    p.setBrush(QColor(70, 130, 220));
    p.drawEllipse(QPointF(16, 16), 13, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The letter is built from a dot and a bar, so it does not depend on an installed font.
    p.drawEllipse(QPointF(16, 9.5), 2.2, 2.2);
    p.drawRoundedRect(QRectF(14, 13.5, 4, 11), 1, 1);
}

void drawExit(QPainter& p) {
    p.setPen(QPen(QColor(120, 20, 20), 1.2));
    p.setBrush(QColor(215, 60, 50));
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 4, 4);
    p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11, 11), QPointF(21, 21));
    p.drawLine(QPointF(21, 11), QPointF(11, 21));
}

void drawOpen(QPainter& p) {
    drawFolder(p);
    p.setPen(QPen(QColor(30, 120, 40), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(22, 9), QPointF(22, 2));
    p.drawLine(QPointF(22, 2), QPointF(19, 5));
    p.drawLine(QPointF(22, 2), QPointF(25, 5));
}

void drawNew(QPainter& p) {
    drawDocument(p, Qt::white);
    p.setPen(QPen(QColor(255, 190, 20), 2, Qt::SolidLine, Qt::RoundCap));
    const QPointF star(9, 8);
    // Four strokes through the centre, at 0, 45, 90 and 135 degrees, give a star with eight
    // points.
    for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 4;
        p.drawLine(star - QPointF(4 * qCos(a), 4 * qSin(a)), star + QPointF(4 * qCos(a), 4 * qSin(a)));
    }
}

} // namespace

QImage paintRibbonImage(RibbonImage kind, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be cleared before anything is blended
    // onto it.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The division must be in floating point: size 16 gives 0.5, where integers would give 0. Pen
    // widths scale too, so 1.4 becomes 0.7 pixels.
    p.scale(size / 32.0, size / 32.0);
    // A value without a case here would leave the picture fully transparent.
    switch (kind) {
    case RibbonImage::Application:
        drawApplication(p);
        break;
    case RibbonImage::NewDocument:
        drawNew(p);
        break;
    case RibbonImage::OpenDocument:
        drawOpen(p);
        break;
    case RibbonImage::SaveDocument:
        drawSave(p);
        break;
    case RibbonImage::Print:
        drawPrint(p);
        break;
    case RibbonImage::Settings:
        drawSettings(p);
        break;
    case RibbonImage::About:
        drawAbout(p);
        break;
    case RibbonImage::Exit:
        drawExit(p);
        break;
    case RibbonImage::Camera:
        drawCamera(p, false);
        break;
    case RibbonImage::CameraAll:
        drawCamera(p, true);
        break;
    case RibbonImage::Folder:
        drawFolder(p);
        break;
    case RibbonImage::Grid:
        drawGrid(p);
        break;
    case RibbonImage::Curve:
        drawCurve(p);
        break;
    case RibbonImage::SunMoon:
        drawSunMoon(p);
        break;
    case RibbonImage::Pushpin:
        drawPushpin(p);
        break;
    case RibbonImage::Question:
        drawQuestion(p);
        break;
    }
    // Painting ends here so that no painter is still active on the image when it is returned.
    p.end();
    return image;
}

namespace {

// A command that is not available shows its picture grey and faint: the style's own greying keeps
// too much of these bright pictures on the dark bar.
QImage unavailableLook(const QImage& picture) {
    // In this format the colour channels are independent of alpha, which the qRgba values written
    // below require; premultiplied pixels would need their colours scaled by alpha.
    QImage grey = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            // Levels are squeezed into 96 to 181: black gives 96, white 96 + 255 / 3 = 181.
            const int level = 96 + qGray(line[x]) / 3;
            // Opacity falls to two fifths, so 255 becomes 102, while transparent pixels stay at 0
            // and the outline keeps its smooth edge.
            line[x] = qRgba(level, level, level, qAlpha(line[x]) * 2 / 5);
        }
    }
    return grey;
}

} // namespace

QIcon ribbonIcon(RibbonImage kind) {
    QIcon icon;
    // Each size is painted afresh rather than scaled from another, which keeps the lines sharp.
    for (int size : {16, 24, 32, 48, 128}) {
        const QImage picture = paintRibbonImage(kind, size);
        icon.addPixmap(QPixmap::fromImage(picture));
        icon.addPixmap(QPixmap::fromImage(unavailableLook(picture)), QIcon::Disabled);
    }
    return icon;
}

} // namespace wl::ui
