#pragma once
// The body of a replay document (the one file inside its cabinet): the route data layout behind the
// magic "WLM", with the replay settings between the header and the map block.
#include "text/result.h"

#include <QByteArray>

class QIODevice;

namespace wl {

struct ReplayState;

// The header every written body starts with.
inline constexpr char kDocumentBodyHeader[] = "WLM002    ";

// The big-endian four bytes of a count.
QByteArray encodeCount(quint32 value);

// Writes the whole body of state to out (open for writing): header, settings and map blocks, the
// records as they are in memory, then the background, every layer's icon and every slip picture as
// the bytes they were read from. A failed write gives msg::kSaveFailed with an empty detail (the caller adds
// the path). The model is not changed.
Result writeDocumentBody(QIODevice& out, const ReplayState& state);

// Reads a body from in (open for reading at offset 0) into state (allocated with allocateStore).
// Refuses exactly as readRouteDataFile does, with "WLM" as magic. Layers keep their stored frame
// count and image sizes; version 1 gives every layer white as its key colour and leaves the slips
// alone. After a failure the model is in an undefined state and the caller re-creates the store.
Result readDocumentBody(QIODevice& in, ReplayState& state, int* versionOut = nullptr);

} // namespace wl
