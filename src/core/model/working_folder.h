#pragma once
// The program's private working folder, inside the platform's temporary folder unless another root
// was set. It is shared by every process of the user: no operation works in it directly, each makes
// a private folder of its own inside it (model/operation_folder.h). It is created when missing and
// never removed.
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
