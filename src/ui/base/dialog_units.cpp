/*
 * Measures the font once, so that later conversions are plain integer arithmetic.
 */
#include "ui/base/dialog_units.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>

namespace wl::ui {

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // An advance of 340 gives 340 / 26 = 13, then (13 + 1) / 2 = 7.
    baseX_ = std::max(1, (metrics.horizontalAdvance(letters) / 26 + 1) / 2);
    baseY_ = std::max(1, metrics.height());
}

} // namespace wl::ui
