/*
 * Paints the time text by copying fixed-size cells out of one strip image, so no font is involved.
 * digitStrip loads that image, glyphIndex turns a character into a cell number, and drawTimeBox
 * frames the box and then copies one cell per character.
 */
#include "imaging/digit_strip.h"

#include <QPainter>

namespace wl {

const QImage& digitStrip() {
    // Loaded and converted once, on the first call.
    static const QImage strip =
        QImage(QStringLiteral(":/digits/digit_strip.png")).convertToFormat(QImage::Format_RGB32);
    return strip;
}

int glyphIndex(QChar c) {
    if (c == QLatin1Char(' '))
        return -1;
    if (c == QLatin1Char(':'))
        return 10;
    if (c == QLatin1Char('.'))
        return 11;
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    return 0;
}

void drawTimeBox(QPainter& painter, const QRect& box, QPoint firstGlyph, const QString& text) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QColor(kTimeBoxOutline));
    painter.setBrush(Qt::black);
    // A 1-pixel pen draws the outline on the rectangle's edge pixels: one less each way.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    painter.drawRect(box.adjusted(2, 2, -3, -3));
    const QImage& strip = digitStrip();
    for (int i = 0; i < text.size(); ++i) {
        const int glyph = glyphIndex(text.at(i));
        // The position comes from i, so a skipped space still takes up its cell: in "1 2" the 2
        // lands 32 pixels from firstGlyph.
        if (glyph < 0)
            continue;
        painter.drawImage(QPoint(firstGlyph.x() + kGlyphWidth * i, firstGlyph.y()), strip,
                          QRect(kGlyphWidth * glyph, 0, kGlyphWidth, kGlyphHeight));
    }
    painter.restore();
}

} // namespace wl
