/*
 * Fills a ReplayState with generated layers and nodes, either random from a seed or as one regular
 * heavy load. Both entry points allocate the store, lay down the same map and default settings
 * through baseMap, and then write records by index, so the requested sizes must fit the store.
 * Random generation first builds one route per layer, then mixes the routes into the node table
 * while keeping each layer's own order. A replay takes its draws from one generator in sequence,
 * so adding, removing or reordering a draw changes the later data for the same seed.
 */
#include "random_replay.h"

#include "list/ole_date.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <random>

namespace wl::test {
namespace {

void setName(LayerRecord& layer, const char* text) {
    std::memset(layer.name, 0, sizeof layer.name);
    std::strncpy(layer.name, text, sizeof layer.name - 1);
}

void baseMap(ReplayState& state) {
    state.map = MapSettings{};
    state.map.zoom = 1.0f;
    state.map.mapWidth = 4000;
    state.map.mapHeight = 3000;
    state.map.mapRealWidth = 40000;
    state.map.mapRealHeight = 30000;
    state.map.lonLeft = 139.5f;
    state.map.lonRight = 140.0f;
    state.map.latTop = 35.9f;
    state.map.latBottom = 35.5f;
    state.settings = defaultReplaySettings();
}

LayerRecord makeLayer(double baseDate, int index) {
    LayerRecord layer{};
    layer.frameCount = 1;
    layer.shown = 1;
    layer.baseTime = TimeValue{baseDate, 0};
    char name[32];
    std::snprintf(name, sizeof name, "layer%03d", index);
    setName(layer, name);
    layer.rotateWithHeading = 1;
    layer.transparentColor = -1;
    layer.imageWidth = layer.imageHeight = 32;
    layer.drawWidth = 32;
    layer.drawHeight = 24;
    return layer;
}

} // namespace

void makeRandomReplay(ReplayState& state, const RandomReplayOptions& o) {
    if (!allocateStore(state))
        throw std::bad_alloc();
    baseMap(state);
    std::mt19937 rng(o.seed);
    // The standard fixes the output of mt19937 but not that of the distributions, so a seed is
    // repeatable with one standard library and may give another replay with a different one.
    auto uniform = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto chance = [&rng](double p) { return std::bernoulli_distribution(p)(rng); };

    const double day = *fieldsToOleDate(CalendarFields{2024, 5, 17, 6, 0, 0});
    state.layerCount = o.layers;
    for (int l = 0; l < o.layers; ++l) {
        const double base = day + uniform(0, 7200) / 86400.0;
        state.layers[static_cast<std::size_t>(l)] = makeLayer(base, l);
    }
    if (o.layers > 2)
        state.layers[1].shown = 0;

    state.slipCount = 30;
    for (int s = 0; s < state.slipCount; ++s) {
        SlipRecord& slip = state.slips[static_cast<std::size_t>(s)];
        slip = SlipRecord{};
        slip.node = -1;
        std::snprintf(slip.text, sizeof slip.text, "slip %d\r\nline two", s);
    }

    // Per layer a route in time order; the node table interleaves the layers.
    std::vector<std::vector<NodeRecord>> routes(static_cast<std::size_t>(o.layers));
    const int lowest = o.negativeCoordinates ? -800 : 0;
    for (int l = 0; l < o.layers; ++l) {
        int x = uniform(lowest, 3999), y = uniform(lowest, 2999);
        int t = uniform(0, 600);
        for (int k = 0; k < o.nodesPerLayer; ++k) {
            NodeRecord n{};
            n.layer = static_cast<uint16_t>(l);
            n.slip = chance(0.15) ? uniform(0, state.slipCount - 1) : -1;
            if (k > 0 && chance(0.1)) {
                // repeated position: dropped by the list
            } else {
                x = std::clamp(x + uniform(-600, 600), lowest, 3999);
                y = std::clamp(y + uniform(-600, 600), lowest, 2999);
            }
            n.x = x;
            n.y = y;
            const int gap = chance(0.1) ? 0 : uniform(1, 900);
            t += gap;
            // t - gap goes back to the time before this gap was added: a departure at 1000 with
            // gap 300 and a further draw of 200 gives 800. The floor of 1 keeps the arrival off 0,
            // the value written for an untimed node.
            if (o.overlappingStays && k > 1 && chance(0.2))
                t = std::max(1, t - gap - uniform(1, 500)); // before the previous departure
            // Moves strictly forward: 1234 becomes 1240, and 1240 becomes 1250.
            if (chance(0.3))
                t = (t / 10 + 1) * 10; // a pass-through on a multiple of ten seconds
            // An untimed node still uses up its gap, but its stay isn't added to t, so the next
            // node continues from the advanced clock.
            const bool untimed = k > 0 && chance(0.25);
            const int stay = chance(0.5) ? uniform(1, 400) : 0;
            n.arrivalSeconds = untimed ? 0 : t;
            n.departureSeconds = untimed ? 0 : t + stay;
            if (!untimed)
                t += stay;
            routes[static_cast<std::size_t>(l)].push_back(n);
        }
    }
    // next holds one read position per route. A draw that hits a finished route is thrown away, so
    // the loop ends only when the routes are used up, and nodes of one layer stay in route order.
    std::vector<std::size_t> next(routes.size(), 0);
    int count = 0;
    while (count < o.layers * o.nodesPerLayer) {
        const auto l = static_cast<std::size_t>(uniform(0, o.layers - 1));
        if (next[l] >= routes[l].size())
            continue;
        state.nodes[static_cast<std::size_t>(count++)] = routes[l][next[l]++];
    }
    state.nodeCount = count;

    state.settings.totalFrames = o.totalFrames;
    if (o.narrowRange) {
        // Inside (and sometimes before) the data: starts and ends cut through travels and stays.
        const double start = day + uniform(-600, 2 * 3600) / 86400.0;
        state.settings.replayStart = TimeValue{start, 0};
        state.settings.replayEnd = TimeValue{start + uniform(1800, 3 * 3600) / 86400.0, 0};
    }
}

void makeLargestReplay(ReplayState& state, int layerCount, int nodesPerLayer, int totalFrames) {
    if (!allocateStore(state))
        throw std::bad_alloc();
    baseMap(state);
    const double day = *fieldsToOleDate(CalendarFields{2024, 5, 17, 6, 0, 0});
    const int span = 6 * 3600;
    state.layerCount = layerCount;
    state.nodeCount = layerCount * nodesPerLayer;
    state.slipCount = 0;
    std::mt19937 rng(7);
    for (int l = 0; l < layerCount; ++l) {
        state.layers[static_cast<std::size_t>(l)] = makeLayer(day, l);
        for (int k = 0; k < nodesPerLayer; ++k) {
            NodeRecord& n = state.nodes[static_cast<std::size_t>(l * nodesPerLayer + k)];
            n = NodeRecord{};
            n.layer = static_cast<uint16_t>(l);
            n.slip = -1;
            n.x = 100 + static_cast<int>(rng() % 3800);
            n.y = 100 + static_cast<int>(rng() % 2800);
            // The first node is the layer's start; the last arrives at the end of the range.
            const int arrival = k == 0 ? 1 : span * k / (nodesPerLayer - 1);
            // With ten nodes the arrivals are 1, 2400, 4800 and so on to 21600, and those between
            // the first and last leave 120 seconds later. A single node takes the k == 0 path, so
            // the division by nodesPerLayer - 1 never sees zero.
            n.arrivalSeconds = arrival;
            n.departureSeconds = k == 0 || k == nodesPerLayer - 1 ? arrival : arrival + 120;
        }
    }
    state.settings.totalFrames = totalFrames;
}

} // namespace wl::test
