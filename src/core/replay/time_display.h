#pragma once
// The time display: the text of the shown frame in the bar's date style, the size of the window that
// shows it in seven-segment digits, where that window may stand, and the same box stamped into the
// top-left corner of a captured picture.
#include "model/records.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QImage;

namespace wl {

// The characters a date style writes: 19, 16, 14, 11, 11, 8, 8, 5 for styles 1 .. 8; any other
// style counts as 5.
int dateStyleLength(int dateStyle);
// The window: (length x 16 + 8) x 35 pixels.
QSize timeWindowSize(int dateStyle);

// timeText: the time of the shown frame (frameDate) in the date style.
QString timeText(const ReplaySettings& settings, int dateStyle);

// Where the window may stand on a desktop: negative coordinates become 0, then the window is kept
// whole on the desktop (the desktop's own top-left counts as 0, 0).
QPoint keepTimeWindowOnDesktop(QPoint wanted, QSize window, const QRect& desktop);

// The stamp of a capture: the time display's box for text at (50, 50), its glyphs from (54, 52).
constexpr QPoint kStampOrigin(50, 50);
QRect stampBox(const QString& text);
void stampTime(QImage& picture, const QString& text);

} // namespace wl
