// Text colours chosen for fixed backgrounds: the palette's own where it reads, else black or white.
#include "imaging/readable_colour.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

struct TextCase {
    const char* name;
    QColor background;
    QColor preferred;
    QColor chosen;
};

class ReadableText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ReadableText, KeepsThePreferredColourOnlyWhereItReads) {
    const TextCase& c = GetParam();
    EXPECT_EQ(readableTextOn(c.background, c.preferred), c.chosen);
}

// By the WCAG formula, whose 21:1 limit the test below expects, black on lavender has a contrast
// of about 14.4 and white about 1.5, so white is replaced, while grey 60 reaches about 7.6 and is
// kept. On grey 128, grey 150 gives only about 1.3; black at about 5.3 then wins over white at
// about 4.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadableText,
    ::testing::Values(TextCase{"LightPaletteOnLavender", QColor(210, 210, 255), Qt::black, Qt::black},
                      TextCase{"DarkPaletteOnLavender", QColor(210, 210, 255), Qt::white, Qt::black},
                      TextCase{"DarkGreyOnLavenderKept", QColor(210, 210, 255), QColor(60, 60, 60),
                               QColor(60, 60, 60)},
                      TextCase{"BlackOnDarkWindow", QColor(40, 40, 40), Qt::black, Qt::white},
                      TextCase{"WhiteOnDarkWindowKept", QColor(40, 40, 40), Qt::white, Qt::white},
                      TextCase{"GreyOnMidGrey", QColor(128, 128, 128), QColor(150, 150, 150), Qt::black}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(ContrastRatio, SpansOneToTwentyOne) {
    // (1.0 + 0.05) / (0.0 + 0.05) = 21; the swapped call shows that the order of the two colours
    // does not matter.
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::white, Qt::black), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(QColor(210, 210, 255), QColor(210, 210, 255)), 1.0);
}

} // namespace
} // namespace wl
