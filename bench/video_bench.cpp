// Video export apart: drawing the frames of a 1280 x 720 video (the bundled sample, and the largest
// loads fitted into that size), the ffmpeg encoders fed with frames already drawn, and the whole
// export of the sample. Rates are frames a second ("fps"); the encoders are skipped without ffmpeg.
#include "largest_load.h"
#include "support/document_access.h"
#include "support/fixtures.h"
#include "video/ffmpeg_pipe.h"
#include "video/video_export.h"
#include "video/video_format.h"
#include "video/video_frame_renderer.h"
#include "video/video_geometry.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

const QSize kVideoSize(1280, 720);

// The bundled sample, loaded once for the run.
wl::ReplayDocument* sampleReplay(benchmark::State& bench) {
    static std::unique_ptr<wl::ReplayDocument> replay;
    if (!replay) {
        const QString sample = wl::test::bundledSample();
        auto loaded = std::make_unique<wl::ReplayDocument>();
        if (sample.isEmpty() || !loaded->allocate() || !loaded->load(sample)) {
            bench.SkipWithError("the bundled sample could not be loaded");
            return nullptr;
        }
        replay = std::move(loaded);
    }
    return replay.get();
}

wl::ReplayDocument* largestReplay(benchmark::State& bench, wl::bench::LargestLoad load) {
    wl::bench::LargestLoadDocument& d = wl::bench::largestLoadDocument(load);
    if (!d.ready) {
        bench.SkipWithError("the largest load could not be made");
        return nullptr;
    }
    wl::test::writableState(d.replay).settings.showLabels = 1;
    return &d.replay;
}

// Consecutive frames from the start, as an export draws them, wrapping at the end.
void renderFrames(benchmark::State& bench, wl::ReplayDocument* replay) {
    if (!replay)
        return;
    const wl::MapSettings& map = replay->state().map;
    const auto geometry = wl::videoGeometry(map.mapWidth, map.mapHeight, 1.0f, kVideoSize);
    replay->setZoom(geometry->zoom);
    wl::VideoFrameRenderer renderer(*replay, *geometry);
    const int total = replay->state().settings.totalFrames;
    int frame = 0;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(renderer.render(frame).constBits());
        frame = (frame + 1) % total;
    }
    bench.counters["fps"] = benchmark::Counter(double(bench.iterations()), benchmark::Counter::kIsRate);
}

void BM_VideoRenderSample(benchmark::State& bench) {
    renderFrames(bench, sampleReplay(bench));
}
BENCHMARK(BM_VideoRenderSample)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_VideoRenderLargest(benchmark::State& bench) {
    const auto load =
        bench.range(0) == 0 ? wl::bench::LargestLoad::Realistic : wl::bench::LargestLoad::WorstCase;
    renderFrames(bench, largestReplay(bench, load));
}
BENCHMARK(BM_VideoRenderLargest)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("worst")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

// 64 consecutive frames of the sample at 1280 x 720, drawn once.
const std::vector<QImage>& sampleFrames(benchmark::State& bench) {
    static std::vector<QImage> frames;
    if (frames.empty()) {
        wl::ReplayDocument* replay = sampleReplay(bench);
        if (!replay)
            return frames;
        const wl::MapSettings& map = replay->state().map;
        const auto geometry = wl::videoGeometry(map.mapWidth, map.mapHeight, 1.0f, kVideoSize);
        replay->setZoom(geometry->zoom);
        wl::VideoFrameRenderer renderer(*replay, *geometry);
        for (int frame = 600; frame < 664; ++frame)
            frames.push_back(renderer.render(frame).copy());
    }
    return frames;
}

