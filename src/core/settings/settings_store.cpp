/*
 * Holds one QSettings object for the process, opened by the first access, and sends every read and
 * write through it. The overloads taking a Key unpack it and forward to those taking section and
 * key names, which join both into one path. Flushing and reopening work on the holder instead, so
 * they never open a store just to close it.
 */
#include "settings/settings_store.h"

#include <QSettings>
#include <QStringList>
#include <limits>
#include <memory>

namespace wl::settings {
namespace {

// Hands out the holder rather than the store, so that flush() can tell that nothing is open and
// reopen() can empty it.
std::unique_ptr<QSettings>& openStore() {
    static std::unique_ptr<QSettings> store; // destroyed at exit, which writes what is pending
    return store;
}

QSettings& store() {
    std::unique_ptr<QSettings>& s = openStore();
    if (!s)
        s = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "Orvendal", "Wayloom");
    return *s;
}

QString path(const QString& section, const QString& key) {
    return section + QLatin1Char('/') + key;
}

// Qt's INI files hand back text; the registry hands back numbers. Both become the stored text.
QString storedText(const QVariant& value) {
    // An INI value with unquoted commas arrives as a list; joining restores the text, so a,b does
    // not read back as empty.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

// setValue() returns nothing, so the status is the only sign of failure. A write still pending can
// fail later, which flush() reports.
bool write(const QString& section, const QString& key, const QVariant& value) {
    QSettings& s = store();
    s.setValue(path(section, key), value);
    return s.status() == QSettings::NoError;
}

} // namespace

int readInt(const QString& section, const QString& key, int def) {
    const QVariant value = store().value(path(section, key));
    if (!value.isValid())
        return def;
    // Going through text treats both storage forms alike. "4294967295" fails as signed, passes as
    // unsigned and returns -1; "abc" fails both and returns def.
    const QString text = storedText(value).trimmed();
    bool ok = false;
    const int signedValue = text.toInt(&ok);
    if (ok)
        return signedValue;
    // A 32-bit registry number written as unsigned reads back with the same bits.
    const uint unsignedValue = text.toUInt(&ok);
    return ok ? static_cast<int>(unsignedValue) : def;
}

bool writeInt(const QString& section, const QString& key, int value) {
    return write(section, key, value);
}

// A stored empty text counts as present and is returned instead of def.
QString readText(const QString& section, const QString& key, const QString& def) {
    const QVariant value = store().value(path(section, key));
    return value.isValid() ? storedText(value) : def;
}

bool writeText(const QString& section, const QString& key, const QString& text) {
    return write(section, key, text);
}

int readInt(const Key& key) {
    return readInt(QLatin1String(key.section), QLatin1String(key.key), key.intDefault);
}

bool isStored(const Key& key) {
    return store().contains(path(QLatin1String(key.section), QLatin1String(key.key)));
}

bool writeInt(const Key& key, int value) {
    return writeInt(QLatin1String(key.section), QLatin1String(key.key), value);
}

QString readText(const Key& key) {
    return readText(QLatin1String(key.section), QLatin1String(key.key), QString::fromUtf8(key.textDefault));
}

bool writeText(const Key& key, const QString& text) {
    return writeText(QLatin1String(key.section), QLatin1String(key.key), text);
}

bool flush() {
    std::unique_ptr<QSettings>& s = openStore();
    if (!s)
        return true;
    s->sync();
    return s->status() == QSettings::NoError;
}

// References obtained from store() end here, so none may be kept across this call.
void reopen() {
    flush();
    openStore().reset();
}

QString recentFileKey(int n) {
    return QStringLiteral("File%1").arg(n);
}

int32_t leadingDecimalValue(const QString& text) {
    int i = 0;
    while (i < text.size() &&
           (text[i] == QLatin1Char(' ') || (text[i] >= QLatin1Char('\t') && text[i] <= QLatin1Char('\r'))))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    int64_t value = 0;
    // One more than the largest int32_t, so that -2147483648 can still be reached. Capping at
    // every digit keeps the 64-bit product from overflowing however long the text is:
    // "-9999999999" gives -2147483648, and without the sign 2147483647.
    constexpr int64_t kLimit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        value = std::min(kLimit, value * 10 + (text[i].unicode() - '0'));
    if (negative)
        return static_cast<int32_t>(-value);
    return static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}

// The key's default applies only when nothing is stored; a stored text without leading digits
// gives 0.
int32_t readListDateColumnColour() {
    return leadingDecimalValue(readText(kColColor));
}

bool writeListDateColumnColour(int32_t colour) {
    return writeText(kColColor, QString::number(colour));
}

} // namespace wl::settings
