/*
 * Checks conversion between QString and CP932 bytes both ways, and that clipping and fixed-width
 * fields cut between characters.
 */
#include "text/cp932.h"

#include <gtest/gtest.h>

using namespace wl;

TEST(Cp932, RoundTripsJapaneseAndRefusesWhatItCannotHold) {
    const QString text = QStringLiteral("表示ソ能～…");
    auto bytes = toCp932(text);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->toHex(), QByteArray("955c8ea6835c945c81608163"));
    EXPECT_EQ(fromCp932(*bytes), text);
    EXPECT_FALSE(toCp932(QStringLiteral("😀")).has_value());
    EXPECT_EQ(cp932Length(QStringLiteral("aあ")).value(), 3);
}

TEST(Cp932, ClippingNeverSplitsADoubleByteCharacter) {
    const QByteArray bytes = *toCp932(QStringLiteral("abあい"));
    // "abあい" takes six bytes, two for each kana. A limit of 3 falls inside あ and drops it whole; 4
    // ends just after it.
    EXPECT_EQ(clipCp932(bytes, 3), QByteArray("ab"));
    EXPECT_EQ(clipCp932(bytes, 4), bytes.left(4));
    char field[5];
    storeCp932Field(field, sizeof field, bytes);
    EXPECT_EQ(cp932FieldBytes(field, sizeof field), bytes.left(4));
}

TEST(Cp932, FieldWithoutTerminatorStopsAtItsWidth) {
    const char field[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(fromCp932Field(field, sizeof field), QStringLiteral("abcd"));
    // 0x81 opens a two-byte character that never comes, so it decodes to the replacement
    // character.
    EXPECT_EQ(fromCp932(QByteArray("a\x81", 2)), QStringLiteral("a\uFFFD"));
}
