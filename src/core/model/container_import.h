#pragma once
// Import of a time-series container (.txa): a cabinet holding one route data file. The container is
// extracted into the working folder, read into the model, and the extracted copy is deleted.
#include "text/result.h"

#include <QByteArray>
#include <QString>

class QIODevice;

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

// The CP932 bytes the model keeps of a container's path; msg::kOpenFailed naming the path when it
// is not CP932 or too long for the field.
Result storableTimeSeriesPath(const QString& path, QByteArray& stored);

// The route data file of a container read into state as the import reads it (the store allocated,
// the import's zoom, main layer, layer defaults and slip attachment), without a cabinet or a path:
// what a maker of containers checks its output with. On failure the store is re-created empty.
Result readImportedRouteData(QIODevice& routeData, ReplayState& state);

} // namespace wl