// One video of the 64 frames per iteration: the encoder's own rate, drawing excluded.
void BM_VideoEncode(benchmark::State& bench) {
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty()) {
        bench.SkipWithError("ffmpeg is not installed");
        return;
    }
    const auto format = static_cast<wl::VideoFormat>(bench.range(0));
    const std::vector<QImage>& frames = sampleFrames(bench);
    if (frames.empty())
        return;
    QTemporaryDir folder;
    const QString output =
        folder.filePath(QStringLiteral("bench.") + QStringList{"mp4", "webm", "gif"}[bench.range(0)]);
    const QList<wl::EncoderRun> runs = wl::encoderRuns(format, kVideoSize, wl::kVideoFramesPerSecond, output,
                                                       folder.filePath(QStringLiteral("palette.png")));
    for (auto _ : bench) {
        wl::FfmpegPipe pipe(QStringLiteral("ffmpeg"));
        for (const wl::EncoderRun& run : runs) {
            bool ok = bool(pipe.start(run, kVideoSize));
            for (const QImage& frame : frames)
                ok = ok && bool(pipe.writeFrame(frame));
            if (!ok || !pipe.finish()) {
                bench.SkipWithError("the encoder failed");
                return;
            }
        }
    }
    // Frames of the video: a GIF's frames go to the encoder twice.
    bench.counters["fps"] =
        benchmark::Counter(double(bench.iterations() * frames.size()), benchmark::Counter::kIsRate);
    bench.counters["bytes"] = double(QFileInfo(output).size());
}
BENCHMARK(BM_VideoEncode)
    ->Arg(int(wl::VideoFormat::Mp4))
    ->Arg(int(wl::VideoFormat::WebM))
    ->Arg(int(wl::VideoFormat::Gif))
    ->ArgName("format")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

// The whole export of 160 frames of the sample at 1280 x 720 as MP4: drawing and encoding at once,
// each on its own core.
void BM_VideoExportSample(benchmark::State& bench) {
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty()) {
        bench.SkipWithError("ffmpeg is not installed");
        return;
    }
    wl::ReplayDocument* replay = sampleReplay(bench);
    if (!replay)
        return;
    QTemporaryDir folder;
    wl::VideoRequest request;
    request.output = folder.filePath(QStringLiteral("sample.mp4"));
    request.frames = wl::VideoFrameRange{600, 759, 1};
    request.size = kVideoSize;
    for (auto _ : bench) {
        if (!wl::exportVideo(*replay, request)) {
            bench.SkipWithError("the export failed");
            return;
        }
    }
    bench.counters["fps"] = benchmark::Counter(double(bench.iterations() * 160), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_VideoExportSample)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();

// The whole sample (2400 frames) as a GIF at map size, as the window's command writes it: the
// encoder's peak resident size is the largest of the programs this process started and waited for,
// so run it alone (--benchmark_filter=BM_VideoGifWholeSample). Goal: 400 MB.
void BM_VideoGifWholeSample(benchmark::State& bench) {
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty()) {
        bench.SkipWithError("ffmpeg is not installed");
        return;
    }
    const QString sample = wl::test::bundledSample();
    wl::ReplayDocument replay;
    if (sample.isEmpty() || !replay.allocate() || !replay.load(sample)) {
        bench.SkipWithError("the bundled sample could not be loaded");
        return;
    }
    QTemporaryDir folder;
    wl::VideoRequest request;
    request.output = folder.filePath(QStringLiteral("sample.gif"));
    QSize size;
    for (auto _ : bench) {
        if (!wl::exportVideo(replay, request, {}, &size)) {
            bench.SkipWithError("the export failed");
            return;
        }
    }
    rusage children{};
    ::getrusage(RUSAGE_CHILDREN, &children);
    bench.counters["encoder_peak_MB"] = double(children.ru_maxrss) / 1024.0;
    bench.counters["bytes"] = double(QFileInfo(request.output).size());
    bench.counters["frames"] = replay.state().settings.totalFrames;
    bench.counters["width"] = size.width();
    bench.counters["height"] = size.height();
}
BENCHMARK(BM_VideoGifWholeSample)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
