#pragma once
// The program's private working folder, inside the platform's temporary folder unless another root
// was set. Every cabinet operation and the image encoder use it; it is created when missing and never
// removed.
#include "text/result.h"

#include <QString>

namespace wl {

// Puts the working folder, without a trailing separator, into folder ("" on failure:
// msg::kWorkingFolderFailed with a detail line saying why). The folder is created with mode 0700; one that is
// not a real directory owned by this user is refused, and one owned by this user with other permissions is
// set to 0700.
Result getWorkingFolder(QString& folder);

// Sets the folder the working folder lives in: empty (the start value) for the platform's temporary
// folder, or a folder of the caller's choice (the tests use one of their own). Returns the previous
// value.
QString setWorkingFolderRoot(const QString& root);

} // namespace wl
