/*
 * Moves the dialog's six switches between EnvironmentSwitches and their two homes, the per-user
 * settings and the open replay. Reading takes the guide from the caller, while applying writes it
 * to the settings; the slip switches go through the document, which marks itself modified.
 */
#include "document/environment_switches.h"

#include "document/replay_document.h"
#include "settings/settings_store.h"

namespace wl {
namespace {

// The dialog's own default is passed in, so a key never written reads as that value here. Any
// number but 0 counts as on.
bool readDialogSwitch(const settings::Key& key, int dialogDefault) {
    return settings::readInt(QString::fromLatin1(key.section), QString::fromLatin1(key.key), dialogDefault) !=
           0;
}

} // namespace

EnvironmentSwitches currentEnvironmentSwitches(const ReplaySettings& replay, bool showGuide) {
    EnvironmentSwitches s;
    s.firstOpen = settings::readInt(settings::kFirstOpen) != 0;
    s.demoDisplay = readDialogSwitch(settings::kDemoDsp, settings::kDemoDspDialogDefault);
    s.guideDisplay = showGuide;
    s.freeSlips = replay.showFreeSlips != 0;
    s.linkedSlips = replay.showLinkedSlips != 0;
    s.previewButton = readDialogSwitch(settings::kPicZoom, settings::kPicZoomDialogDefault);
    return s;
}

void applyEnvironmentSwitches(const EnvironmentSwitches& switches, ReplayDocument& document) {
    settings::writeInt(settings::kFirstOpen, switches.firstOpen ? 1 : 0);
    settings::writeInt(settings::kDemoDsp, switches.demoDisplay ? 1 : 0);
    document.setSlipDisplay(switches.freeSlips, switches.linkedSlips);
    settings::writeInt(settings::kPicZoom, switches.previewButton ? 1 : 0);
    settings::writeInt(settings::kGuideDsp, switches.guideDisplay ? 1 : 0);
}

} // namespace wl
