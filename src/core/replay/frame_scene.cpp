/*
 * Turns the table's entries for the shown frame into scene entries with rectangles in zoomed
 * pixels, and reports the area to repaint and the point to scroll to. An update first matches the
 * scene to the current build of the frames, then compares the decoded entries with the last ones,
 * and only then refills the scene. The last entries and dirty area are kept between calls, so a
 * repaint also covers what the previous update placed.
 */
#include "replay/frame_scene.h"

#include "replay/rebuild.h"
#include "text/message_ids.h"

#include <algorithm>
#include <new>

namespace wl {
namespace {

// Clamped before the narrowing cast, so a huge product saturates; -2.7 gives -2.
inline int truncToInt(float v) {
    return static_cast<int>(std::clamp<int64_t>(truncToInt64(v), INT32_MIN, INT32_MAX));
}

} // namespace

Result FrameScene::AllocateScene(int capacity) {
    try {
        scene_.allocate(capacity);
    } catch (const std::bad_alloc&) {
        return Result::failure(msg::kMemoryFailed, QString(), MessageIcon::Error);
    }
    return Result::success();
}

void FrameScene::follow(const ReplayFrames& frames) {
    if (frames.generation() == generation_)
        return;
    // Recorded before allocating, so a failed allocation is not tried again until the next
    // rebuild.
    generation_ = frames.generation();
    // A scene that cannot be had stays empty: nothing is drawn rather than entries of another build.
    if (!AllocateScene(frames.maxIconCount()))
        scene_.allocate(0);
    if (frames.table().isEmpty()) {
        lastFrame_.clear();
        lastDirty_ = DocRect{};
    }
}

FrameUpdate FrameScene::UpdateFrame(const ReplayState& state, const ReplayFrames& frames, bool force,
                                    SceneMeasurer& measurer) {
    follow(frames);
    FrameUpdate result;
    frames.table().entriesInto(state.settings.shownFrame, shownEntries_);
    const std::vector<FrameEntry>& entries = shownEntries_;
    // The entries hold map positions, direction, layer and slip, but not zoom, labels or
    // visibility: a change of those needs force.
    if (!force && entries == lastFrame_)
        return result;

    const float zoom = state.map.zoom;
    const bool labels = state.settings.showLabels != 0;
    // Bounded by the array too, so the layer check below also guards the index.
    const int layerCount = std::clamp(state.layerCount, 0, static_cast<int>(state.layers.size()));
    DocRect dirty;
    bool labelled = false;
    int mainIndex = -1;
    QPoint mainPoint(0, 0);
    // Entries are overwritten in place, so each branch below must set its rectangle, even to
    // empty, or the previous frame's would remain.
    scene_.count_ = 0;
    for (const FrameEntry& fe : entries) {
        const int layer = fe.layer();
        if (layer >= layerCount || !state.layers[static_cast<std::size_t>(layer)].shown)
            continue; // hidden since the last rebuild
        if (scene_.count_ >= scene_.capacity())
            break;
        const int e = scene_.count_;
        SceneEntry& se = scene_.entries_[static_cast<std::size_t>(e)];
        se.position = QPoint(fe.x, fe.y);
        se.direction = fe.direction();
        se.layer = layer;
        se.slip = fe.slip();
        if (se.slip < 0) {
            se.slipRect = DocRect{};
        } else {
            se.slipRect = measurer.slipViewRect(se.slip);
            scene_.storeSlipRect(se.slip, se.slipRect);
            dirty = dirty.united(measurer.slipExtent(se.slip));
        }
        const int cx = truncToInt(zoom * static_cast<float>(fe.x));
        const int cy = truncToInt(zoom * static_cast<float>(fe.y));
        const LayerRecord& record = state.layers[static_cast<std::size_t>(layer)];
        const QSize box = turnedIconSize(record.drawWidth, record.drawHeight, se.direction);
        // Right and bottom are derived from left and top, so an odd size loses no pixel: width 33
        // at cx 100 gives 84 to 117.
        se.iconRect.left = cx - box.width() / 2;
        se.iconRect.top = cy - box.height() / 2;
        se.iconRect.right = se.iconRect.left + box.width();
        se.iconRect.bottom = se.iconRect.top + box.height();
        dirty = dirty.united(se.iconRect);
        if (labels) {
            se.labelRect = measurer.labelRect(layer, cx, cy);
            dirty = dirty.united(se.labelRect);
            labelled = true;
        } else {
            se.labelRect = DocRect{};
        }
        if (layer == state.map.mainLayer) {
            mainPoint = QPoint(cx, cy);
            mainIndex = e;
        }
        scene_.count_ = e + 1;
    }
    // The 5-pixel border keeps the labels' frame lines inside the repainted area. Widening once
    // covers every label just as widening per label would, without the area growing with the number
    // of labels.
    if (labelled)
        dirty = dirty.widened(5);

    // Swapping keeps both buffers' memory for reuse; from here on, entries refers to the previous
    // frame.
    std::swap(lastFrame_, shownEntries_);
    const DocRect previous = lastDirty_;
    lastDirty_ = dirty;

    if (state.settings.trackMainLayer) {
        const int count = scene_.count_;
        if (mainIndex == -1) {
            if (scene_.capacity() > 0) {
                const DocRect& r = scene_.entries_[0].iconRect;
                mainPoint = QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            }
        } else if (count >= 2 && mainIndex != count - 1) {
            // Moves the main layer's entry to the end, so the scene may leave layer order: with
            // main at 1 of 4, layers 0 1 2 3 become 0 3 2 1.
            std::swap(scene_.entries_[static_cast<std::size_t>(mainIndex)],
                      scene_.entries_[static_cast<std::size_t>(count - 1)]);
        }
        // The point (0, 0) counts as no target.
        if (mainPoint != QPoint(0, 0)) {
            result.scroll = true;
            result.scrollTarget = mainPoint;
        }
    }
    result.rebuilt = true;
    result.dirty = dirty.united(previous);
    return result;
}

} // namespace wl
