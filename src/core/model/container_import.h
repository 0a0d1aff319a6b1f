#pragma once
// Import of a time-series container (.txa): a cabinet holding one route data file. The container is
// extracted into the working folder, read into the model, and the extracted copy is deleted.
#include "model/import_host.h"

#include <QString>

namespace wl {

struct ReplayState;

// Extracts the container at path and reads its route data file into state. On failure the store is
// re-created empty (counts 0, no pictures, loaded 0) and the reason has been shown. versionOut, when
// given, receives the route data version (1 or 2) on success. host may be null (no view).
bool loadContainer(const QString& path, ReplayState& state, ImportHost* host, int* versionOut = nullptr);

// The whole import: loadContainer, then the layer defaults, the slip attachment and, with a host, the
// ribbon, zoom control, background image, replay rebuild and the modified flag. fileName is only shown
// to the user. With a null host the import ends once the model is complete.
bool importTimeSeriesFile(const QString& path, const QString& fileName, ReplayState& state, ImportHost* host,
                          int* versionOut = nullptr);

} // namespace wl
