/*
 * Checks the settings store from two sides: the program's key table against a hand-typed copy, and
 * the read and write calls against a store file in a sandbox. The table test matches both lists by
 * "section/key" and strikes off what it finds, so an entry missing on either side fails. The
 * fixture tests then read defaults from an untouched store, write values and read them back before
 * and after a flush, and plant raw text to see how malformed numbers are parsed. Planted text is
 * seen only after the file is synced and the store reopened, in that order.
 */
#include "settings/settings_store.h"

#include "support/settings_sandbox.h"

#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>
#include <map>
#include <string>

using namespace wl;
using namespace wl::settings;

namespace {

// Every setting with its section, key, type and default, typed here by hand rather than taken from
// settings_keys.h: a default changed there by mistake must fail, not read back as itself.
struct PinnedSetting {
    const char* section;
    const char* key;
    ValueType type;
    const char* defaultText; // an integer default in decimal
};

// Adding, removing or changing a setting in the program needs the same edit here. A row typed
// twice fails too, because the first match removes the key from the map being checked.
constexpr PinnedSetting kPinnedSettings[] = {
    {"KanSet", "FirstOpen", ValueType::Int, "0"},
    {"KanSet", "DemoDsp", ValueType::Int, "1"},
    {"KanSet", "GuideDsp", ValueType::Int, "1"},
    {"KanSet", "FixedSlipDsp", ValueType::Int, "1"},
    {"KanSet", "NodeSlipDsp", ValueType::Int, "1"},
    {"KanSet", "PicZoom", ValueType::Int, "1"},
    {"Settei", "CameraFolder", ValueType::Text, ""},
    {"Video", "Encoder", ValueType::Text, "ffmpeg"},
    {"Video", "Preset", ValueType::Text, "veryfast"},
    {"Last", "FilePath", ValueType::Text, ""}, // written only; absent reads as empty
    {"Last", "ColColor", ValueType::Text, "16765650"},
    {"ColumnDsp", "DateFormat", ValueType::Int, "1"},
    {"ColumnDsp", "KyoriFormat", ValueType::Int, "1"},
    {"ColumnDsp", "TimeFormat", ValueType::Int, "1"},
    {"ColumnDsp", "JisokuFormat", ValueType::Int, "1"},
    {"ColumnDsp", "KijiLen", ValueType::Int, "10"},
    {"MainFrame", "PX", ValueType::Int, "0"},
    {"MainFrame", "PY", ValueType::Int, "0"},
    {"MainFrame", "SX", ValueType::Int, "0"},
    {"MainFrame", "SY", ValueType::Int, "0"},
    {"ListDlg", "PX", ValueType::Int, "0"},
    {"ListDlg", "PY", ValueType::Int, "0"},
    {"UnderBar", "DateFormat", ValueType::Int, "1"},
    {"RulerDlg", "KyoriFormat", ValueType::Int, "1"},
    {"CRulerDlg", "PX", ValueType::Int, "20"},
    {"CRulerDlg", "PY", ValueType::Int, "20"},
    {"CRulerDlg", "SX", ValueType::Int, "150"},
    {"CRulerDlg", "SY", ValueType::Int, "50"},
    {"CTimeDlg", "PX", ValueType::Int, "20"},
    {"CTimeDlg", "PY", ValueType::Int, "20"},
    {"LayerDlg", "PX", ValueType::Int, "0"},
    {"LayerDlg", "PY", ValueType::Int, "0"},
    {"LayerDlg", "SX", ValueType::Int, "0"},
    {"LayerDlg", "SY", ValueType::Int, "0"},
};

// The section has to be part of the name because keys repeat across sections: "PX" occurs under
// MainFrame, ListDlg, CRulerDlg, CTimeDlg and LayerDlg.
std::string keyName(const char* section, const char* key) {
    return std::string(section) + "/" + key;
}

// The program's table by "section/key".
std::map<std::string, Key> programKeys() {
    std::map<std::string, Key> keys;
    // emplace keeps the first of two equal names and drops the second, so a duplicate leaves the
    // map smaller than kAllKeys. The size check in the table test relies on this.
    for (const Key& key : kAllKeys)
        keys.emplace(keyName(key.section, key.key), key);
    return keys;
}

// Brings both types to the text form used in the pinned table, so an integer default of 150
// compares as "150".
std::string defaultText(const Key& key) {
    return key.type == ValueType::Int ? std::to_string(key.intDefault) : std::string(key.textDefault);
}

class SettingsStore : public ::testing::Test {
protected:
    test::SettingsSandbox sandbox;

