// The playback bar at the largest replay (1000 layers, 10000 nodes, 1000 slips, 4000 x 3000 map, 7200
// frames) on a 1920 x 1080 view. One tick at speed divisor 16: the frame step, the counter, the
// day/night test, UpdateFrame with the repaint of its dirty area and of the current marker. Target:
// at most 16 ms median. One marker drop: the rebuild of the new range and the strip redrawn. Target:
// at most 150 ms.
#ifdef WAYLOOM_BENCH_HAS_UI
#include "document/replay_document.h"
#include "largest_container.h"
#include "model/working_folder.h"
#include "support/document_access.h"
#include "ui/underbar/time_strip_widget.h"
#include "ui/underbar/under_bar.h"
#include "ui/view/replay_view.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace wl::ui;

namespace {

struct LargestOnScreen {
    QTemporaryDir temporary;
    QString previousRoot;
    wl::ReplayDocument replay;
    std::unique_ptr<CQ40517View> view;
    CUnderBar* bar = nullptr;
    bool ready = false;

    LargestOnScreen() {
        static wl::bench::LargestContainer container;
        previousRoot = wl::setWorkingFolderRoot(temporary.path());
        replay.setListStyleSource([] { return wl::ListStyles{}; });
        if (!replay.allocate() || !replay.load(container.path) || !replay.setTotalFrames(7200))
            return;
        view = std::make_unique<CQ40517View>(replay);
        bar = new CUnderBar(replay, *view);
        if (!bar->createSurfaces())
            return;
        view->resize(1920, 1080);
        view->setBarHeight(bar->preferredHeight());
        view->setBar(bar);
        view->show();
        QApplication::processEvents();
        view->applyZoomAndScroll();
        QApplication::processEvents();
        ready = true;
    }
    ~LargestOnScreen() {
        view.reset();
        wl::setWorkingFolderRoot(previousRoot);
    }
};

LargestOnScreen* shownLargest = nullptr;

LargestOnScreen& largest() {
    if (!shownLargest) {
        shownLargest = new LargestOnScreen;
        // The view is a widget: it must go while the application object still exists, not with the
        // static objects after main has returned.
        qAddPostRoutine([] {
            delete shownLargest;
            shownLargest = nullptr;
        });
    }
    return *shownLargest;
}

void BM_BarTickAtTopSpeed(benchmark::State& bench) {
    LargestOnScreen& s = largest();
    if (!s.ready) {
        bench.SkipWithError("the largest replay could not be shown");
        return;
    }
    wl::ReplaySettings& settings = wl::test::writableState(s.replay).settings;
    settings.endAction = 3; // turns at the ends, so every tick but two draws a frame
    settings.dayNightEnabled = 1;
    s.replay.setSpeed(16);
    if (!s.replay.playing())
        s.replay.togglePlay();
    for (auto _ : bench)
        s.bar->tick();
    s.replay.togglePlay();
    bench.counters["frames"] = settings.totalFrames;
}
BENCHMARK(BM_BarTickAtTopSpeed)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MarkerDropRebuild(benchmark::State& bench) {
    LargestOnScreen& s = largest();
    if (!s.ready) {
        bench.SkipWithError("the largest replay could not be shown");
        return;
    }
    const wl::ReplaySettings& settings = s.replay.state().settings;
    const wl::TimeValue first = settings.dataFirstTime;
    bool shifted = false;
    for (auto _ : bench) {
        // A start marker dropped a little later, then back: each drop rebuilds and redraws the strip.
        wl::TimeValue start = first;
        start.date += shifted ? 0.0 : 0.02;
        shifted = !shifted;
        s.replay.moveRangeBound(wl::ReplayDocument::RangeBound::Start, start);
        if (!s.replay.rebuild(false)) {
            bench.SkipWithError("rebuild failed");
            break;
        }
        s.bar->strip()->repaint();
    }
}
BENCHMARK(BM_MarkerDropRebuild)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace
#endif
