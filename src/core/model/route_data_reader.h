#pragma once
// Reader of the route data file inside a time-series container: magic "TXA", a three-character
// version (1 or 2), the map block, three big-endian record counts with their records, and the
// pictures (background, one icon per layer, the slip pictures). The reading itself is shared with the
// replay document body (model/replay_body_reader.h).
#include "text/result.h"

class QIODevice;

namespace wl {

struct ReplayState;

// Reads the whole model from in (open for reading at offset 0) into state. Every read is bounded by the bytes
// present: a file that ends early, a negative count or size, or a node that names a slip that does not exist
// is refused with msg::kWrongFileFormat and a detail saying what is wrong. A node naming a layer at or past
// layerCount is kept and belongs to no layer. Version and count limits give msg::kUnsupportedVersion,
// msg::kTooManyLayers, msg::kTooManyNodes and msg::kTooManySlips with their details. After a failure the
// model is in an undefined state and the caller re-creates the store. Whoever keeps per-layer caches
// re-creates them after a success. versionOut receives the version once it is known.
Result readRouteDataFile(QIODevice& in, ReplayState& state, int* versionOut = nullptr);

} // namespace wl
