#pragma once
// Saving a replay document: its body built in memory and packed into the cabinet that is the file.
#include "text/result.h"

#include <QString>

namespace wl {

struct ReplayState;

// Writes state as the replay document at path: the body is built in memory and packed into a
// one-file cabinet named as the target (also its name inside), which replaces the file there only
// once it is complete; a failed save leaves that file untouched and nothing else behind. The save
// holds a private folder of its own like every operation: msg::kWorkingFolderFailed when none can be
// had. msg::kSaveFailed with the path when the body cannot be built; msg::kNoWriteAccess with the
// cause and its path when the cabinet cannot be written (see createCabinet), an empty path included.
Result writeReplayDocument(const ReplayState& state, const QString& path);

} // namespace wl
