#pragma once
// The program's private working folder inside the platform's temporary folder. Every cabinet
// operation and the image encoder use it; it is created when missing and never removed.
#include "text/result.h"

#include <QString>

namespace wl {

// Puts the working folder, without a trailing separator, into folder ("" on failure:
// msg::kWorkingFolderFailed with a detail line saying why). The folder is created with mode 0700; one that is
// not a real directory owned by this user is refused, and one owned by this user with other permissions is
// set to 0700.
Result getWorkingFolder(QString& folder);

// Test seam: the temporary folder the working folder is made in (empty: the platform's own).
// Returns the previous value.
QString setTemporaryRootForTests(const QString& root);

} // namespace wl
