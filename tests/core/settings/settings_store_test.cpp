#include "settings/settings_store.h"

#include "support/settings_sandbox.h"

#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace wl;
using namespace wl::settings;

namespace {

class SettingsStore : public ::testing::Test {
protected:
    test::SettingsSandbox sandbox;

    // Writes a raw text under a key, as a hand-edited file or another program would.
    void writeRaw(const Key& key, const QString& text) {
        QSettings raw(sandbox.storeFile(), QSettings::IniFormat);
        raw.setValue(QStringLiteral("%1/%2").arg(key.section, key.key), text);
        raw.sync();
    }
};

} // namespace

TEST_F(SettingsStore, FreshAccountReadsTheDefaults) {
    for (const Key& key : kAllKeys) {
        if (key.type == ValueType::Int)
            EXPECT_EQ(readInt(key), key.intDefault) << key.section << "/" << key.key;
        else
            EXPECT_EQ(readText(key), QString::fromUtf8(key.textDefault)) << key.section << "/" << key.key;
    }
    EXPECT_EQ(readInt(kFirstOpen), 0);
    EXPECT_EQ(readInt(kDemoDsp), 1);
    EXPECT_EQ(readInt(kRulerWidth), 150);
    EXPECT_EQ(readInt(kListArticleLength), 10);
    EXPECT_EQ(readListDateColumnColour(), 0xFFD2D2); // RGB 210, 210, 255
    EXPECT_EQ(GetProfileInt("KanSet", "DemoDsp", kDemoDspDialogDefault), 0);
    EXPECT_EQ(GetProfileString(kRecentFileSection, recentFileKey(1), QString()), QString());
    EXPECT_FALSE(QFile::exists(sandbox.storeFile()));

    std::set<std::string> names;
    for (const Key& key : kAllKeys)
        EXPECT_TRUE(names.insert(std::string(key.section) + "/" + key.key).second) << key.key;
}

TEST_F(SettingsStore, WrittenValuesAreStoredAtOnceAndReadBack) {
    EXPECT_TRUE(writeInt(kListDlgX, -250));
    EXPECT_TRUE(writeInt(kFirstOpen, 1));
    const QString folder = QStringLiteral("/home/利用者/画像, 2024");
    EXPECT_TRUE(writeText(kCameraFolder, folder));
    EXPECT_TRUE(WriteProfileString(kRecentFileSection, recentFileKey(7), QStringLiteral("/data/旅行.wlm")));

    EXPECT_EQ(readInt(kListDlgX), -250);
    EXPECT_EQ(readInt(kFirstOpen), 1);
    EXPECT_EQ(readInt(kListDlgY), 0); // a neighbour in the same section keeps its default
    EXPECT_EQ(readText(kCameraFolder), folder);
    EXPECT_EQ(GetProfileString(QStringLiteral("Recent File List"), QStringLiteral("File7"), QString()),
              QStringLiteral("/data/旅行.wlm"));

    // Already in the file, for the next process to read.
    QSettings other(sandbox.storeFile(), QSettings::IniFormat);
    EXPECT_EQ(other.value("ListDlg/PX").toString(), QStringLiteral("-250"));
    EXPECT_EQ(other.value("Recent File List/File7").toString(), QStringLiteral("/data/旅行.wlm"));
}

TEST_F(SettingsStore, IntegersStoredAsTextReadLikeRegistryNumbers) {
    const struct {
        const char* stored;
        int expected;
    } cases[] = {{"42", 42}, {" 7 ", 7},   {"-3", -3}, {"4294967295", -1},
                 {"abc", 5}, {"12abc", 5}, {"", 5},    {"99999999999", 5}};
    for (const auto& c : cases) {
        writeRaw(kRulerX, QString::fromLatin1(c.stored));
        EXPECT_EQ(GetProfileInt("CRulerDlg", "PX", 5), c.expected) << c.stored;
    }
}

TEST_F(SettingsStore, DateColumnColourReadsTheLeadingDigits) {
    const struct {
        const char* stored;
        int32_t expected;
    } cases[] = {{"255", 255},
                 {"123abc", 123},
                 {"abc", 0},
                 {"", 0},
                 {"  -5x", -5},
                 {"+17", 17},
                 {"99999999999", 2147483647},
                 {"-99999999999", INT32_MIN}};
    for (const auto& c : cases) {
        writeRaw(kColColor, QString::fromLatin1(c.stored));
        EXPECT_EQ(readListDateColumnColour(), c.expected) << c.stored;
    }
    EXPECT_TRUE(writeListDateColumnColour(0x00FF8040));
    EXPECT_EQ(readText(kColColor), QStringLiteral("16744512"));
    EXPECT_EQ(readListDateColumnColour(), 0x00FF8040);
}
