// The replay rebuild (list fill + frame table + statistics) at the largest load: 1000 shown layers,
// 10000 nodes, 7200 frames, every layer in every frame. Target: 10 ms. The literal text-frame
// reference is timed on the same kind of load for comparison.
#include "replay/rebuild.h"
#include "support/random_replay.h"
#include "support/reference_frames.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RebuildFrames(benchmark::State& bench) {
    wl::ReplayState state;
    wl::test::makeLargestReplay(state, static_cast<int>(bench.range(0)), 10, 7200);
    wl::ReplayFrames frames;
    for (auto _ : bench) {
        const bool ok = frames.RebuildFrames(state, wl::ListStyles{}).ok();
        benchmark::DoNotOptimize(ok);
    }
    int64_t entries = 0;
    for (int f = 0; f < frames.table().totalFrames(); ++f)
        entries += frames.table().entryCount(f);
    bench.counters["frameTableBytes"] = static_cast<double>(frames.table().memoryBytes());
    bench.counters["entries"] = static_cast<double>(entries);
    bench.counters["textFormBytes"] = static_cast<double>(entries * 16);
    bench.counters["maxIconCount"] = frames.maxIconCount();
    bench.counters["listRows"] = frames.list().rowCount();
}
BENCHMARK(BM_RebuildFrames)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The list fill alone, without frames, at the largest load.
void BM_FillListOnly(benchmark::State& bench) {
    wl::ReplayState state;
    wl::test::makeLargestReplay(state, 1000, 10, 7200);
    wl::ReplayFrames frames;
    (void)frames.AllocateFrameTable(state);
    wl::ListTable table;
    for (auto _ : bench) {
        const bool ok = wl::FillList(table, state, wl::ListStyles{}, {});
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_FillListOnly)->Unit(benchmark::kMillisecond);

// The literal reference: text frames, LayerInFrame scanning the frame string, cells read as text.
void BM_RebuildReference(benchmark::State& bench) {
    wl::ReplayState state;
    wl::test::makeLargestReplay(state, static_cast<int>(bench.range(0)), 10, 7200);
    std::size_t bytes = 0;
    for (auto _ : bench) {
        const wl::test::ReferenceFrames reference = wl::test::buildReferenceFrames(state);
        bytes = 0;
        for (const auto& frame : reference.frames)
            bytes += frame.capacity() + sizeof(std::string);
        benchmark::DoNotOptimize(reference.maxIconCount);
    }
    bench.counters["frameTableBytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RebuildReference)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
