// The replay document's layer operations: the main layer, names, visibility and icons.
#include "document/replay_document.h"

#include "imaging/picture_io.h"
#include "model/layer_icon.h"
#include "text/cp932.h"
#include "text/message_ids.h"
#include "text/string_table.h"

namespace wl {
namespace {

// An index must be below both layerCount and the table's size: the table is allocated at full
// capacity and keeps old contents after a reset, so its size alone would let an unused record
// pass. The test for negatives comes first, because the cast would turn -1 into a huge number.
bool isLayer(const ReplayState& state, int layer) {
    return layer >= 0 && layer < state.layerCount && static_cast<std::size_t>(layer) < state.layers.size();
}

// The width is widened before multiplying, so a large picture cannot overflow int: 50000 x 50000
// is 2,500,000,000, above the 32-bit limit. A picture without an image counts as 0.
qint64 pixelsOf(const Picture& picture) {
    return picture.hasImage() ? qint64(picture.image().width()) * picture.image().height() : 0;
}

} // namespace

void ReplayDocument::setMainLayer(int layer) {
    if (!isLayer(state_, layer) || state_.map.mainLayer == layer)
        return;
    state_.map.mainLayer = static_cast<int16_t>(layer);
    setModified(true);
    emit layersChanged();
}

void ReplayDocument::renameLayer(int layer, const QByteArray& name) {
    if (!isLayer(state_, layer))
        return;
    LayerRecord& record = state_.layers[static_cast<std::size_t>(layer)];
    // CP932 mixes one-byte and two-byte characters, so the name is clipped before it is stored; a
    // plain byte cut could leave half a character at the end.
    storeCp932Field(record.name, sizeof record.name, clipCp932(name, kLayerNameBytes));
    setModified(true);
    emit layersChanged();
}

// Unlike setMainLayer, this does not compare with the present value: setting the same flag again
// still marks the document modified and emits layersChanged.
void ReplayDocument::setLayerShown(int layer, bool shown) {
    if (!isLayer(state_, layer))
        return;
    state_.layers[static_cast<std::size_t>(layer)].shown = shown ? 1 : 0;
    setModified(true);
    emit layersChanged();
}

Result ReplayDocument::editLayerIcon(int layer, const LayerIconEdit& edit) {
    if (!isLayer(state_, layer))
        return Result::quietFailure();
    LayerRecord& record = state_.layers[static_cast<std::size_t>(layer)];
    record.frameCount = edit.frameCount;
    record.rotateWithHeading = static_cast<int16_t>(edit.rotateWithHeading);
    record.drawWidth = static_cast<uint16_t>(edit.drawWidth);
    record.drawHeight = static_cast<uint16_t>(edit.drawHeight);
    // The counter restarts because it may lie outside the new frame count: a layer at frame 5 of 8
    // that now has 3 frames only has 0 to 2.
    record.currentFrame = 0;
    if (edit.transparentColor)
        record.transparentColor = *edit.transparentColor;
    // This runs after the colour-only choice above, so when both are given the replacement's
    // colour wins.
    if (edit.replacement) {
        const IconReplacement& icon = *edit.replacement;
        const QSize size = pictureSizeInPixels(icon.picture);
        record.imageWidth = static_cast<uint16_t>(size.width());
        record.imageHeight = static_cast<uint16_t>(size.height());
        record.iconDataSize = icon.dataSize;
        record.transparentColor = icon.transparentColor;
        state_.layerPictures[static_cast<std::size_t>(layer)] = icon.picture;
    }
    setModified(true);
    // Preparation works from state_, so it comes after every field and the picture are in place.
    // If it fails, the edit stays, and the document is still modified and announced.
    Result prepared = prepareLayerIcon(state_, layer);
    emit layersChanged();
    return prepared;
}

Result ReplayDocument::copyLayerIcon(int source, const std::vector<int>& targets) {
    if (!isLayer(state_, source))
        return Result::quietFailure();
    const Picture picture = state_.layerPictures[static_cast<std::size_t>(source)];
    if (!picture.hasImage())
        return Result::failure(msg::kLayerIconFailed, QString(), MessageIcon::Error);
    // Reopening decodes every layer's copy on its own: together they must stay within the budget.
    qint64 total = picturePixels();
    // Each target adds the difference between the new picture and the one it gives up: 100 x 100
    // over 50 x 50 adds 10000 - 2500 = 7500. The source as its own target adds 0.
    for (int target : targets)
        if (isLayer(state_, target))
            total += pixelsOf(picture) - pixelsOf(state_.layerPictures[static_cast<std::size_t>(target)]);
    if (total > documentPicturePixelBudget()) {
        const QSize size = pictureSizeInPixels(picture);
        return Result::failure(msg::kLayerIconFailed,
                               stringText(strings::kDetailPictureOverBudget)
                                       .arg(stringText(strings::kPictureNameIcon).arg(source))
                                       .arg(size.width())
                                       .arg(size.height())
                                       .arg(documentPicturePixelBudget()) +
                                   QLatin1Char('\n'),
                               MessageIcon::Error);
    }
    // All checks that can refuse the copy are behind this point; from here on records change.
    const LayerRecord from = state_.layers[static_cast<std::size_t>(source)];
    Result result;
    for (int target : targets) {
        if (!isLayer(state_, target))
            continue;
        LayerRecord& record = state_.layers[static_cast<std::size_t>(target)];
        record.frameCount = from.frameCount;
        record.rotateWithHeading = from.rotateWithHeading;
        record.imageWidth = from.imageWidth;
        record.imageHeight = from.imageHeight;
        record.drawWidth = from.drawWidth;
        record.drawHeight = from.drawHeight;
        record.iconDataSize = from.iconDataSize;
        record.transparentColor = from.transparentColor;
        record.currentFrame = 0;
        state_.layerPictures[static_cast<std::size_t>(target)] = picture;
        // A failed preparation does not stop the loop: the remaining targets still get the icon,
        // and the first failure is the one returned.
        if (Result prepared = prepareLayerIcon(state_, target); !prepared && result.ok())
            result = prepared;
    }
    setModified(true);
    emit layersChanged();
    return result;
}

// A picture shared by several layers counts once for each: three layers with one 64 x 64 icon make
// 3 x 4096 = 12288 pixels.
qint64 ReplayDocument::picturePixels() const {
    qint64 total = pixelsOf(state_.backgroundPicture);
    for (int i = 0; i < state_.layerCount && static_cast<std::size_t>(i) < state_.layerPictures.size(); ++i)
        total += pixelsOf(state_.layerPictures[static_cast<std::size_t>(i)]);
    for (int i = 0; i < state_.slipCount && static_cast<std::size_t>(i) < state_.slipPictures.size(); ++i)
        total += pixelsOf(state_.slipPictures[static_cast<std::size_t>(i)]);
    return total;
}

qint64 ReplayDocument::picturePixelsLeftFor(int layer) const {
    qint64 used = picturePixels();
    if (isLayer(state_, layer))
        used -= pixelsOf(state_.layerPictures[static_cast<std::size_t>(layer)]);
    // Clamped so that a document already over the budget reports no room instead of a negative
    // number.
    return std::max<qint64>(0, documentPicturePixelBudget() - used);
}

} // namespace wl
