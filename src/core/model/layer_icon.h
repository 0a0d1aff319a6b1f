#pragma once
// The icon image of a layer, prepared from its picture at the size the layer record gives.
#include "text/result.h"

namespace wl {

struct ReplayState;

// Re-creates layerIconImages[layer] from layerPictures[layer] at imageWidth x imageHeight (see
// makeIconImage): msg::kSizeTooLarge naming the layer, its size fields and their limit for a size beyond
// 1500 x 150, msg::kMemoryFailed for memory that cannot be had; the image then null. A layer index outside
// the store is a quiet failure.
Result prepareLayerIcon(ReplayState& state, int layer);

} // namespace wl
