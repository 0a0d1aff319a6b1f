// Import of a largest time-series container: 1000 layers with icons, 10000 nodes, 1000 slips and a
// 4000 x 3000 JPEG map. Target: at most 1 s up to a complete model.
#include "largest_container.h"
#include "model/container_import.h"
#include "model/replay_state.h"
#include "model/working_folder.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_ImportLargestContainer(benchmark::State& bench) {
    const wl::bench::LargestContainer& container =
        wl::bench::largestContainer(wl::bench::LargestLoad::Realistic);
    QTemporaryDir temporary;
    const QString previous = wl::setWorkingFolderRoot(temporary.path());
    static wl::ReplayState state;
    if (!wl::allocateStore(state)) {
        bench.SkipWithError("no memory for the store");
        return;
    }
    for (auto _ : bench) {
        if (!wl::importTimeSeriesFile(container.path, state)) {
            bench.SkipWithError("import failed");
            break;
        }
        benchmark::DoNotOptimize(state.layerCount);
    }
    bench.counters["layers"] = state.layerCount;
    bench.counters["nodes"] = state.nodeCount;
    bench.counters["slips"] = state.slipCount;
    wl::setWorkingFolderRoot(previous);
}
BENCHMARK(BM_ImportLargestContainer)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
