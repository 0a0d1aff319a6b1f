#pragma once
// The six switches of the environment dialog: four per-user settings (start-up, guide, preview
// buttons) and the two slip display switches of the open replay, which are saved with it.
#include "model/records.h"

namespace wl {

class ReplayDocument;

struct EnvironmentSwitches {
    bool firstOpen = false;     // KanSet/FirstOpen: at start-up, open the last document
    bool demoDisplay = false;   // KanSet/DemoDsp: at start-up, offer the samples
    bool guideDisplay = true;   // KanSet/GuideDsp and the view's guide while nothing is loaded
    bool freeSlips = true;      // showFreeSlips of the replay: slips free on the map
    bool linkedSlips = true;    // showLinkedSlips of the replay: slips of nodes
    bool previewButton = false; // KanSet/PicZoom: a preview button on picture slips

    bool operator==(const EnvironmentSwitches&) const = default;
};

// The switches as the dialog opens: the stored ones (DemoDsp and PicZoom read 0 when never written,
// although the program behaves as if they were 1 until then), the guide as the view shows it and
// the slip switches of the replay.
EnvironmentSwitches currentEnvironmentSwitches(const ReplaySettings& replay, bool showGuide);

// The dialog confirmed: FirstOpen and DemoDsp stored, the slip switches set on the document, PicZoom
// and GuideDsp stored. The document is modified even when nothing changed. The view's guide is the
// caller's to set.
void applyEnvironmentSwitches(const EnvironmentSwitches& switches, ReplayDocument& document);

} // namespace wl
