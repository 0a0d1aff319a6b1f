#pragma once
// Stored colours (0x00BBGGRR) to and from Qt's.
#include "model/records.h"

#include <QColor>

namespace wl {

inline QColor qColourOf(Colour v) {
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

inline Colour colourOf(const QColor& c) {
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

} // namespace wl
