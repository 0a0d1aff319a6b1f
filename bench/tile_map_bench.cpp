// 400 tiles (20 x 20 at zoom 14 around Tokyo) from a tile server on 127.0.0.1, stitched, warped onto
// the replay's linear map, signed and encoded, with a warm cache (target 1 s); and the same with the
// cache cold, every tile asked of the server, for comparison.
#include "support/tile_server.h"
#include "tiles/tile_map.h"
#include "tiles/web_mercator.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kZoom = 14;
constexpr int kFirstColumn = 14550, kFirstRow = 6450, kSide = 20;

wl::TileMapRequest benchRequest(const wl::test::TileServer& server) {
    wl::TileMapRequest request;
    (void)wl::readTileSource(server.urlTemplate(), request.source);
    const double world = wl::worldPixels(kZoom, 256);
    // A pixel inside the outer tiles' edges: exactly 20 x 20 tiles.
    request.extent = wl::GeoBounds{wl::mercatorLongitude(kFirstColumn * 256 + 1, world),
                                   wl::mercatorLatitude(kFirstRow * 256 + 1, world),
                                   wl::mercatorLongitude((kFirstColumn + kSide) * 256 - 1, world),
                                   wl::mercatorLatitude((kFirstRow + kSide) * 256 - 1, world)};
    request.zoom = kZoom;
    request.attribution = QStringLiteral("© ベンチマーク");
    return request;
}

void runTileMap(benchmark::State& bench, bool warm) {
    wl::test::TileServer server;
    server.setLatencyMs(0);
    const wl::TileMapRequest request = benchRequest(server);
    QTemporaryDir cache;
    wl::TileFetchOptions options;
    options.cacheFolder = warm ? cache.path() : QString();
    wl::TileMap map;
    if (warm && !wl::makeTileMap(request, options, map).ok()) {
        bench.SkipWithError("the cache was not warmed");
        return;
    }
    server.resetCounts();
    for (auto _ : bench)
        if (!wl::makeTileMap(request, options, map).ok()) {
            bench.SkipWithError("no map");
            return;
        }
    bench.counters["tiles"] = double(map.tiles);
    bench.counters["requests"] = benchmark::Counter(server.requests(), benchmark::Counter::kAvgIterations);
    bench.counters["width"] = map.size.width();
    bench.counters["height"] = map.size.height();
}

void BM_TileMap400WarmCache(benchmark::State& bench) {
    runTileMap(bench, true);
}
BENCHMARK(BM_TileMap400WarmCache)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TileMap400FromTheServer(benchmark::State& bench) {
    runTileMap(bench, false);
}
BENCHMARK(BM_TileMap400FromTheServer)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
