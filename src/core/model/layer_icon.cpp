/*
 * Builds one layer's icon image from its stored picture and the size in its record, replacing the
 * image held in the state. Index and size are checked first, so makeIconImage is reached only with
 * a slot to write to and a size within the upper limits.
 */
#include "model/layer_icon.h"

#include "imaging/picture_draw.h"
#include "model/replay_state.h"
#include "text/message_ids.h"
#include "text/string_table.h"

namespace wl {

Result prepareLayerIcon(ReplayState& state, int layer) {
    if (layer < 0 || layer >= static_cast<int>(state.layers.size()) ||
        layer >= static_cast<int>(state.layerIconImages.size()))
        return Result::quietFailure();
    const LayerRecord& record = state.layers[static_cast<std::size_t>(layer)];
    // The limits themselves are allowed: 1500 x 150 passes, 1501 x 150 is refused. The old image
    // is dropped, so no icon of a former size stays behind.
    if (record.imageWidth > kMaxIconImageWidth || record.imageHeight > kMaxIconImageHeight) {
        state.layerIconImages[static_cast<std::size_t>(layer)] = QImage();
        return Result::failure(msg::kSizeTooLarge,
                               stringText(strings::kDetailIconImageTooLarge)
                                       .arg(layer)
                                       .arg(record.imageWidth)
                                       .arg(record.imageHeight)
                                       .arg(kMaxIconImageWidth)
                                       .arg(kMaxIconImageHeight) +
                                   QLatin1Char('\n'),
                               MessageIcon::Error);
    }
    // A layer beyond the end of the picture list is no failure: it is drawn from this empty
    // picture. Being static, it outlives the reference taken below.
    static const Picture kNoPicture;
    const Picture& picture = layer < static_cast<int>(state.layerPictures.size())
                                 ? state.layerPictures[static_cast<std::size_t>(layer)]
                                 : kNoPicture;
    return makeIconImage(picture, record.imageWidth, record.imageHeight,
                         state.layerIconImages[static_cast<std::size_t>(layer)]);
}

} // namespace wl
