/*
 * Maps the errno of a failed file call to a SaveProblem, and a SaveProblem to the message for it.
 * The two steps are separate because some causes have no errno: saveProblemOf never gives None,
 * NoFileName or LinkRefused, so a caller that finds one of these has to name it itself.
 */
#include "model/save_problem.h"

#include "text/string_table.h"

#include <QDir>

#include <cerrno>

namespace wl {

// Call this only after a failure: an error of 0 gives CannotWrite, not None.
SaveProblem saveProblemOf(int error) {
    switch (error) {
    case EROFS:
        return SaveProblem::ReadOnly;
    case EACCES:
    case EPERM:
        return SaveProblem::NoPermission;
    case ENOSPC:
    case EDQUOT:
        return SaveProblem::DiskFull;
    case ENOENT:
    case ENOTDIR:
        return SaveProblem::MissingFolder;
    case EISDIR:
        return SaveProblem::IsFolder;
    default:
        return SaveProblem::CannotWrite;
    }
}

QString saveProblemText(SaveProblem problem, const QString& path) {
    // This start value serves CannotWrite, whose case only breaks, and would also serve a value
    // outside the enum.
    int id = strings::kSaveCannotWrite;
    switch (problem) {
    case SaveProblem::None:
        return {};
    // Returns before the arg call below, because there is no path to name.
    case SaveProblem::NoFileName:
        return stringText(strings::kSaveNoFileName);
    case SaveProblem::MissingFolder:
        id = strings::kSaveMissingFolder;
        break;
    case SaveProblem::IsFolder:
        id = strings::kSaveIsFolder;
        break;
    case SaveProblem::LinkRefused:
        id = strings::kSaveLinkRefused;
        break;
    case SaveProblem::ReadOnly:
        id = strings::kSaveReadOnly;
        break;
    case SaveProblem::NoPermission:
        id = strings::kSaveNoPermission;
        break;
    case SaveProblem::DiskFull:
        id = strings::kSaveDiskFull;
        break;
    case SaveProblem::CannotWrite:
        break;
    }
    return stringText(id).arg(QDir::toNativeSeparators(path));
}

} // namespace wl
