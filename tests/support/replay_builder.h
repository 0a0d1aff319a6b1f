/*
 * Fills a caller's ReplayState one record at a time. The constructor allocates the store and
 * resets the counts, map and settings, so it must run before anything else is put into the state;
 * each add call then writes the record at the current count and raises it. The layer and slip
 * indexes returned by the add calls are what addNode expects. The builder keeps a reference, so
 * the state must outlive it.
 */
#pragma once
// Builds small replays by hand for the list and frame-table tests.
#include "list/ole_date.h"
#include "model/replay_state.h"

#include <cstring>
#include <new>

namespace wl::test {

class ReplayBuilder {
public:
    // 2024-05-17 06:00:00, the base time the tests count from.
    static double day() { return *fieldsToOleDate(CalendarFields{2024, 5, 17, 6, 0, 0}); }

    explicit ReplayBuilder(ReplayState& state) : state_(state) {
        if (!allocateStore(state_))
            throw std::bad_alloc();
        state_.layerCount = state_.nodeCount = state_.slipCount = 0;
        state_.map = MapSettings{};
        state_.map.zoom = 1.0f;
        state_.map.mapWidth = 1000;
        state_.map.mapHeight = 1000;
        state_.map.mapRealWidth = 1000;
        state_.map.mapRealHeight = 1000;
        state_.map.lonLeft = 139.0f;
        state_.map.lonRight = 140.0f;
        state_.map.latTop = 36.0f;
        state_.map.latBottom = 35.0f;
        state_.settings = defaultReplaySettings();
    }

    // Zeroing the record first also ends the name, since strncpy copies at most size - 1
    // characters and adds no terminator when it cuts.
    int addLayer(const char* name, double base, int shown = 1) {
        LayerRecord& l = state_.layers[static_cast<std::size_t>(state_.layerCount)];
        l = LayerRecord{};
        std::strncpy(l.name, name, sizeof l.name - 1);
        l.shown = shown;
        l.frameCount = 1;
        l.baseTime = TimeValue{base, 0};
        l.drawWidth = 32;
        l.drawHeight = 24;
        return state_.layerCount++;
    }

    // Nodes keep the order of the calls in the table, and a slip of -1 means none.
    void addNode(int layer, int x, int y, int arrival, int departure, int slip = -1) {
        NodeRecord& n = state_.nodes[static_cast<std::size_t>(state_.nodeCount++)];
        n = NodeRecord{};
        n.layer = static_cast<uint16_t>(layer);
        n.x = x;
        n.y = y;
        n.arrivalSeconds = arrival;
        n.departureSeconds = departure;
        n.slip = slip;
    }

    int addSlip(const char* text) {
        SlipRecord& s = state_.slips[static_cast<std::size_t>(state_.slipCount)];
        s = SlipRecord{};
        s.node = -1;
        std::strncpy(s.text, text, sizeof s.text - 1);
        return state_.slipCount++;
    }

    // Markers at day() + the given seconds.
    void setRange(int startSeconds, int endSeconds) {
        // Dates count in days, so 21600 seconds add 0.25.
        state_.settings.replayStart = TimeValue{day() + startSeconds / 86400.0, 0};
        state_.settings.replayEnd = TimeValue{day() + endSeconds / 86400.0, 0};
    }

private:
    ReplayState& state_;
};

} // namespace wl::test
