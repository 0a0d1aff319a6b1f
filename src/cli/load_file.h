#pragma once
// Loading a replay file from the command line exactly as the program loads it, shared by every
// wayloom-cli command.
#include <QString>

namespace wl {
struct ReplayState;
class ImportHost;
} // namespace wl

namespace wl::cli {

enum class FileKind { TimeSeries, ReplayDocument };

struct LoadedFile {
    FileKind kind = FileKind::TimeSeries;
    int version = 0; // of the route data file or document body
};

// Loads path into state. The kind is told by the extension, in any case: ".txa" is a time-series
// container and gets the whole import of the program (a new document's settings, the import with
// the layer defaults and the slip attachment); ".wlm" is a replay document. state needs no
// preparation: the store is allocated here. host (may be null) receives what the import hands to
// the view; with a null host the model is complete but not rebuilt, and the caller rebuilds.
// On failure the message has been shown (on stderr unless a presenter is installed) and false is
// returned.
bool loadFile(const QString& path, ReplayState& state, LoadedFile* loaded = nullptr,
              ImportHost* host = nullptr);

} // namespace wl::cli
