// The cached measuring of the column widths gives what measuring each text would give.
#include "ui/list/text_width_cache.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace wl::ui {
namespace {

// The first pass meets each text new and the second asks for it again, so fresh and repeated
// answers are both held to horizontalAdvance of the same metrics.
TEST(TextWidthCache, AgreesWithMeasuringEveryText) {
    const QFontMetrics metrics(QApplication::font());
    TextWidthCache cache(metrics);
    // Digits with separators, a sign, Japanese, Latin letters, an ellipsis, the empty text and
    // bare spaces are mixed, so agreement does not rest on one kind of text.
    const QStringList texts = {"2024.07.20 06:20:00",
                               "1999.12.31 23:59:59",
                               "0",
                               "111",
                               "86157",
                               "-1500",
                               "139.715820",
                               QStringLiteral("東京湾フェリー かなや丸"),
                               QStringLiteral("金谷港に到…"),
                               "",
                               "   ",
                               "No",
                               "Ntno"};
    for (int pass = 0; pass < 2; ++pass)
        for (const QString& text : texts)
            EXPECT_EQ(cache.width(text), metrics.horizontalAdvance(text)) << text.toStdString();
}

} // namespace
} // namespace wl::ui
