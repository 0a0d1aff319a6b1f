// The rebuild at the largest loads at 7200 frames: repeated (a marker drag or a show/hide on a replay
// already built) and first (a frame table that has never been built in this memory, as after an
// import). Targets: 10 ms repeated, 30 ms first, in the worst case.
#include "largest_load.h"
#include "support/document_access.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using wl::bench::LargestLoad;

wl::bench::LargestLoadDocument* loadedOrSkip(benchmark::State& bench) {
    const auto load = static_cast<LargestLoad>(bench.range(0));
    wl::bench::LargestLoadDocument& d = wl::bench::largestLoadDocument(load);
    bench.SetLabel(wl::bench::loadName(load));
    if (!d.ready) {
        bench.SkipWithError("the largest load could not be made");
        return nullptr;
    }
    return &d;
}

void BM_RepeatRebuild(benchmark::State& bench) {
    wl::bench::LargestLoadDocument* d = loadedOrSkip(bench);
    if (!d)
        return;
    for (auto _ : bench) {
        const bool ok = d->replay.rebuild(false).ok();
        benchmark::DoNotOptimize(ok);
    }
    const wl::ReplayFrames& frames = d->replay.frames();
    int64_t entries = 0;
    for (int f = 0; f < frames.table().totalFrames(); ++f)
        entries += frames.table().entryCount(f);
    bench.counters["entries"] = static_cast<double>(entries);
    bench.counters["frameTableBytes"] = static_cast<double>(frames.table().memoryBytes());
    bench.counters["maxIconCount"] = frames.maxIconCount();
}
BENCHMARK(BM_RepeatRebuild)
    ->Arg(int(LargestLoad::Realistic))
    ->Arg(int(LargestLoad::WorstCase))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Each iteration builds into frames that were never built before: their memory is touched for the
// first time, as in a fresh process after an import.
void BM_FirstRebuild(benchmark::State& bench) {
    wl::bench::LargestLoadDocument* d = loadedOrSkip(bench);
    if (!d)
        return;
    for (auto _ : bench) {
        auto frames = std::make_unique<wl::ReplayFrames>();
        const bool ok = frames->RebuildFrames(wl::test::writableState(d->replay), wl::ListStyles{}).ok();
        benchmark::DoNotOptimize(ok);
        bench.PauseTiming();
        frames.reset();
        bench.ResumeTiming();
    }
}
BENCHMARK(BM_FirstRebuild)
    ->Arg(int(LargestLoad::Realistic))
    ->Arg(int(LargestLoad::WorstCase))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
