#pragma once
// Reader of the route data file inside a time-series container: magic "TXA", a three-character
// version (1 or 2), the map block, three big-endian record counts with their records, and the
// pictures (background, one icon per layer, the slip pictures).
#include <QtGlobal>

class QIODevice;

namespace wl {

struct ReplayState;
class ImportHost;

constexpr int kRouteDataHeaderSize = 10;

// Reads the whole model from in (open for reading at offset 0) into state. Every read is bounded by
// the bytes present: a file that ends early, a negative count or size, or a node that names a layer
// or slip that does not exist is refused with 30019 and a detail saying what is wrong. Version and
// count limits give 30020, 30043, 30044 and 30063 with their details. On false the model is in an
// undefined state and the caller re-creates the store. host (may be null) is asked to re-create its
// icon pixel cache before the icons are read. versionOut receives the version once it is known.
bool readRouteDataFile(QIODevice& in, ReplayState& state, ImportHost* host, int* versionOut = nullptr);

} // namespace wl