    // Writes a raw text under a key, as a hand-edited file or another program would.
    void writeRaw(const Key& key, const QString& text) {
        QSettings raw(sandbox.storeFile(), QSettings::IniFormat);
        raw.setValue(QStringLiteral("%1/%2").arg(key.section, key.key), text);
        // The text must be in the file before reopen() runs; the destructor of raw would write it
        // only after that.
        raw.sync();
        reopen(); // the program's store reads the file afresh, as the next process would
    }
};

} // namespace

TEST(SettingsKeys, EveryKeyHasItsPinnedTypeAndDefaultAndNoneIsMissing) {
    // A working copy that shrinks: each pinned row removes its key, and what remains at the end is
    // known to the program but not pinned.
    std::map<std::string, Key> unpinned = programKeys();
    EXPECT_EQ(unpinned.size(), kAllKeys.size()) << "a section/key pair appears twice";
    for (const PinnedSetting& pinned : kPinnedSettings) {
        const std::string name = keyName(pinned.section, pinned.key);
        const auto found = unpinned.find(name);
        if (found == unpinned.end()) {
            ADD_FAILURE() << "the program has no setting " << name;
            // Carrying on lets one run report every missing setting, and keeps the end iterator
            // from being dereferenced below.
            continue;
        }
        EXPECT_EQ(found->second.type, pinned.type) << name;
        EXPECT_EQ(defaultText(found->second), pinned.defaultText) << name;
        // Erasing invalidates the iterator, so this comes after the last use of found.
        unpinned.erase(found);
    }
    for (const auto& [name, key] : unpinned)
        ADD_FAILURE() << "setting " << name << " is not pinned here";
    // The environment dialog's own defaults, and the recent-file list.
    EXPECT_EQ(kDemoDspDialogDefault, 0);
    EXPECT_EQ(kPicZoomDialogDefault, 0);
    EXPECT_STREQ(kRecentFileSection, "Recent File List");
    ASSERT_EQ(kRecentFileCount, 7);
    for (int n = 1; n <= kRecentFileCount; ++n)
        EXPECT_EQ(recentFileKey(n), QStringLiteral("File%1").arg(n));
}

TEST_F(SettingsStore, FreshAccountReadsTheDefaults) {
    const std::map<std::string, Key> keys = programKeys();
    for (const PinnedSetting& pinned : kPinnedSettings) {
        const std::string name = keyName(pinned.section, pinned.key);
        const auto found = keys.find(name);
        // An assertion rather than an expectation, since the next line dereferences the iterator.
        ASSERT_NE(found, keys.end()) << name;
        const Key& key = found->second;
        const QString read = key.type == ValueType::Int ? QString::number(readInt(key)) : readText(key);
        EXPECT_EQ(read.toStdString(), pinned.defaultText) << name;
    }
    EXPECT_EQ(readInt(kFirstOpen), 0);
    EXPECT_EQ(readInt(kDemoDsp), 1);
    EXPECT_EQ(readInt(kRulerWidth), 150);
    EXPECT_EQ(readInt(kListArticleLength), 10);
    // The same number as the pinned text "16765650": 255 * 65536 + 210 * 256 + 210, with blue in
    // the highest of the three bytes and red in the lowest.
    EXPECT_EQ(readListDateColumnColour(), 0xFFD2D2); // RGB 210, 210, 255
    // The fallback belongs to the call, not to the key: DemoDsp reads as 1 through kDemoDsp but as
    // 0 with the dialog's own default.
    EXPECT_EQ(wl::settings::readInt("KanSet", "DemoDsp", kDemoDspDialogDefault), 0);
    EXPECT_EQ(wl::settings::readText(kRecentFileSection, recentFileKey(1), QString()), QString());
    for (int n = 1; n <= kRecentFileCount; ++n)
        EXPECT_EQ(wl::settings::readText(kRecentFileSection, recentFileKey(n), QStringLiteral("none")),
                  QStringLiteral("none"));
    // Reading defaults must not create the store file.
    EXPECT_FALSE(QFile::exists(sandbox.storeFile()));
}

