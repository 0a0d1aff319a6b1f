// The time display's text, window size and placement, and the stamp it leaves in captured pictures.
#include "imaging/digit_strip.h"
#include "model/replay_state.h"
#include "replay/time_display.h"

#include <QImage>
#include <gtest/gtest.h>

namespace wl {
namespace {

TEST(TimeDisplay, TheWindowFitsTheLongestTextOfEachDateStyle) {
    const int lengths[] = {19, 16, 14, 11, 11, 8, 8, 5};
    for (int style = 1; style <= 8; ++style) {
        EXPECT_EQ(dateStyleLength(style), lengths[style - 1]) << style;
        EXPECT_EQ(timeWindowSize(style), QSize(lengths[style - 1] * 16 + 8, 35)) << style;
    }
    EXPECT_EQ(timeWindowSize(1).width(), 312);
    EXPECT_EQ(timeWindowSize(8).width(), 88);
    EXPECT_EQ(dateStyleLength(0), 5);
    EXPECT_EQ(dateStyleLength(9), 5);
}

TEST(TimeDisplay, TheTextIsTheShownFrameInTheDateStyle) {
    ReplaySettings s = defaultReplaySettings();
    s.replayStart.date = 36925.0 + (23 * 3600 + 58 * 60) / 86400.0; // 2001-02-03 23:58:00
    s.secondsPerFrame = 10000.0f / 2400.0f;
    s.shownFrame = 14; // 58.33 s in, truncated
    EXPECT_EQ(timeText(s, 1), QStringLiteral("2001.02.03 23:58:58"));
    EXPECT_EQ(timeText(s, 8), QStringLiteral("23:58"));
    s.shownFrame = 6; // 25.0f in single precision, 24.99 in double
    EXPECT_EQ(timeText(s, 7), QStringLiteral("23:58:25"));
}

TEST(TimeDisplay, TheWindowStaysWholeOnTheDesktop) {
    const QRect desktop(0, 0, 1920, 1080);
    const QSize window = timeWindowSize(1);
    struct Case {
        QPoint wanted, placed;
    } cases[] = {
        {{-5, 100000}, {0, 1080 - 35}}, // negative to 0, too low to the lowest place that fits
        {{20, 20}, {20, 20}},           // as stored
        {{5000, -3}, {1920 - 312, 0}},  // past the right edge: the right edges meet
        {{1608, 1045}, {1608, 1045}},   // exactly in the corner
    };
    for (const Case& c : cases)
        EXPECT_EQ(keepTimeWindowOnDesktop(c.wanted, window, desktop), c.placed)
            << c.wanted.x() << "," << c.wanted.y();
}

TEST(TimeDisplay, EveryCharacterHasItsGlyph) {
    EXPECT_EQ(glyphIndex(QLatin1Char('0')), 0);
    EXPECT_EQ(glyphIndex(QLatin1Char('9')), 9);
    EXPECT_EQ(glyphIndex(QLatin1Char(':')), 10);
    EXPECT_EQ(glyphIndex(QLatin1Char('.')), 11);
    EXPECT_EQ(glyphIndex(QLatin1Char(' ')), -1);
    EXPECT_EQ(glyphIndex(QLatin1Char('x')), 0);
    ASSERT_EQ(digitStrip().size(), QSize(192, 27));
}

TEST(TimeDisplay, TheStampIsTheDisplaysBoxAtFiftyFifty) {
    QImage picture(400, 120, QImage::Format_RGB32);
    picture.fill(qRgb(255, 255, 255));
    const QString text = QStringLiteral("2001.02.03 23:58:59");
    stampTime(picture, text);
    const QRgb outline = qRgb(112, 146, 190);
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    // The box (50, 50) .. (362, 85): outline on its edge pixels, black within, the picture around it.
    EXPECT_EQ(stampBox(text), QRect(50, 50, 312, 35));
    EXPECT_EQ(picture.pixel(50, 50), outline);
    EXPECT_EQ(picture.pixel(361, 84), outline);
    EXPECT_EQ(picture.pixel(200, 84), outline);
    EXPECT_EQ(picture.pixel(51, 51), black);
    EXPECT_EQ(picture.pixel(49, 50), white);
    EXPECT_EQ(picture.pixel(362, 50), white);
    EXPECT_EQ(picture.pixel(100, 85), white);
    // Glyph i at (54 + 16 i, 52): each cell is the strip's glyph, the space (i = 10) a black cell.
    const QImage strip = digitStrip();
    for (int i = 0; i < text.size(); ++i) {
        const QImage cell = picture.copy(54 + 16 * i, 52, 16, 27);
        const int glyph = glyphIndex(text.at(i));
        if (glyph < 0) {
            QImage empty(16, 27, QImage::Format_RGB32);
            empty.fill(black);
            EXPECT_EQ(cell, empty) << i;
        } else {
            EXPECT_EQ(cell, strip.copy(16 * glyph, 0, 16, 27)) << i;
        }
    }
}

TEST(TimeDisplay, TheStripIsYellowOnBlack) {
    const QImage& strip = digitStrip();
    ASSERT_FALSE(strip.isNull());
    int yellow = 0;
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x) {
            const QRgb p = strip.pixel(x, y);
            ASSERT_TRUE(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 0)) << x << "," << y;
            yellow += p == qRgb(255, 255, 0);
        }
    EXPECT_GT(yellow, 12 * 20); // every glyph draws something
}

} // namespace
} // namespace wl
