/*
 * Produces the sample document by driving a ReplayDocument through import, icon replacement,
 * rebuild and save. The steps build on each other: layers exist only after the load, and the
 * rebuild has to follow the icon changes and precede the save. The first step that fails ends the
 * run with an error text, and an empty string means success.
 */
#include "sample_document.h"

#include "document/replay_document.h"
#include "icon_painter.h"
#include "model/replay_state.h"
#include "text/message.h"

namespace sample {

QString writeSampleDocument(const SampleDescription& description, const SampleModel& model,
                            const QString& containerPath, const QString& documentPath) {
    wl::ReplayDocument document;
    // The list styles of a fresh installation, whatever this machine's settings say.
    document.setListStyleSource([] { return wl::ListStyles{}; });
    // The second call runs only when allocate has succeeded.
    if (!wl::showResult(document.allocate()) || !wl::showResult(document.load(containerPath)))
        return QStringLiteral("cannot import %1").arg(containerPath);
    const wl::ReplayState& state = document.state();
    // The loop below uses the imported layer index for the description and the model as well, so
    // differing counts would pair icons with the wrong layers or run past a list.
    if (state.layerCount != description.layers.size())
        return QStringLiteral("the imported sample has %1 layers, not %2")
            .arg(state.layerCount)
            .arg(description.layers.size());
    for (int i = 0; i < state.layerCount; ++i) {
        const LayerDescription& layer = description.layers[i];
        wl::ReplayDocument::LayerIconChoice icon;
        icon.picture = wl::Picture::fromImage(paintIcon(layer.icon, layer.frames, kIconDrawnSize));
        // buildSampleModel copied this count from layer.frames, the same value the picture above
        // is painted with, so the two agree.
        icon.frameCount = model.layers[std::size_t(i)].frameCount;
        icon.rotateWithHeading = model.layers[std::size_t(i)].rotateWithHeading;
        icon.drawWidth = kIconDrawnSize;
        icon.drawHeight = kIconDrawnSize;
        if (!wl::showResult(document.setLayerIcon(i, icon)))
            return QStringLiteral("cannot prepare the icon of layer %1").arg(i);
    }
    // The frames follow the icons' animation frames.
    if (!wl::showResult(document.rebuild(false)))
        return QStringLiteral("cannot rebuild the replay of %1").arg(containerPath);
    if (!wl::showResult(document.saveDocumentFile(documentPath)))
        return QStringLiteral("cannot save %1").arg(documentPath);
    return {};
}

} // namespace sample
