#pragma once
// The attribution a tile source asks for, drawn in the map's bottom-right corner: dark text on a
// light box, in the program's map font (Japanese faces included), cut with an ellipsis where the
// map is narrower than the text.
#include <QImage>
#include <QRect>
#include <QString>

namespace wl {

// Where drawMapAttribution puts the box on a map of size (empty for empty text).
QRect mapAttributionRect(QSize size, const QString& text);

// Draws text onto image (which stays in its format; an indexed one is converted to RGB32).
void drawMapAttribution(QImage& image, const QString& text);

} // namespace wl
