#pragma once
// Loading a replay file from the command line exactly as the program loads it, shared by every
// wayloom-cli command.
#include "document/replay_document.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace wl::cli {

struct LoadedFile {
    ReplayFileKind kind = ReplayFileKind::TimeSeries;
    int version = 0; // of the route data file or document body
};

// Loads path into document through the program's own path: a container gets the whole import with
// its rebuild, a replay document the open with its initial update. The list is filled with styles
// (never the user's settings). With minutes, that reproduction time is then chosen as the user
// would in the playback bar. False after the failure was shown (on stderr unless a presenter is
// installed).
bool loadReplay(const QString& path, ReplayDocument& document, const ListStyles& styles = {},
                std::optional<int> minutes = std::nullopt, LoadedFile* loaded = nullptr);

} // namespace wl::cli
