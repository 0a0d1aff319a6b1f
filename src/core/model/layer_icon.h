#pragma once
// The icon image of a layer, prepared from its picture at the size the layer record gives.
#include "text/result.h"

namespace wl {

struct ReplayState;

// Re-creates layerIconImages[layer] from layerPictures[layer] at imageWidth x imageHeight (see
// makeIconImage): msg::kMemoryFailed for a size beyond 1500 x 150 or memory that cannot be had, the image
// then null. A layer index outside the store is a quiet failure.
Result prepareLayerIcon(ReplayState& state, int layer);

} // namespace wl
