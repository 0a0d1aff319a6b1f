#pragma once
// The per-user settings store: read at the moment of use, written at the moment of change, no cache.
// Values live in QSettings (native format) under the maker "Orvendal" and the application "Wayloom".
#include "settings/settings_keys.h"

#include <QString>
#include <cstdint>

namespace wl {

// The stored integer, or def when the value or its section is absent or does not read as a 32-bit
// integer (unsigned 32-bit texts read back as the signed value with the same bits).
int GetProfileInt(const QString& section, const QString& key, int def);
// Writes at once; false when the store could not be written (callers may ignore it).
bool WriteProfileInt(const QString& section, const QString& key, int value);
// The stored text, or def when the value or its section is absent.
QString GetProfileString(const QString& section, const QString& key, const QString& def);
bool WriteProfileString(const QString& section, const QString& key, const QString& text);

namespace settings {

// The same four operations addressed by a table entry, with the table's default.
int readInt(const Key& key);
bool writeInt(const Key& key, int value);
QString readText(const Key& key);
bool writeText(const Key& key, const QString& text);

// Key name of entry n (1 to 7) of the recent-file list: "File1" ...
QString recentFileKey(int n);

// The leading decimal number of text, as the C library's atol reads it: blanks skipped, an optional
// sign, digits up to the first non-digit; 0 when there are none; saturated to the 32-bit range.
int32_t leadingDecimalValue(const QString& text);

// The date-column colour of the list (0x00BBGGRR), stored as decimal text.
int32_t readListDateColumnColour();
bool writeListDateColumnColour(int32_t colour);

} // namespace settings
} // namespace wl
