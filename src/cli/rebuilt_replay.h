#pragma once
// Loading a replay file and rebuilding it as the program does, for the commands that print what
// the rebuild computed (list, frames).
#include "list/list_fill.h"
#include "model/replay_state.h"
#include "replay/rebuild.h"

#include <QString>
#include <optional>

namespace wl::cli {

// Reads "--minutes M" (M in 5, 10, ..., 30) at arguments[i] and its value; an error text when the
// value is not usable.
QString parseMinutes(const QStringList& arguments, int& i, std::optional<int>& minutes);

// Loads path, rebuilds the replay (a container recomputes the markers, a document keeps them) and,
// with minutes, chooses that reproduction time as the user would in the playback bar. False after
// the failure was reported on stderr.
bool loadAndRebuild(const QString& path, std::optional<int> minutes, const ListStyles& styles,
                    ReplayState& state, ReplayFrames& frames);

} // namespace wl::cli
