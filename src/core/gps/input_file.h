#pragma once
// The track and map files a GPS replay is made from, opened for reading. Only a regular file (or a
// link to one) is opened: a FIFO would block the open for good and a device such as /dev/zero never
// ends, so either is refused by its kind before it is opened, and the opened file is checked again
// (something swapped in under the name meanwhile is refused, and the open never waits).
#include "text/result.h"

#include <QString>

class QFile;

namespace wl {

// Fails with msg::kOpenFailed, the path and the reason (not a regular file, or the system's reason).
Result openInputFile(const QString& path, QFile& file);

} // namespace wl
