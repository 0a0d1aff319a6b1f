// One playback tick's frame update on a frame with 1000 entries: decoding into the scene with the
// turned icon boxes, the label rectangles and the dirty area. The label measure is a constant here;
// the view's real text measuring is timed with the view.
#include "replay/frame_scene.h"
#include "replay/rebuild.h"
#include "support/random_replay.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace {

class ConstantMeasurer : public wl::SceneMeasurer {
public:
    wl::DocRect labelRect(int, int cx, int cy) override { return {cx - 30, cy + 40, cx + 30, cy + 60}; }
    wl::DocRect slipViewRect(int) override { return {}; }
    wl::DocRect slipExtent(int) override { return {}; }
};

struct Loaded {
    wl::ReplayState state;
    wl::ReplayFrames frames;
    wl::FrameScene scene;
    Loaded() {
        wl::test::makeLargestReplay(state, 1000, 10, 7200);
        (void)frames.RebuildFrames(state, wl::ListStyles{});
        state.settings.showLabels = 1;
        state.settings.trackMainLayer = 1;
        state.map.mainLayer = 500;
        state.map.zoom = 1.5f;
    }
};

Loaded& loaded() {
    static Loaded instance;
    return instance;
}

void BM_UpdateFrame(benchmark::State& bench) {
    Loaded& l = loaded();
    ConstantMeasurer measurer;
    int frame = 3600;
    for (auto _ : bench) {
        l.state.settings.shownFrame = frame;
        frame = frame == 3600 ? 3601 : 3600; // a new frame every tick
        const wl::FrameUpdate update = l.scene.UpdateFrame(l.state, l.frames, false, measurer);
        benchmark::DoNotOptimize(update);
    }
    bench.counters["entries"] = l.scene.scene().count();
}
BENCHMARK(BM_UpdateFrame)->Unit(benchmark::kMicrosecond);

// A tick on a frame equal to the one shown: one comparison.
void BM_UpdateFrameUnchanged(benchmark::State& bench) {
    Loaded& l = loaded();
    ConstantMeasurer measurer;
    l.state.settings.shownFrame = 3600;
    l.scene.UpdateFrame(l.state, l.frames, true, measurer);
    for (auto _ : bench) {
        const wl::FrameUpdate update = l.scene.UpdateFrame(l.state, l.frames, false, measurer);
        benchmark::DoNotOptimize(update);
    }
}
BENCHMARK(BM_UpdateFrameUnchanged)->Unit(benchmark::kMicrosecond);

// For comparison: parsing the 16-character text form of the same frame, as a text frame table
// would have to on every tick (positions, direction, layer, slip only).
void BM_DecodeTextFrame(benchmark::State& bench) {
    Loaded& l = loaded();
    const QByteArray text = l.frames.table().frameText(3600);
    std::vector<wl::SceneEntry> scene(static_cast<std::size_t>(text.size() / 16));
    for (auto _ : bench) {
        const char* p = text.constData();
        for (std::size_t j = 0; j < scene.size(); ++j, p += 16) {
            char field[5] = {};
            auto number = [&field, p](int at, int width) {
                std::memcpy(field, p + at, static_cast<std::size_t>(width));
                field[width] = 0;
                return std::atoi(field);
            };
            scene[j].position = QPoint(number(0, 4), number(4, 4));
            scene[j].direction = number(8, 2);
            scene[j].layer = number(10, 3);
            scene[j].slip = p[13] == ' ' ? -1 : number(13, 3);
        }
        benchmark::DoNotOptimize(scene.data());
    }
    bench.counters["entries"] = static_cast<double>(scene.size());
}
BENCHMARK(BM_DecodeTextFrame)->Unit(benchmark::kMicrosecond);

} // namespace
