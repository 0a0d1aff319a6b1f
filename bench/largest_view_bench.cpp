// The replay view at the largest loads, 1920 x 1080: one playback tick with routes and labels shown
// (the frame update and the synchronous repaint of what changed), and the way from choosing a
// container to its first frame on screen. Targets: tick 8 ms median and 16 ms at the 99th
// percentile, first frame 0.5 s, in the worst case.
#ifdef WAYLOOM_BENCH_HAS_UI
#include "largest_load.h"
#include "model/working_folder.h"
#include "support/document_access.h"
#include "ui/view/replay_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <limits>

using namespace wl::ui;

namespace {

using wl::bench::LargestLoad;

// The largest load of the benchmark's argument with labels on, or nullptr (the benchmark skipped).
wl::ReplayDocument* labelledLargestLoad(benchmark::State& bench) {
    const auto load = static_cast<LargestLoad>(bench.range(0));
    wl::bench::LargestLoadDocument& d = wl::bench::largestLoadDocument(load);
    bench.SetLabel(wl::bench::loadName(load));
    if (!d.ready) {
        bench.SkipWithError("the largest load could not be made");
        return nullptr;
    }
    wl::test::writableState(d.replay).settings.showLabels = 1;
    return &d.replay;
}

// The view shown at 1920 x 1080 at the document's zoom and scroll position.
void showFullHd(CQ40517View& view) {
    view.resize(1920, 1080);
    view.show();
    QApplication::processEvents();
    view.applyZoomAndScroll();
}

// Ticks from frame first on, every stride-th frame, going round within [first, last).
void tickAcross(benchmark::State& bench, int first, int last, int stride = 1) {
    wl::ReplayDocument* loaded = labelledLargestLoad(bench);
    if (!loaded)
        return;
    wl::ReplayDocument& replay = *loaded;
    CQ40517View view(replay);
    view.setShowRoutes(true);
    showFullHd(view);
    last = std::min(last, replay.state().settings.totalFrames);
    replay.setShownFrame(first);
    view.viewport()->repaint();
    QApplication::processEvents();

    std::vector<double> samples;
    int frame = first;
    int slips = 0;
    QElapsedTimer timer;
    for (auto _ : bench) {
        frame = frame + stride < last ? frame + stride : first;
        timer.start();
        replay.setShownFrame(frame); // the view updates and repaints at once
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        int shown = 0;
        for (int i = 0; i < view.scene().count(); ++i)
            shown += view.scene().entry(i).slip >= 0 ? 1 : 0;
        slips = std::max(slips, shown);
    }
    bench.counters["p50_ms"] = wl::bench::percentile(samples, 0.5);
    bench.counters["p99_ms"] = wl::bench::percentile(samples, 0.99);
    bench.counters["sceneCount"] = view.scene().count();
    bench.counters["slipsShown"] = slips;
}

void BM_TickWithRoutes(benchmark::State& bench) {
    tickAcross(bench, 3000, std::numeric_limits<int>::max());
}

// The stretch of the replay in which the 1000 node slips are on screen.
void BM_TickWithSlips(benchmark::State& bench) {
    tickAcross(bench, 1610, 2415);
}
// Every 6th frame of the 7200: as far between ticks as a 1200-frame replay moves, with the view
// following the main layer (as it does by default) or not. The extra cost of the longer steps is the
// view jumping after the main layer more often: each jump folds the map and the routes afresh.
void BM_TickStride(benchmark::State& bench) {
    wl::ReplayDocument* loaded = labelledLargestLoad(bench);
    if (!loaded)
        return;
    wl::test::writableState(*loaded).settings.trackMainLayer = int16_t(bench.range(2));
    bench.SetLabel(std::string(bench.range(2) ? "following" : "still") + " stride " +
                   std::to_string(bench.range(1)));
    tickAcross(bench, 0, std::numeric_limits<int>::max(), int(bench.range(1)));
}
BENCHMARK(BM_TickStride)
    ->Args({int(LargestLoad::WorstCase), 1, 1})
    ->Args({int(LargestLoad::WorstCase), 6, 1})
    ->Args({int(LargestLoad::WorstCase), 1, 0})
    ->Args({int(LargestLoad::WorstCase), 6, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1000)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TickWithSlips)
    ->Arg(int(LargestLoad::WorstCase))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TickWithRoutes)
    ->Arg(int(LargestLoad::Realistic))
    ->Arg(int(LargestLoad::WorstCase))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// One mouse move while a node slip is dragged: the outline moves, and only the pixels under the old
// and the new outline are painted again. Target: 5 ms median.
void BM_SlipDragOutline(benchmark::State& bench) {
    wl::ReplayDocument* loaded = labelledLargestLoad(bench);
    if (!loaded)
        return;
    wl::ReplayDocument& replay = *loaded;
    CQ40517View view(replay);
    showFullHd(view);
    // The first frame that shows a node slip inside the window.
    const QRect window = view.viewport()->rect().adjusted(100, 100, -100, -100);
    QPoint grab;
    for (int frame = 0; frame < replay.state().settings.totalFrames && grab.isNull(); frame += 7) {
        replay.setShownFrame(frame);
        const wl::Scene& scene = view.scene();
        for (int i = 0; i < scene.count() && grab.isNull(); ++i) {
            const QRect r = scene.entry(i).slipRect.toQRect().translated(-view.scrollPosition());
            if (scene.entry(i).slip >= 0 && window.contains(r))
                grab = r.center();
        }
    }
    if (grab.isNull()) {
        bench.SkipWithError("no node slip is shown inside the window");
        return;
    }
    view.viewport()->repaint();
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    };
    send(QEvent::MouseButtonPress, grab, Qt::LeftButton);
    std::vector<double> samples;
    QElapsedTimer timer;
    int step = 0;
    for (auto _ : bench) {
        const QPoint at = grab + QPoint((step % 40) - 20, (step % 30) - 15);
        ++step;
        timer.start();
        send(QEvent::MouseMove, at, Qt::LeftButton);
        QApplication::processEvents(); // the outline's paint
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    send(QEvent::MouseButtonRelease, grab, Qt::NoButton);
    bench.counters["p50_ms"] = wl::bench::percentile(samples, 0.5);
    bench.counters["p99_ms"] = wl::bench::percentile(samples, 0.99);
}
BENCHMARK(BM_SlipDragOutline)
    ->Arg(int(LargestLoad::Realistic))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Counts the paints of a widget.
struct PaintCounter : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// Import, the zoom and scroll position applied, and the first paint of the whole view.
void BM_ImportToFirstFrame(benchmark::State& bench) {
    const auto load = static_cast<LargestLoad>(bench.range(0));
    const wl::bench::LargestContainer& container = wl::bench::largestContainer(load);
    bench.SetLabel(wl::bench::loadName(load));
    QTemporaryDir temporary;
    const QString previousRoot = wl::setWorkingFolderRoot(temporary.path());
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
    PaintCounter paints;
    view.viewport()->installEventFilter(&paints);
    for (auto _ : bench) {
        if (!replay.load(container.path)) {
            bench.SkipWithError("import failed");
            break;
        }
        view.applyZoomAndScroll();
        // The paints of the import happen as the program's event loop hands them out.
        QApplication::processEvents();
    }
    bench.counters["paintsPerImport"] = double(paints.count) / double(bench.iterations());
    wl::setWorkingFolderRoot(previousRoot);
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
