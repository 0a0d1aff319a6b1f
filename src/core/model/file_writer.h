#pragma once
// The one writer of every file the program puts where the user asked (documents, containers,
// pictures, workbooks). The new content goes into a file beside the target and replaces it only once
// complete, so a failed write leaves what was there; a link that another user planted in a sticky,
// world-writable folder is refused before anything is written (the user's own links, and links
// elsewhere, are followed as the kernel would); a new file gets the mode the umask leaves of 0666, a
// replaced one keeps its own.
#include "model/save_problem.h"
#include "text/result.h"

#include <QString>
#include <functional>

class QIODevice;

namespace wl {

// Why a write failed and the path that names the cause (the target, its folder or the refused link).
struct FileWriteProblem {
    SaveProblem problem = SaveProblem::None;
    QString path;

    bool failed() const { return problem != SaveProblem::None; }
    // The cause in one line, without a line break.
    QString text() const { return saveProblemText(problem, path); }
    // A failure under messageId whose detail is the cause and a line break.
    Result asResult(int messageId, MessageIcon icon = MessageIcon::Error) const;
};

// What target cannot take, found before anything is written: no file name, no folder, a folder under
// the name, or a link refused. None when the write may go ahead.
FileWriteProblem refusedWriteTarget(const QString& target);

// Writes the content that write puts into the device to target. write returns false when it could
// not make the content; the cause is then what errno says (CannotWrite when it says nothing).
FileWriteProblem writeFile(const QString& target, const std::function<bool(QIODevice&)>& write);

// Puts the bytes of the complete file at source (a private file of the program's own) at target, as
// writeFile does. source is left as it is; a source that cannot be read gives CannotWrite at target.
FileWriteProblem placeFile(const QString& source, const QString& target);

} // namespace wl
