#pragma once
// Folders only this user may reach: the working folder and the command line's runtime folder. They
// are made with mode 0700 and checked without following links, so that nothing planted under the
// expected name (a link, someone else's folder) is ever used or has its permissions changed.
#include <QString>

namespace wl {

enum class PrivateFolderProblem {
    None,
    IsLink,
    NotFolder,
    OwnedByOther,
    OpenToOthers,
    ReadOnly,
    DiskFull,
    NoPermission,
    CannotCreate,
};

// Creates folder (its parent must exist) or checks the one there; one of this user's with wider
// permissions is narrowed to 0700 through a handle that cannot be a link.
PrivateFolderProblem ensurePrivateFolder(const QString& folder);

// Checks, without making or changing anything, that folder is a real folder of this user's that
// nobody else may enter: not a link, owned by this user, no permissions for the group or others.
PrivateFolderProblem checkPrivateFolder(const QString& folder);

// The problem an errno value of a failed folder call stands for.
PrivateFolderProblem privateFolderProblemOf(int error);

// Why folder cannot be used, in the user's words (one line, no line break).
QString privateFolderProblemText(PrivateFolderProblem problem, const QString& folder);

} // namespace wl
