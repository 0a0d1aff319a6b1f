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

// Half of a pair of surrogates is no character at all: CP932 cannot hold it, and the editors count it
// as two bytes and name it, so that nothing typed or pasted is saved as '?' behind the user's back.
TEST(Cp932, ALoneSurrogateIsRefusedCountedAndNamed) {
    const QString pair = QString::fromUtf16(u"\U0001F600");
    const QString high = pair.left(1);
    const QString low = pair.mid(1);
    const struct {
        QString text;
        int counted;
        QString unrepresentable;
    } cases[] = {
        {QStringLiteral("aあ"), 3, QString()},
        {QStringLiteral("a") + high, 3, high}, // the last character is half a pair
        {low + QStringLiteral("a"), 3, low},   // the first is the other half
        {high, 2, high},
        {QStringLiteral("a") + pair, 3, pair},
        {pair + pair, 4, pair},
        {QString(), 0, QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toCp932(c.text).has_value(), c.unrepresentable.isEmpty()) << c.text.size();
        EXPECT_EQ(cp932CounterLength(c.text), c.counted) << c.text.size();
        EXPECT_EQ(cp932Unrepresentable(c.text), c.unrepresentable) << c.text.size();
    }
}

TEST(Cp932, ClippingNeverSplitsADoubleByteCharacter) {
    const QByteArray bytes = *toCp932(QStringLiteral("abあい"));
    EXPECT_EQ(clipCp932(bytes, 3), QByteArray("ab"));
    EXPECT_EQ(clipCp932(bytes, 4), bytes.left(4));
    char field[5];
    storeCp932Field(field, sizeof field, bytes);
    EXPECT_EQ(cp932FieldBytes(field, sizeof field), bytes.left(4));
}

TEST(Cp932, FieldWithoutTerminatorStopsAtItsWidth) {
    const char field[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(fromCp932Field(field, sizeof field), QStringLiteral("abcd"));
    EXPECT_EQ(fromCp932(QByteArray("a\x81", 2)), QStringLiteral("a\uFFFD"));
}
