#include "model/route_data_reader.h"

#include "model/replay_body_reader.h"

namespace wl {

Result readRouteDataFile(QIODevice& in, ReplayState& state, int* versionOut) {
    // The icon sizes stored here are not used: a layer starts as one 64 x 64 frame and the import
    // sets the rest. Version 1 files carry no key colour for slip pictures.
    static constexpr ReplayBodyLayout kRouteData{"TXA", false, false, true};
    return readReplayBody(in, state, kRouteData, versionOut);
}

} // namespace wl
