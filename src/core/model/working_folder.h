#pragma once
// The program's private working folder, inside the platform's temporary folder unless another root
// was set: one per user, named after the program and the user's id ("Wayloom-1000"). It is shared by
// every process of the user: no operation works in it directly, each makes a private folder of its own
// inside it (model/operation_folder.h). It is created when missing and never removed.
//
// In a temporary folder everyone may write into, another user can take the name first (a folder of
// theirs, a link, a file). The user then still works, in a folder of the process's own under a name
// nobody can guess ("Wayloom-1000-k3Fz9Q", made by mkdtemp), removed at exit when it is empty; what
// is under the taken name is neither used nor changed.
#include "text/result.h"

#include <QString>

namespace wl {

// Puts the working folder, without a trailing separator, into folder ("" on failure:
// msg::kWorkingFolderFailed with a detail line saying why). The folder is created with mode 0700; one
// owned by this user with other permissions is set to 0700.
Result getWorkingFolder(QString& folder);

// The working folder's name in its root: the program's name and this user's id.
QString workingFolderName();

// Sets the folder the working folder lives in: empty (the start value) for the platform's temporary
// folder, or a folder of the caller's choice (the tests use one of their own). Returns the previous
// value.
QString setWorkingFolderRoot(const QString& root);

} // namespace wl
