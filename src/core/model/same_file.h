#pragma once
// Whether two paths name one file: what a command that writes OUT from IN checks first, so that it
// never replaces what it reads (a link or a second name of the same file included).
#include <QString>

namespace wl {

// True when both exist and are the same file (same device and inode).
bool isSameFile(const QString& a, const QString& b);

} // namespace wl
