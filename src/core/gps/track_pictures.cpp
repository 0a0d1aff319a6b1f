#include "gps/track_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>

namespace wl {
namespace {

// The round step (1, 2 or 5 times a power of ten) nearest above span / parts.
double roundStep(double span, int parts) {
    const double raw = span / parts;
    // For a span of 14 in 6 parts raw is 2.33 and power is 1, so 1 and 2 are too small and the
    // step is 5.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * power >= raw)
            return factor * power;
    // Reached only if rounding in the logarithm leaves ten times the power just below raw.
    return 10 * power;
}

QString degrees(double value, int decimals) {
    return QString::number(value, 'f', decimals) + QChar(0x00B0);
}

int decimalsFor(double step) {
    // As many decimals as the step needs to keep neighbouring labels apart: 0.05 gives 2, 0.2
    // gives 1, and 1 or more gives 0.
    return std::max(0, static_cast<int>(std::ceil(-std::log10(step))));
}

} // namespace

QImage paintPlainMap(const GeoBounds& bounds, QSize size) {
    QImage map(size, QImage::Format_RGB32);
    // An image that could not be allocated goes back null, and the caller has to notice it.
    if (map.isNull())
        return map;
    map.fill(kPlainMapSea);
    QPainter painter(&map);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double w = size.width();
    const double h = size.height();
    auto xOf = [&](double lon) { return (lon - bounds.lonLeft) / (bounds.lonRight - bounds.lonLeft) * w; };
    auto yOf = [&](double lat) { return (bounds.latTop - lat) / (bounds.latTop - bounds.latBottom) * h; };

    QFont font = painter.font();
    // The lettering grows with the map, 20 pixels at a width of 2400, but never falls below 10.
    font.setPixelSize(std::max(10, size.width() / 120));
    painter.setFont(font);
    const QColor line(150, 170, 185);
    const QColor text(70, 90, 110);

    const double lonStep = roundStep(bounds.lonRight - bounds.lonLeft, 6);
    // Starts at the first multiple of the step inside the map: from 139.62 to 139.98 the step is
    // 0.1, and the lines stand at 139.7, 139.8 and 139.9.
    for (double lon = std::ceil(bounds.lonLeft / lonStep) * lonStep; lon <= bounds.lonRight; lon += lonStep) {
        const double x = xOf(lon);
        painter.setPen(QPen(line, 1));
        painter.drawLine(QPointF(x, 0), QPointF(x, h));
        painter.setPen(text);
        // Past the antimeridian the continuous longitude is labelled as the globe names it.
        painter.drawText(QPointF(x + 4, font.pixelSize() + 4),
                         degrees(lon > 180 ? lon - 360 : lon, decimalsFor(lonStep)));
    }
    const double latStep = roundStep(bounds.latTop - bounds.latBottom, 6);
    for (double lat = std::ceil(bounds.latBottom / latStep) * latStep; lat <= bounds.latTop; lat += latStep) {
        const double y = yOf(lat);
        painter.setPen(QPen(line, 1));
        painter.drawLine(QPointF(0, y), QPointF(w, y));
        painter.setPen(text);
        painter.drawText(QPointF(4, y - 4), degrees(lat, decimalsFor(latStep)));
    }

    // A scale bar of about a fifth of the width, in a round number of metres or kilometres.
    const double metresPerPixel = bounds.widthMetres() / w;
    // Rounded up from a fifth of the width, so an area 12 km wide asks for 2400 m and gets a bar
    // of 5 km. Rounding multiplies by 2.5 at most, so the bar stays within half the width and fits
    // beside its left margin.
    const double barMetres = roundStep(metresPerPixel * w / 5, 1);
    const double barPixels = barMetres / metresPerPixel;
    const QPointF origin(w * 0.04, h - h * 0.05);
    painter.setPen(QPen(text, std::max(2.0, w / 800)));
    painter.drawLine(origin, origin + QPointF(barPixels, 0));
    painter.drawLine(origin, origin - QPointF(0, font.pixelSize() / 2.0));
    painter.drawLine(origin + QPointF(barPixels, 0), origin + QPointF(barPixels, -font.pixelSize() / 2.0));
    const QString label = barMetres >= 1000 ? QStringLiteral("%1 km").arg(barMetres / 1000)
                                            : QStringLiteral("%1 m").arg(barMetres);
    painter.drawText(origin + QPointF(0, -font.pixelSize()), label);
    return map;
}

QImage paintTrackIcon(int index) {
    static constexpr std::array<QRgb, 8> colours = {
        qRgb(214, 39, 40),   qRgb(31, 119, 180), qRgb(44, 160, 44),   qRgb(255, 127, 14),
        qRgb(148, 103, 189), qRgb(23, 190, 207), qRgb(227, 119, 194), qRgb(140, 86, 75)};
    QImage icon(64, 64, QImage::Format_RGB32);
    // White must match the transparentColor that layerRecord() sets, or the square around the
    // arrow would show.
    icon.fill(Qt::white);
    QPainter painter(&icon);
    // Edges without antialiasing: blended pixels next to the white key colour would fringe.
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPainterPath arrow;
    arrow.moveTo(32, 4);
    arrow.lineTo(56, 58);
    arrow.lineTo(32, 46);
    arrow.lineTo(8, 58);
    arrow.closeSubpath();
    painter.setPen(QPen(QColor(30, 30, 30), 3));
    // Eight colours in turn, so index 8 has the colour of index 0 again.
    painter.setBrush(QColor(colours[static_cast<std::size_t>(index) % colours.size()]));
    painter.drawPath(arrow);
    return icon;
}

} // namespace wl
