#pragma once
// The digit strip of the time display: twelve 16 x 27 seven-segment glyphs, yellow on black (the
// digits 0 to 9, a colon, a full stop), drawn for this program (resources/digits/digit_strip.png,
// made by tools/draw_digit_strip.py). The time window paints its text with it and captures stamp
// the same box into their pictures.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;

namespace wl {

constexpr int kGlyphWidth = 16;
constexpr int kGlyphHeight = 27;
constexpr int kGlyphCount = 12;
// The outline of the box the digits stand in.
constexpr QRgb kTimeBoxOutline = qRgb(112, 146, 190);

// The strip, 192 x 27; a null image when the resource is missing.
const QImage& digitStrip();

// The glyph of a character: a colon 10, a full stop 11, a digit its value, anything else 0; -1 for a
// space, which leaves its cell black.
int glyphIndex(QChar c);

// The box of the time display: box filled black with a 1-pixel outline, a black rectangle 2 pixels
// further in, then the glyphs of text side by side from firstGlyph.
void drawTimeBox(QPainter& painter, const QRect& box, QPoint firstGlyph, const QString& text);

} // namespace wl
