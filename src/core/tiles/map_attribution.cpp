/*
 * Measures a credit text and paints it on a light box in the bottom-right corner of a map image.
 * Measuring and painting go through the same font, padding and eliding step, so the box that
 * mapAttributionRect returns fits the text drawMapAttribution writes into it.
 */
#include "tiles/map_attribution.h"

#include "imaging/picture_draw.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace wl {
namespace {

constexpr int kPointSize = 9; // at the map's 96 dpi: text of 12 pixels, legible at one to one
constexpr int kDpi = 96;
constexpr int kPadding = 3; // around the text inside the box

QFont attributionFont() {
    return makeFont(QString::fromLatin1(kDefaultFontFace), kPointSize, false, kDpi);
}

// The padding on both sides comes off before eliding: a map 200 pixels wide leaves 194 for the
// text. Below 6 pixels the max keeps the width at 0 instead of negative.
QString shownText(const QFontMetrics& metrics, QSize size, const QString& text) {
    return metrics.elidedText(text, Qt::ElideRight, std::max(0, size.width() - 2 * kPadding));
}

} // namespace

QRect mapAttributionRect(QSize size, const QString& text) {
    if (text.isEmpty())
        return {};
    const QFontMetrics metrics = mapFontMetrics(attributionFont());
    const QString shown = shownText(metrics, size, text);
    const int width = std::min(size.width(), metrics.horizontalAdvance(shown) + 2 * kPadding);
    const int height = std::min(size.height(), metrics.height() + 2 * kPadding);
    return QRect(size.width() - width, size.height() - height, width, height);
}

void drawMapAttribution(QImage& image, const QString& text) {
    const QRect box = mapAttributionRect(image.size(), text);
    if (box.isEmpty())
        return;
    // QPainter cannot paint on an Indexed8 image, and a two-colour one cannot hold the blended
    // box, so the conversion comes before the painter is made.
    if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono)
        image = image.convertToFormat(QImage::Format_RGB32);
    const QFont font = attributionFont();
    QPainter painter(&image);
    painter.fillRect(box, QColor(255, 255, 255, 210));
    painter.setFont(font);
    painter.setPen(QColor(40, 40, 40));
    painter.drawText(box.adjusted(kPadding, kPadding, -kPadding, -kPadding), Qt::AlignLeft | Qt::AlignVCenter,
                     shownText(mapFontMetrics(font), image.size(), text));
}

} // namespace wl
