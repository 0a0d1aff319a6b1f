#pragma once
// The per-user settings store: read at the moment of use, written at the moment of change, no cache of
// our own. Values live in QSettings (native format) under the maker "Orvendal" and the application
// "Wayloom". The process keeps one store open: a write changes it at once for every reader, and reaches
// the disk when Qt's event loop next goes idle, at flush() and when the process ends, so a burst of
// writes costs one file write instead of one each.
#include "settings/settings_keys.h"

#include <QString>
#include <cstdint>

namespace wl::settings {

// The stored integer, or the key's default when the value or its section is absent or does not read as a
// 32-bit integer (unsigned 32-bit texts read back as the signed value with the same bits).
int readInt(const Key& key);
// False when the store cannot be written (callers may ignore it).
bool writeInt(const Key& key, int value);
// The stored text, or the key's default when the value or its section is absent.
QString readText(const Key& key);
bool writeText(const Key& key, const QString& text);

// Whether the store holds a value for the key (a window that has never stored its place has none).
bool isStored(const Key& key);

// The same for names made at run time (the recent-file entries, say), with their own default.
int readInt(const QString& section, const QString& key, int def);
bool writeInt(const QString& section, const QString& key, int value);
QString readText(const QString& section, const QString& key, const QString& def);
bool writeText(const QString& section, const QString& key, const QString& text);

// Writes what is pending to the disk; false when that failed.
bool flush();
// Flushes and closes the store; the next access opens it afresh at the path QSettings has now (tests
// point it at a folder of their own).
void reopen();

// Key name of entry n (1 to 7) of the recent-file list: "File1" ...
QString recentFileKey(int n);

// The leading decimal number of text, as the C library's atol reads it: blanks skipped, an optional
// sign, digits up to the first non-digit; 0 when there are none; saturated to the 32-bit range.
int32_t leadingDecimalValue(const QString& text);

// The date-column colour of the list (0x00BBGGRR), stored as decimal text.
int32_t readListDateColumnColour();
bool writeListDateColumnColour(int32_t colour);

} // namespace wl::settings
