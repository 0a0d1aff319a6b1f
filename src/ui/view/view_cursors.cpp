/*
 * Paints the view's mouse cursors at run time. viewCursor() is the way in: the first request for a
 * shape goes through drawnCursor(), which picks the drawing function and pairs its image with the
 * point from viewCursorHotSpot(); later requests reuse the result. Drawing and hot spot are kept
 * apart, so moving a tip means changing both. Cursors and pixmaps need the GUI application to
 * exist before the first call.
 */
#include "ui/view/view_cursors.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>
#include <optional>

namespace wl::ui {
namespace {

// The side of each image in pixels; the coordinates in the drawing functions must stay within it.
constexpr int kSize = 32;

QImage blank() {
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before anything is drawn on it.
    image.fill(Qt::transparent);
    return image;
}

// The pen is one unit wide, which is why many coordinates end in .5: a line at 4.5 covers 4 to 5,
// exactly one pixel column.
QPen outline() {
    return QPen(Qt::black, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A hand with the index finger up; its fingertip is at (6, 0).
void drawPointingHand(QPainter& p) {
    QPainterPath hand;
    hand.moveTo(4.5, 2.5);
    // The control point at -0.5 is not reached: the curve peaks halfway between it and the ends,
    // at y 1. With half the pen's width the tip touches 0.5, in the row of the hot spot.
    hand.quadTo(6.5, -0.5, 8.5, 2.5);
    hand.lineTo(8.5, 10.5);
    hand.quadTo(10.5, 8.5, 12.5, 10.5);
    hand.quadTo(14.5, 8.5, 16.5, 11.5);
    hand.quadTo(18.5, 10.5, 19.5, 13.5);
    hand.lineTo(19.5, 20.5);
    hand.quadTo(18.5, 25.5, 15.5, 26.5);
    hand.lineTo(8.5, 26.5);
    hand.quadTo(5.5, 24.5, 2.5, 17.5);
    hand.quadTo(1.5, 14.5, 4.5, 15.5);
    hand.closeSubpath();
    p.setPen(outline());
    p.setBrush(Qt::white);
    p.drawPath(hand);
    // These two lines part the folded fingers and begin where the curves above meet.
    p.drawLine(QPointF(12.5, 10.5), QPointF(12.5, 15.5));
    p.drawLine(QPointF(16.5, 11.5), QPointF(16.5, 15.5));
}

QImage pointingHand(bool plus) {
    QImage image = blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawPointingHand(p);
    if (plus) {
        // Without a pen the bars keep their exact size. Both are centred on (25.5, 22.5), to the
        // right of the hand, which ends at 19.5.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 0, 0));
        p.drawRect(QRectF(24, 17, 3, 11));
        p.drawRect(QRectF(20, 21, 11, 3));
    }
    return image;
}

QImage grabbingHand() {
    QImage image = blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(outline());
    p.setBrush(Qt::white);
    // A closed fist: knuckles along the top, the palm below; (10, 8) lies on the knuckles.
    QPainterPath fist;
    fist.moveTo(3.5, 10.5);
    fist.quadTo(4.5, 6.5, 8.5, 7.5);
    fist.quadTo(11.5, 5.5, 14.5, 7.5);
    fist.quadTo(17.5, 5.5, 20.5, 8.5);
    fist.quadTo(24.5, 8.5, 24.5, 12.5);
    fist.lineTo(24.5, 17.5);
    fist.quadTo(23.5, 23.5, 18.5, 24.5);
    fist.lineTo(9.5, 24.5);
    fist.quadTo(4.5, 21.5, 3.5, 15.5);
    fist.closeSubpath();
    p.drawPath(fist);
    // The finger lines start at the joints of the knuckle curves, so a changed curve needs its
    // line moved too.
    p.drawLine(QPointF(8.5, 7.5), QPointF(8.5, 11.5));
    p.drawLine(QPointF(14.5, 7.5), QPointF(14.5, 11.5));
    p.drawLine(QPointF(20.5, 8.5), QPointF(20.5, 12.5));
    return image;
}

QImage moveArrows() {
    QImage image = blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A small pointer whose tip is the hot spot, and the four-way cross beside it.
    QPainterPath pointer;
    pointer.moveTo(8, 8);
    pointer.lineTo(8, 22);
    pointer.lineTo(11.5, 18.5);
    pointer.lineTo(14, 24);
    pointer.lineTo(16, 23);
    pointer.lineTo(13.5, 17.5);
    pointer.lineTo(18, 17.5);
    pointer.closeSubpath();
    p.setPen(outline());
    p.setBrush(Qt::white);
    p.drawPath(pointer);
    QPainterPath cross;
    const QPointF c(22, 10);
    auto arrow = [&](QPointF dir) {
        // dir turned by a quarter, so one outline serves all four directions. For (1, 0) this is
        // (0, 1): the shaft is 3 wide, the head 7, and the tip lies at (31, 10), still inside the
        // image.
        const QPointF n(-dir.y(), dir.x());
        cross.moveTo(c + dir * 2 + n * 1.5);
        cross.lineTo(c + dir * 5 + n * 1.5);
        cross.lineTo(c + dir * 5 + n * 3.5);
        cross.lineTo(c + dir * 9);
        cross.lineTo(c + dir * 5 - n * 3.5);
        cross.lineTo(c + dir * 5 - n * 1.5);
        cross.lineTo(c + dir * 2 - n * 1.5);
    };
    arrow({0, -1});
    arrow({1, 0});
    arrow({0, 1});
    arrow({-1, 0});
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    p.drawPath(cross);
    // The arms begin 2 away from the centre; this 4 x 4 square closes the gap between them.
    p.drawRect(QRectF(c.x() - 2, c.y() - 2, 4, 4));
    return image;
}

QImage noEntry() {
    QImage image = blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The circle starts at the hot spot (0, 0): the pointer tip touches its edge.
    p.setPen(QPen(QColor(220, 0, 0), 3.0));
    p.setBrush(Qt::NoBrush);
    // Half of the 3-wide pen falls outside the rectangle, so the ring reaches from 0 to 22 and is
    // not cut off at the image's edge.
    p.drawEllipse(QRectF(1.5, 1.5, 19, 19));
    p.drawLine(QPointF(5, 5), QPointF(17, 17));
    return image;
}

QCursor drawnCursor(ViewCursor shape) {
    QImage image;
    // A new shape needs a case here, or its image stays null.
    switch (shape) {
    case ViewCursor::Arrow:
        // The platform's own cursor brings its hot spot along, so it returns before the image is
        // used.
        return QCursor(Qt::ArrowCursor);
    case ViewCursor::NoEntry:
        image = noEntry();
        break;
    case ViewCursor::PointingHand:
        image = pointingHand(false);
        break;
    case ViewCursor::PointingHandPlus:
        image = pointingHand(true);
        break;
    case ViewCursor::Grabbing:
        image = grabbingHand();
        break;
    case ViewCursor::Move:
        image = moveArrows();
        break;
    }
    const QPoint hot = viewCursorHotSpot(shape);
    return QCursor(QPixmap::fromImage(image), hot.x(), hot.y());
}

} // namespace

QPoint viewCursorHotSpot(ViewCursor shape) {
    switch (shape) {
    case ViewCursor::PointingHand:
    case ViewCursor::PointingHandPlus:
        return {6, 0};
    case ViewCursor::Grabbing:
        return {10, 8};
    case ViewCursor::Move:
        return {8, 8};
    // Covers the no-entry circle, and the arrow, for which drawnCursor() does not ask.
    default:
        return {0, 0};
    }
}

QCursor viewCursor(ViewCursor shape) {
    // Drawn once each: the pointer shape changes on every mouse move.
    static std::array<std::optional<QCursor>, 6> made;
    // The enum value is the index, and the six slots match the six shapes; a seventh needs a
    // larger array. The slots are filled without a lock, so calls belong on the GUI thread.
    std::optional<QCursor>& cursor = made[static_cast<std::size_t>(shape)];
    if (!cursor)
        cursor = drawnCursor(shape);
    return *cursor;
}

} // namespace wl::ui
