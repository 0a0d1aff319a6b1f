/*
 * Sizes, places and draws the box that shows the time of the shown frame. The window is sized from
 * the date style before any text exists, the stamp from the actual text; both use the same glyph
 * width and padding.
 */
#include "replay/time_display.h"

#include "imaging/digit_strip.h"
#include "list/value_formats.h"
#include "replay/playback.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

namespace wl {

int dateStyleLength(int dateStyle) {
    static constexpr int kLengths[] = {19, 16, 14, 11, 11, 8, 8, 5};
    return dateStyle >= 1 && dateStyle <= kDateStyleCount ? kLengths[dateStyle - 1] : 5;
}

QSize timeWindowSize(int dateStyle) {
    return {dateStyleLength(dateStyle) * kGlyphWidth + 8, 35};
}

QString timeText(const ReplaySettings& settings, int dateStyle) {
    return FormatDate(frameDate(settings, settings.shownFrame), dateStyle);
}

QPoint keepTimeWindowOnDesktop(QPoint wanted, QSize window, const QRect& desktop) {
    // The far edge is applied last: on a desktop 1920 wide a window of 312 wanted at 1800 moves to
    // 1608, and one wider than the desktop starts left of it.
    const int x =
        std::min(std::max(wanted.x(), desktop.left()), desktop.left() + desktop.width() - window.width());
    const int y =
        std::min(std::max(wanted.y(), desktop.top()), desktop.top() + desktop.height() - window.height());
    return {x, y};
}

QRect stampBox(const QString& text) {
    return {kStampOrigin, QSize(static_cast<int>(text.size()) * kGlyphWidth + 8, 35)};
}

void stampTime(QImage& picture, const QString& text) {
    QPainter painter(&picture);
    drawTimeBox(painter, stampBox(text), kStampOrigin + QPoint(4, 2), text);
}

} // namespace wl