TEST_F(SettingsStore, WrittenValuesReadBackAtOnceAndReachTheFileWhenFlushed) {
    EXPECT_TRUE(writeInt(kListDlgX, -250));
    EXPECT_TRUE(writeInt(kFirstOpen, 1));
    // Besides the non-ASCII characters, the comma matters: in an INI file QSettings takes an
    // unquoted comma as a list separator, and the path must come back as one string.
    const QString folder = QStringLiteral("/home/利用者/画像, 2024");
    EXPECT_TRUE(writeText(kCameraFolder, folder));
    EXPECT_TRUE(
        wl::settings::writeText(kRecentFileSection, recentFileKey(7), QStringLiteral("/data/旅行.wlm")));

    // These reads come before flush(), so a written value has to be visible without waiting for
    // the file.
    EXPECT_EQ(readInt(kListDlgX), -250);
    EXPECT_EQ(readInt(kFirstOpen), 1);
    EXPECT_EQ(readInt(kListDlgY), 0); // a neighbour in the same section keeps its default
    EXPECT_EQ(readText(kCameraFolder), folder);
    EXPECT_EQ(wl::settings::readText(QStringLiteral("Recent File List"), QStringLiteral("File7"), QString()),
              QStringLiteral("/data/旅行.wlm"));

    // In the file once flushed, for the next process to read.
    EXPECT_TRUE(flush());
    QSettings other(sandbox.storeFile(), QSettings::IniFormat);
    EXPECT_EQ(other.value("ListDlg/PX").toString(), QStringLiteral("-250"));
    EXPECT_EQ(other.value("Recent File List/File7").toString(), QStringLiteral("/data/旅行.wlm"));
}

// The whole text must be a number, with blanks around it allowed; otherwise the caller's fallback
// is returned. 4294967295 fits 32 unsigned bits and reads as the signed value with the same bits,
// -1, while 99999999999 fits neither form and gives 5.
TEST_F(SettingsStore, IntegersStoredAsTextReadLikeRegistryNumbers) {
    const struct {
        const char* stored;
        int expected;
    } cases[] = {{"42", 42}, {" 7 ", 7},   {"-3", -3}, {"4294967295", -1},
                 {"abc", 5}, {"12abc", 5}, {"", 5},    {"99999999999", 5}};
    for (const auto& c : cases) {
        writeRaw(kRulerX, QString::fromLatin1(c.stored));
        // The fallback 5 differs from the pinned default of 20, which shows that bad text yields
        // the caller's value.
        EXPECT_EQ(wl::settings::readInt("CRulerDlg", "PX", 5), c.expected) << c.stored;
    }
}

// Unlike readInt, this reader stops at the first non-digit, so "123abc" gives 123. Text without
// leading digits gives 0 rather than the default colour, and values out of range are clamped to
// the 32-bit limits.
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
    // The colour is stored in decimal: 255 * 65536 + 128 * 256 + 64 = 16744512.
    EXPECT_EQ(readText(kColColor), QStringLiteral("16744512"));
    EXPECT_EQ(readListDateColumnColour(), 0x00FF8040);
}
