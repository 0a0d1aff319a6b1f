// One playback tick of the replay view: UpdateFrame plus the synchronous repaint of its dirty area,
// on a 1920 x 1080 view showing 1000 turned, animated icons over a 4000 x 3000 map.
#ifdef WAYLOOM_BENCH_HAS_UI
#include "core/replay/render_fixture.h"
#include "ui/view/replay_view.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <random>

using namespace wl::ui;

namespace {

using wl::FrameEntry;

constexpr int kLayers = 1000;
constexpr int kFrames = 400;

QImage benchMap() {
    QImage map(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < map.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(map.scanLine(y));
        for (int x = 0; x < map.width(); ++x)
            row[x] = qRgb((x / 7) & 0xFF, (y / 5) & 0xFF, ((x + y) / 11) & 0xFF);
    }
    return map;
}

// Two animation pictures of a 32 x 32 arrow-ish shape on white.
QImage benchIcon(int seed) {
    QImage icon(64, 32, QImage::Format_ARGB32);
    icon.fill(Qt::white);
    for (int frame = 0; frame < 2; ++frame)
        for (int y = 4; y < 28; ++y)
            for (int x = 10 - y / 4; x < 22 + y / 4; ++x)
                icon.setPixel(frame * 32 + x, y,
                              qRgb((seed * 37) & 0xFF, (seed * 11 + frame * 90) & 0xFF, 120));
    return icon;
}

void BM_PlaybackTick(benchmark::State& bench) {
    wl::test::RenderFixture f(4000, 3000, benchMap());
    for (int i = 0; i < kLayers; ++i)
        f.addLayer(benchIcon(i), 2, true, 0xFFFFFF);
    // Every layer moves a few pixels per frame across the visible area; its heading changes now
    // and then, as it does at the nodes of a route.
    std::mt19937 random(5);
    std::vector<QPoint> start(kLayers), step(kLayers);
    for (int i = 0; i < kLayers; ++i) {
        start[i] = QPoint(40 + int(random() % 1800), 40 + int(random() % 950));
        step[i] = QPoint(int(random() % 5) - 2, int(random() % 5) - 2);
    }
    std::vector<std::vector<FrameEntry>> perFrame(kFrames);
    for (int frame = 0; frame < kFrames; ++frame)
        for (int i = 0; i < kLayers; ++i) {
            const QPoint p = start[i] + step[i] * (frame % 40);
            perFrame[frame].push_back(FrameEntry::make(p.x(), p.y(), (i + frame / 40) % 63, i, -1));
        }

    wl::ReplayDocument& replay = f.document;
    if (!replay.prepareMapImage()) {
        bench.SkipWithError("no map image");
        return;
    }
    CQ40517View view(replay);
    view.resize(1920, 1080);
    view.show();
    QApplication::processEvents();
    view.initializeView();
    wl::test::loadFrames(f.state, f.frames, perFrame, 0);
    view.updateFrame(true);
    QApplication::processEvents();

    int frame = 0;
    for (auto _ : bench) {
        frame = (frame + 1) % kFrames;
        replay.setShownFrame(frame); // the view decodes and repaints at once
    }
    bench.counters["dirtyPixels"] = double(view.lastInvalidated().width()) * view.lastInvalidated().height();
}
BENCHMARK(BM_PlaybackTick)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
#endif
