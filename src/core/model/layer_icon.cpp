#include "model/layer_icon.h"

#include "imaging/picture_draw.h"
#include "model/replay_state.h"

namespace wl {

Result prepareLayerIcon(ReplayState& state, int layer) {
    if (layer < 0 || layer >= static_cast<int>(state.layers.size()) ||
        layer >= static_cast<int>(state.layerIconImages.size()))
        return Result::quietFailure();
    const LayerRecord& record = state.layers[static_cast<std::size_t>(layer)];
    static const Picture kNoPicture;
    const Picture& picture = layer < static_cast<int>(state.layerPictures.size())
                                 ? state.layerPictures[static_cast<std::size_t>(layer)]
                                 : kNoPicture;
    return makeIconImage(picture, record.imageWidth, record.imageHeight,
                         state.layerIconImages[static_cast<std::size_t>(layer)]);
}

} // namespace wl
