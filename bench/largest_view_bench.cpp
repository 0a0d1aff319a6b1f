// The replay view at the largest loads, 1920 x 1080: one playback tick with routes and labels shown
// (the frame update and the synchronous repaint of what changed), and the way from choosing a
// container to its first frame on screen. Targets: tick 8 ms median and 16 ms at the 99th
// percentile, first frame 0.5 s, in the worst case.
#ifdef WAYLOOM_BENCH_HAS_UI
#include "largest_load.h"
#include "model/working_folder.h"
#include "ui/view/replay_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

using namespace wl::ui;

namespace {

using wl::bench::LargestLoad;

void BM_TickWithRoutes(benchmark::State& bench) {
    const auto load = static_cast<LargestLoad>(bench.range(0));
    wl::bench::LargestLoadDocument& d = wl::bench::largestLoadDocument(load);
    bench.SetLabel(wl::bench::loadName(load));
    if (!d.ready) {
        bench.SkipWithError("the largest load could not be made");
        return;
    }
    wl::ReplayDocument& replay = d.replay;
    replay.state().settings.showLabels = 1;
    CQ40517View view(replay);
    view.setShowRoutes(true);
    view.resize(1920, 1080);
    view.show();
    QApplication::processEvents();
    view.applyZoomAndScroll();
    replay.setShownFrame(3000);
    view.viewport()->repaint();
    QApplication::processEvents();

    std::vector<double> samples;
    int frame = 3000;
    QElapsedTimer timer;
    for (auto _ : bench) {
        frame = frame + 1 < replay.state().settings.totalFrames ? frame + 1 : 0;
        timer.start();
        replay.setShownFrame(frame); // the view updates and repaints at once
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    bench.counters["p50_ms"] = wl::bench::percentile(samples, 0.5);
    bench.counters["p99_ms"] = wl::bench::percentile(samples, 0.99);
    bench.counters["sceneCount"] = replay.frames().scene().count();
}
BENCHMARK(BM_TickWithRoutes)
    ->Arg(int(LargestLoad::Realistic))
    ->Arg(int(LargestLoad::WorstCase))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Import, the zoom and scroll position applied, and the first paint of the whole view.
void BM_ImportToFirstFrame(benchmark::State& bench) {
    const auto load = static_cast<LargestLoad>(bench.range(0));
    const wl::bench::LargestContainer& container = wl::bench::largestContainer(load);
    bench.SetLabel(wl::bench::loadName(load));
    QTemporaryDir temporary;
    const QString previousRoot = wl::setTemporaryRootForTests(temporary.path());
    wl::ReplayDocument replay;
    replay.setListStyleSource([] { return wl::ListStyles{}; });
    if (!replay.allocate()) {
        bench.SkipWithError("no memory for the store");
        return;
    }
    CQ40517View view(replay);
    view.resize(1920, 1080);
    view.show();
    QApplication::processEvents();
    for (auto _ : bench) {
        if (!replay.load(container.path)) {
            bench.SkipWithError("import failed");
            break;
        }
        view.applyZoomAndScroll();
        view.viewport()->repaint();
    }
    wl::setTemporaryRootForTests(previousRoot);
}
BENCHMARK(BM_ImportToFirstFrame)
    ->Arg(int(LargestLoad::Realistic))
    ->Arg(int(LargestLoad::WorstCase))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace
#endif
