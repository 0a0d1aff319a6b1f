/*
 * Builds a complete replay state in memory, so the list tests can compare against known numbers
 * without loading a file. The building function starts from the default settings, then fills the
 * map, the layers, the nodes and the slip in that order, with a helper that stores the layer names
 * as CP932. The result is plain input: the caller puts it in a document and rebuilds before
 * reading frames from it.
 */
#pragma once
// A small replay for the list window tests: two shown layers on a 1000 x 800 pixel map of 10 x 8 km,
// timed and untimed nodes, one node slip.
#include "list/ole_date.h"
#include "model/replay_state.h"
#include "replay/rebuild.h"
#include "text/cp932.h"

#include <cstring>

namespace wl::test {

inline void setName(LayerRecord& layer, const char* name) {
    storeCp932Field(layer.name, sizeof layer.name, toCp932(QString::fromUtf8(name)).value());
}

inline ReplayState listTestReplay() {
    ReplayState state;
    (void)allocateStore(state); // a test store is small enough to be had
    // Must precede the single settings below, which it would otherwise overwrite.
    state.settings = defaultReplaySettings();
    state.settings.totalFrames = 1200;
    state.settings.loaded = 1;
    state.map.zoom = 1.0f;
    state.map.mapWidth = 1000;
    state.map.mapHeight = 800;
    state.map.mapRealWidth = 10000;
    state.map.mapRealHeight = 8000;
    state.map.lonLeft = 139.0f;
    state.map.lonRight = 140.0f;
    state.map.latTop = 36.0f;
    state.map.latBottom = 35.0f;

    const double base = 45000.5; // 2023-03-15 12:00:00
    state.layerCount = 2;
    for (int i = 0; i < 2; ++i) {
        LayerRecord& layer = state.layers[static_cast<std::size_t>(i)];
        layer = LayerRecord{};
        layer.shown = 1;
        // The time counts in days, so i / 24.0 starts the second layer one hour later, at 13:00.
        layer.baseTime = TimeValue{base + i / 24.0, 0};
        layer.transparentColor = kNoColour;
        layer.imageWidth = layer.imageHeight = layer.drawWidth = layer.drawHeight = 16;
    }
    setName(state.layers[0], "東京丸");
    setName(state.layers[1], "Blue");

    struct N {
        int layer, x, y, arrival, departure;
    };
    const N nodes[] = {{0, 100, 100, 0, 0},       {0, 400, 100, 600, 900}, {0, 400, 500, 0, 0},
                       {0, 700, 500, 3000, 3000}, {1, 50, 700, 0, 0},      {1, 650, 700, 1800, 1800},
                       {1, 650, 200, 3600, 3600}};
    state.nodeCount = static_cast<int32_t>(std::size(nodes));
    for (int n = 0; n < state.nodeCount; ++n) {
        NodeRecord& node = state.nodes[static_cast<std::size_t>(n)];
        std::memset(&node, 0, sizeof node);
        node.layer = static_cast<uint16_t>(nodes[n].layer);
        // Zeroed memory would mean slip 0, which is a real slip, so a node without one needs -1.
        node.slip = -1;
        node.x = nodes[n].x;
        node.y = nodes[n].y;
        node.arrivalSeconds = nodes[n].arrival;
        node.departureSeconds = nodes[n].departure;
    }

    // Slip 0 belongs to node 1.
    state.slipCount = 1;
    SlipRecord& slip = state.slips[0];
    std::memset(&slip, 0, sizeof slip);
    slip.node = 1;
    slip.rect[0] = -100;
    slip.rect[1] = -100;
    slip.rect[2] = 0;
    slip.rect[3] = -60;
    slip.pictureTransparentColor = kNoColour;
    slip.style = defaultLabelStyle();
    slip.style.backColor = 0x00FFFF;
    storeCp932Field(slip.text, sizeof slip.text, toCp932(QStringLiteral("港に寄港\r\n補給")).value());
    // The link is kept on both sides: slip.node names node 1, and node 1 names slip 0. This has to
    // follow the node loop, which sets every slip to -1.
    state.nodes[1].slip = 0;
    return state;
}

} // namespace wl::test
