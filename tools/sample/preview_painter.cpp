/*
 * Renders a finished SampleModel back into one picture, working from its encoded bytes and
 * records, not from the description. The stored background is decoded as the canvas, then each
 * layer in turn adds its line, its nodes and its icon. Slips are painted last, so they cover the
 * routes.
 */
#include "preview_painter.h"

#include "text/cp932.h"

#include <QPainter>

namespace sample {

QImage paintPreview(const SampleModel& model) {
    QImage image = QImage::fromData(model.background).convertToFormat(QImage::Format_RGB32);
    // Bytes that do not decode leave a null image, which a painter cannot draw on, so the caller
    // gets a null image back.
    if (image.isNull())
        return {};
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor routeColours[] = {QColor(200, 40, 40), QColor(30, 60, 200), QColor(120, 40, 140),
                                   QColor(20, 130, 60), QColor(220, 120, 0), QColor(90, 60, 20),
                                   QColor(0, 130, 150)};
    for (std::size_t li = 0; li < model.layers.size(); ++li) {
        const QColor colour = routeColours[li % std::size(routeColours)];
        QPolygon route;
        for (const wl::NodeRecord& node : model.nodes)
            if (node.layer == li)
                route << QPoint(node.x, node.y);
        p.setPen(QPen(colour, 2));
        p.drawPolyline(route);
        bool first = true;
        for (const wl::NodeRecord& node : model.nodes) {
            if (node.layer != li)
                continue;
            // The first node is stored with arrival 0, being the layer's base time, so the flag
            // has to mark it as timed.
            const bool timed = first || node.arrivalSeconds != 0;
            p.setBrush(timed ? colour : QColor(Qt::white));
            p.drawEllipse(QPoint(node.x, node.y), 4, 4);
            if (first) {
                const QImage icon = QImage::fromData(model.icons[static_cast<qsizetype>(li)]);
                // The first frame is taken as the square at the left end, its side being the
                // icon's height.
                const QImage frame = icon.copy(0, 0, icon.height(), icon.height());
                QImage keyed = frame.convertToFormat(QImage::Format_ARGB32);
                keyed.setAlphaChannel(frame.createMaskFromColor(qRgb(255, 255, 255), Qt::MaskOutColor));
                p.drawImage(QRect(node.x - 16, node.y - 16, 32, 32), keyed);
                first = false;
            }
        }
    }
    p.setPen(QPen(QColor(160, 120, 40), 1));
    p.setBrush(QColor(255, 255, 210, 200));
    for (const wl::SlipRecord& slip : model.slips) {
        // The stored right and bottom lie one past the slip, while a QRect made from two points
        // includes both: 80 and 200 become 80 to 199, which is 120 pixels.
        const QRect rect(QPoint(slip.rect[0], slip.rect[1]), QPoint(slip.rect[2] - 1, slip.rect[3] - 1));
        p.drawRoundedRect(rect, 3, 3);
        p.drawText(rect.adjusted(4, 4, -4, -4), Qt::TextWordWrap,
                   wl::fromCp932Field(slip.text, sizeof slip.text).remove(QLatin1Char('\r')));
    }
    return image;
}

} // namespace sample
