#pragma once
// The hidden file a video grows in beside its place, ".NAME.<process id>-XXXXXX.part", renamed to NAME
// when whole. Its name carries the id of the process writing it, so that the part a killed process
// left behind is known for what it is: the next export into the same folder removes it, and leaves
// the parts of processes that still run.
#include <QString>

namespace wl {

// The QTemporaryFile template of the part for target (an absolute path).
QString videoPartTemplate(const QString& target);

// Removes, in folder, this user's video parts whose process no longer runs. Returns how many.
int removeStaleVideoParts(const QString& folder);

} // namespace wl
