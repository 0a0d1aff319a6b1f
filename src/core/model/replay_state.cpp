/*
 * Construction only blanks the two settings blocks; the tables stay empty until allocateStore
 * runs. That call must come before readReplayBody, which fills existing entries and refuses a
 * count larger than the table.
 */
#include "model/replay_state.h"

#include "text/message_ids.h"

#include <cstring>
#include <new>

namespace wl {

ReplayState::ReplayState() {
    // Zeroed at construction; the four times of the replay settings are date 0, status valid.
    map = MapSettings{};
    // Blank values, not those of defaultReplaySettings, which a caller has to assign.
    settings = ReplaySettings{};
}

Result allocateStore(ReplayState& state) {
    try {
        state.layers.assign(kMaxLayers, LayerRecord{});
        state.nodes.assign(kMaxNodes, NodeRecord{});
        state.slips.assign(kMaxSlips, SlipRecord{});
        state.layerPictures.assign(kMaxLayers, Picture());
        state.slipPictures.assign(kMaxSlips, Picture());
        state.layerIconImages.assign(kMaxLayers, QImage());
    } catch (const std::bad_alloc&) {
        // Tables assigned before the failure are already blank while the counts are unchanged.
        return Result::failure(msg::kMemoryFailed);
    }
    return Result::success();
}

TextStyle defaultLabelStyle() {
    TextStyle s{};
    // Blue is the high byte, so this is a dark blue, not a dark red.
    s.textColor = 0x800000;
    s.fontBold = 0;
    s.fontPointSize = 8;
    // Copies at most 31 bytes; the last stays zero from the initialiser and ends the name.
    std::strncpy(s.fontFace, "Meiryo UI", sizeof s.fontFace - 1);
    s.textAlign = 1;
    s.margin = 5;
    s.wordWrap = 1;
    s.backColor = 0xFFEFEC;
    s.squareFrame = 0;
    s.frameWidth = 1;
    s.frameColor = 0x800000;
    return s;
}

ReplaySettings defaultReplaySettings() {
    ReplaySettings s{};
    s.loaded = 0;
    s.playForward = 1;
    s.paused = 1;
    s.totalFrames = 2400;
    s.shownFrame = 0;
    s.speedDivisor = 4;
    // Status 0 means valid, so only comparing the date with kUnsetDate shows that these are not
    // set.
    s.replayStart = TimeValue{kUnsetDate, 0};
    s.replayEnd = TimeValue{kUnsetDate, 0};
    s.timelineColor = 0x9F6D48;
    s.areaBackColor = 0xBE9270;
    s.dayNightEnabled = 1;
    s.sunriseMinutes = 360;
    s.sunsetMinutes = 1020;
    s.showFreeSlips = 1;
    s.showLinkedSlips = 1;
    s.showLabels = 1;
    s.labelPosition = 4;
    s.labelDistance = 50;
    s.trackMainLayer = 1;
    s.endAction = 1;
    s.labelStyle = defaultLabelStyle();
    return s;
}

} // namespace wl
