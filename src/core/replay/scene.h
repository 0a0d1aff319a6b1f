#pragma once
// The scene: the decoded entries of the frame on display. Drawing, hit testing and the information
// popup read the scene, never the frame table.
#include "replay/doc_rect.h"

#include <QPoint>
#include <QSize>
#include <vector>

namespace wl {

struct SceneEntry {
    QPoint position;   // map pixels, unzoomed
    int direction = 0; // tenths of a radian clockwise from up
    int layer = 0;
    int slip = -1;     // -1: none
    DocRect slipRect;  // view rectangle of the slip; empty without a slip
    DocRect iconRect;  // bounding box of the turned icon, zoomed document pixels
    DocRect labelRect; // layer-name label, zoomed document pixels (empty while labels are off)
};

class Scene {
public:
    // Entries in use, in drawing order (with tracking on, the main layer is last).
    int count() const { return count_; }
    int capacity() const { return static_cast<int>(entries_.size()); }
    const SceneEntry& entry(int i) const { return entries_[static_cast<std::size_t>(i)]; }
    SceneEntry& entry(int i) { return entries_[static_cast<std::size_t>(i)]; }

    // AllocateScene: capacity cleared entries, none in use.
    void allocate(int capacity);
    // Stores a slip's view rectangle into every entry in use that holds that slip.
    void storeSlipRect(int slip, const DocRect& rect);

private:
    friend class FrameScene;
    std::vector<SceneEntry> entries_;
    int count_ = 0;
};

// What the drawer supplies to the frame update: the measures that need its fonts and slip layout.
class SceneMeasurer {
public:
    virtual ~SceneMeasurer() = default;
    // labelRect of the layer's name centred around (cx, cy) with the label offset applied.
    virtual DocRect labelRect(int layer, int cx, int cy) = 0;
    // slipViewRect and slipExtent of a node slip (the core stores the view rectangle into the scene).
    virtual DocRect slipViewRect(int slip) = 0;
    virtual DocRect slipExtent(int slip) = 0;
};

// A measurer for which labels and slips take no room: the frame update then places icons only.
class NoRoomMeasurer final : public SceneMeasurer {
public:
    DocRect labelRect(int, int, int) override { return {}; }
    DocRect slipViewRect(int) override { return {}; }
    DocRect slipExtent(int) override { return {}; }
};

// The result of UpdateFrame.
struct FrameUpdate {
    bool rebuilt = false; // false: the frame was unchanged and nothing is to be done
    // Union of the new and the previous dirty rectangles, zoomed document pixels; the view shifts it
    // by minus its scroll position (read after scrolling) and repaints exactly that.
    DocRect dirty;
    // With main-layer tracking: the point to scroll to with the comfort-zone test.
    bool scroll = false;
    QPoint scrollTarget;
};

// Bounding box size of an icon of drawWidth x drawHeight turned to a direction value.
QSize turnedIconSize(int drawWidth, int drawHeight, int direction);

} // namespace wl
