#pragma once
// Files and folders whose name carries the id of the process that made them ("op-<pid>-XXXXXX" in the
// working folder, ".NAME.<pid>-XXXXXX.part" beside a video being written). A process that was killed
// leaves them behind; the next process that works in the same place removes those whose process no
// longer runs.
#include <QRegularExpression>
#include <QString>

namespace wl {

// Whether a process with this id runs (or may: one of another user's is taken as running).
bool processRuns(qint64 pid);

enum class LeftoverKind { Folder, File };

// Removes, inside folder, the entries of kind whose name matches name (its first capture the owner's
// process id) and whose process no longer runs; a folder goes with everything in it. Only real files
// or folders of this user are removed: a link, or someone else's entry, is never touched. Returns how
// many were removed.
int removeLeftoversOfEndedProcesses(const QString& folder, const QRegularExpression& name, LeftoverKind kind);

} // namespace wl
