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

// Names from files: one '?' for each character CP932 cannot hold, whatever its UTF-16 length.
TEST(Cp932, TextFromFilesKeepsWhatCp932HoldsCharacterByCharacter) {
    const QChar high(0xD842), low(0xDFB7);
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QStringLiteral("Walk 1"), QByteArray("Walk 1")},
        {QString::fromUtf8("表示"), QByteArray("\x95\x5c\x8e\xa6")},
        {QString::fromUtf8("𠮷野家の散歩 😀"), QByteArray("?\x96\xec\x89\xc6\x82\xcc\x8e\x55\x95\xe0 ?")},
        {QString::fromUtf8("😀😀"), QByteArray("??")},
        {QString(QChar(0xE05F)), QByteArray("\xf0\xa0")},
        {QString(high), QByteArray("?")},
        {QString(low) + QString(high), QByteArray("??")},
        {QString(high) + QStringLiteral("a"), QByteArray("?a")},
        {QString(high) + QString(high) + QString(low), QByteArray("??")}, // a lone one, then a pair
        {QString(), QByteArray()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toCp932Lossy(c.text).toHex(), c.bytes.toHex()) << c.text.toStdString();
}

TEST(Cp932, ALoneSurrogateIsACharacterOfItsOwnForTheCounterAndTheRefusal) {
    const QString text = QString(QChar(0xD842)) + QString::fromUtf8("あ😀");
    EXPECT_EQ(cp932CounterLength(text), 2 + 2 + 2);
    EXPECT_EQ(cp932Unrepresentable(text), QString(QChar(0xD842)) + QString::fromUtf8("😀"));
}
