#pragma once
// The private folder of one operation (an import, an open, a save, each command of wayloom-cli): a
// new folder inside the working folder, mode 0700, named after the process with a random part, and
// removed with everything in it when the operation ends. Two programs, or two operations of one
// program, therefore never meet in a folder or under a file name. Folders that killed processes left
// behind are removed the first time a process uses the working folder.
#include "text/result.h"

#include <QString>
#include <functional>

namespace wl {

class OperationFolder {
public:
    OperationFolder() = default;
    ~OperationFolder();
    OperationFolder(const OperationFolder&) = delete;
    OperationFolder& operator=(const OperationFolder&) = delete;

    // Makes the folder. msg::kWorkingFolderFailed with a line saying why when the working folder
    // cannot be had or the folder cannot be made.
    Result create();
    // The folder, ending in a separator; empty until create() succeeded.
    const QString& path() const { return path_; }
    // The operation is between its steps: the midpoint observer, when there is one, is told.
    void reachedMidpoint() const;

private:
    QString path_;
};

// Test seam: called by every operation between its steps (after the body was built or the cabinet
// was opened, before the cabinet is written or the body read), with the operation's folder, on the
// operation's thread. None by default. Returns the previous observer.
using MidpointObserver = std::function<void(const QString& folder)>;
MidpointObserver setOperationMidpointObserver(MidpointObserver observer);

// Removes, inside workingFolder, the operation folders of this user whose process no longer runs.
// Returns how many were removed. Anything else in the folder is left alone.
int removeStaleOperationFolders(const QString& workingFolder);

} // namespace wl
