/*
 * Paints the sample's map into one image from a description in geographic coordinates, with the
 * projection turning each point into a pixel and setting the image size. All steps share one
 * painter and run from the bottom layer up: sea and land, graticule, roads, places, then the
 * scale, north arrow and title, so later steps cover earlier ones. Pen, brush and font are left as
 * the last drawing set them, so each step sets what it needs before it draws.
 */
#include "map_painter.h"

#include "imaging/picture_draw.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace sample {
namespace {

constexpr int kDpi = 96;

// Passes a fixed 96 dpi instead of asking the screen, since the pixel offsets around the labels
// are fixed too.
QFont labelFont(int points, bool bold) {
    return wl::makeFont(QString(), points, bold, kDpi);
}

// Text with a light halo so that it reads over land, sea and lines alike.
void haloText(QPainter& p, const QPointF& centre, const QString& text, const QFont& font,
              const QColor& colour, const QColor& halo) {
    // The text is turned into a path so that its outline can be stroked. The halo goes first: of
    // its 3.5 pixels about 1.75 lie outside the letters, and the fill then covers the inner part.
    // The painter is left without a pen and with the text colour as brush.
    QPainterPath path;
    const QFontMetricsF fm(font);
    // addText wants the left end of the baseline. With an ascent of 12 the baseline lies 12 / 2 -
    // 1 = 5 pixels below the centre, which puts the letters roughly around it.
    const QPointF origin(centre.x() - fm.horizontalAdvance(text) / 2, centre.y() + fm.ascent() / 2 - 1);
    path.addText(origin, font, text);
    p.setPen(QPen(halo, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

// Keeps the order of the points and does not repeat the first one: drawPolygon closes the shape by
// itself, while drawPolyline leaves a road open.
QPolygonF outline(const QList<GeoPoint>& points, const MapProjection& projection) {
    QPolygonF polygon;
    for (const GeoPoint& point : points)
        polygon << projection.toPixel(point);
    return polygon;
}

void paintSeaAndLand(QPainter& p, const MapDescription& map, const MapProjection& projection) {
    const QSize size = projection.size();
    // A flat sea: the night tint ANDs the map with a colour, which turns a gradient into bands.
    p.fillRect(QRect(QPoint(0, 0), size), QColor(156, 198, 226));

    const QPolygonF land = outline(map.land, projection);
    // Shallows: a pale band along every shore, drawn before the land covers its inner half.
    p.setBrush(Qt::NoBrush);
    // The wider band has to come first or it would cover the narrower one. Half of each stroke
    // lies on the sea side, so the palest colour reaches 6 pixels from the shore and the other one
    // 13.
    for (const auto& [width, colour] :
         {std::pair{26.0, QColor(163, 202, 226)}, std::pair{12.0, QColor(198, 225, 240)}}) {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolygon(land);
    }
    p.setPen(QPen(QColor(96, 118, 128), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(238, 232, 210));
    p.drawPolygon(land);

    for (const Island& island : map.islands) {
        // Keeps a tiny island visible: a radius of 50 m at 0.02 pixels per metre would be 1 pixel
        // and is raised to 3.
        const double r = std::max(3.0, island.radiusMeters * projection.pixelsPerMetre());
        const QPointF c = projection.toPixel(island.at);
        p.setPen(QPen(QColor(96, 118, 128), 1.2));
        p.setBrush(QColor(226, 232, 200));
        p.drawEllipse(c, r, r * 0.8);
    }
}

void paintGraticule(QPainter& p, const MapDescription& map, const MapProjection& projection) {
    const QFont font = labelFont(7, false);
    p.setFont(font);
    const QSize size = projection.size();
    const QPen line(QColor(90, 110, 140, 70), 1, Qt::DashLine);
    // Counts in whole tenths of a degree so that no rounding error builds up from line to line. A
    // left edge of 139.63 gives ceil(1396.3) = 1397, so the first line is at 139.7. A line falling
    // exactly on the right edge is left out.
    for (int tenth = static_cast<int>(std::ceil(map.lonLeft * 10)); tenth / 10.0 < map.lonRight; ++tenth) {
        const double lon = tenth / 10.0;
        // The x found at the top edge is used for the full height, which relies on a longitude
        // having the same x at every latitude.
        const double x = projection.toPixel({lon, map.latTop}).x();
        // Set anew in each round because the label below switches the pen to its text colour.
        p.setPen(line);
        p.drawLine(QPointF(x, 0), QPointF(x, size.height()));
        p.setPen(QColor(60, 80, 110));
        p.drawText(QPointF(x + 3, size.height() - 6), QStringLiteral("%1°E").arg(lon, 0, 'f', 1));
    }
    // Works like the longitudes, from the bottom edge upwards: 35.05 starts at 35.1, and the top
    // edge itself gets no line.
    for (int tenth = static_cast<int>(std::ceil(map.latBottom * 10)); tenth / 10.0 < map.latTop; ++tenth) {
        const double lat = tenth / 10.0;
        const double y = projection.toPixel({map.lonLeft, lat}).y();
        p.setPen(line);
        p.drawLine(QPointF(0, y), QPointF(size.width(), y));
        p.setPen(QColor(60, 80, 110));
        p.drawText(QPointF(4, y - 3), QStringLiteral("%1°N").arg(lat, 0, 'f', 1));
    }
}

void paintRoads(QPainter& p, const MapDescription& map, const MapProjection& projection) {
    for (const Road& road : map.roads) {
        const QPolygonF line = outline(road.points, projection);
        if (road.tunnel) {
            p.setPen(QPen(QColor(120, 100, 80), 2.5, Qt::DashLine, Qt::FlatCap));
        } else {
            // An open road is drawn twice: the 6 pixel brown line, then 3.5 pixels of yellow over
            // it, which leaves an edge of 1.25 on each side. A tunnel gets only the dashed line,
            // drawn by the shared call after the branches.
            p.setPen(QPen(QColor(120, 100, 80), 6, Qt::SolidLine, Qt::FlatCap));
            p.drawPolyline(line);
            p.setPen(QPen(QColor(250, 214, 120), 3.5, Qt::SolidLine, Qt::FlatCap));
        }
        p.drawPolyline(line);
        // The direction of the name comes from the first and last point, so at least two are
        // needed.
        if (!road.name.isEmpty() && line.size() >= 2) {
            const QPointF mid = (line.first() + line.last()) / 2;
            // Without save and restore the shift and rotation would carry over to the following
            // roads and layers.
            p.save();
            const QPointF d = line.last() - line.first();
            p.translate(mid);
            // atan2 gives radians and rotate takes degrees. Pixel y grows downwards and rotate
            // turns clockwise, so the signs agree: a road running 100 right and 100 down gives 45.
            p.rotate(std::atan2(d.y(), d.x()) * 180 / std::numbers::pi);
            // The offset is in the rotated frame, so the name stays 10 pixels from the line
            // between the road's ends at any angle.
            haloText(p, QPointF(0, -10), road.name, labelFont(8, false), QColor(90, 70, 50),
                     QColor(200, 225, 240));
            p.restore();
        }
    }
}

void paintPlaces(QPainter& p, const MapDescription& map, const MapProjection& projection) {
    for (const Place& place : map.places) {
        const QPointF at = projection.toPixel(place.at);
        if (place.size == QLatin1String("sea")) {
            QFont font = labelFont(15, false);
            // The extra 6 pixels between letters spread the name over the water; haloText measures
            // with the same font, so it stays centred.
            font.setLetterSpacing(QFont::AbsoluteSpacing, 6);
            haloText(p, at, place.name, font, QColor(40, 90, 150), QColor(190, 220, 238));
        } else if (place.size == QLatin1String("area")) {
            QFont font = labelFont(13, true);
            font.setLetterSpacing(QFont::AbsoluteSpacing, 4);
            haloText(p, at, place.name, font, QColor(130, 115, 85), QColor(244, 240, 224));
        } else {
            // Any size other than sea, area or city ends up here as a small place, with a white
            // dot and a lighter, smaller name, so an unknown value is still drawn.
            const bool city = place.size == QLatin1String("city");
            const double r = city ? 5 : 3.5;
            p.setPen(QPen(QColor(60, 50, 40), 1.2));
            p.setBrush(city ? QColor(200, 60, 50) : QColor(255, 255, 255));
            p.drawEllipse(at, r, r);
            haloText(p, at + QPointF(0, -14), place.name, labelFont(city ? 11 : 9, city), QColor(40, 35, 30),
                     QColor(250, 248, 240));
        }
    }
}

void paintScaleAndNorth(QPainter& p, const MapProjection& projection) {
    const QSize size = projection.size();
    // The bar is true to scale: at 0.02 pixels per metre 10 km is 200 pixels, and each of the five
    // blocks is 40 pixels or 2 km. Its right end stays 40 pixels from the map's edge, however long
    // it is.
    const double tenKm = 10000 * projection.pixelsPerMetre();
    const QPointF origin(size.width() - tenKm - 40, size.height() - 40);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    for (int i = 0; i < 5; ++i) {
        p.setBrush(i % 2 ? QColor(255, 255, 255) : QColor(40, 40, 40));
        p.drawRect(QRectF(origin.x() + i * tenKm / 5, origin.y(), tenKm / 5, 6));
    }
    const QFont font = labelFont(8, false);
    haloText(p, origin + QPointF(0, -9), QStringLiteral("0"), font, QColor(30, 30, 30),
             QColor(255, 255, 255));
    haloText(p, origin + QPointF(tenKm, -9), QStringLiteral("10 km"), font, QColor(30, 30, 30),
             QColor(255, 255, 255));

    // The arrow points straight up without asking the projection, so it holds only for a map with
    // north at the top.
    const QPointF north(size.width() - 50, 70);
    QPolygonF arrow;
    arrow << north + QPointF(0, -30) << north + QPointF(12, 14) << north + QPointF(0, 6)
          << north + QPointF(-12, 14);
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    p.setBrush(QColor(200, 60, 50));
    p.drawPolygon(arrow);
    haloText(p, north + QPointF(0, 30), QStringLiteral("N"), labelFont(11, true), QColor(30, 30, 30),
             QColor(255, 255, 255));
}

void paintTitle(QPainter& p, const MapDescription& map, const MapProjection& projection) {
    const QFont font = labelFont(16, true);
    const QFont small = labelFont(8, false);
    const QString note = QStringLiteral("海岸線は実在の地点を結んだ概略図（縮尺は正確）");
    const QFontMetrics fm(font);
    const QFontMetrics sm(small);
    // Fits the longer of the two texts plus the 14 pixel margin on each side: a title of 300 and a
    // note of 240 give 328.
    const int width = std::max(fm.horizontalAdvance(map.title), sm.horizontalAdvance(note)) + 28;
    // The right edge stays 100 pixels from the map's edge, clear of the north arrow, which begins
    // 62 pixels from it. The extra 20 in height are 8 above the title, 8 below the note and 4
    // between them.
    const QRect box(projection.size().width() - width - 100, 16, width, fm.height() + sm.height() + 20);
    p.setPen(QPen(QColor(120, 100, 70), 1.5));
    p.setBrush(QColor(252, 248, 236, 235));
    p.drawRoundedRect(box, 6, 6);
    p.setFont(font);
    p.setPen(QColor(50, 40, 30));
    p.drawText(box.adjusted(14, 8, -14, 0), Qt::AlignLeft | Qt::AlignTop, map.title);
    p.setFont(small);
    p.setPen(QColor(90, 80, 70));
    p.drawText(box.adjusted(14, 0, -14, -8), Qt::AlignLeft | Qt::AlignBottom, note);
}

} // namespace

QImage paintMap(const MapDescription& map, const MapProjection& projection) {
    QImage image(projection.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintSeaAndLand(p, map, projection);
    paintGraticule(p, map, projection);
    paintRoads(p, map, projection);
    paintPlaces(p, map, projection);
    paintScaleAndNorth(p, projection);
    paintTitle(p, map, projection);
    return image;
}

} // namespace sample
