#pragma once
// Import of a time-series container (.txa): a cabinet holding one route data file. The container is
// extracted into the working folder, read into the model, and the extracted copy is deleted.
#include "text/result.h"

#include <QString>

namespace wl {

struct ReplayState;

// Extracts the container at path and reads its route data file into state. On failure the store is
// re-created empty (counts 0, no pictures, loaded 0); the result says why. versionOut, when given,
// receives the route data version (1 or 2) on success. A path without a folder fails quietly.
Result loadContainer(const QString& path, ReplayState& state, int* versionOut = nullptr);

// The model part of the import: loadContainer, then loaded 1, the time-series path, zoom 1 without
// fitting to the window, main layer 0, the layer defaults and the slip attachment. Whoever shows the
// replay then builds the map image and rebuilds the frames, and marks the document modified. A path
// the model cannot keep (not CP932, or too long) is refused with msg::kOpenFailed before anything is read.
Result importTimeSeriesFile(const QString& path, ReplayState& state, int* versionOut = nullptr);

} // namespace wl
