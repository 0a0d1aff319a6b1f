#pragma once
// Why a file could not be saved, in the user's words: every failed save names its cause and the
// path it concerns, under the message id the save has always used.
#include <QString>

namespace wl {

enum class SaveProblem {
    None,
    NoFileName,    // the name to save under is empty
    MissingFolder, // the folder to save into does not exist (or is not a folder)
    IsFolder,      // a folder stands under the name
    LinkRefused,   // a link another user planted in a shared folder
    ReadOnly,      // a read-only file system
    NoPermission,
    DiskFull,
    CannotWrite, // any other failure of a file call
};

// The problem an errno value of a failed file call stands for (CannotWrite when none fits).
SaveProblem saveProblemOf(int error);

// One line, without a line break, naming path (a file, a folder or a link, as the problem says).
QString saveProblemText(SaveProblem problem, const QString& path);

} // namespace wl
