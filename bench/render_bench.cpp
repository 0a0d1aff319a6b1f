// `wayloom-cli render` apart: the whole 4000 x 3000 area of the worst-case replay drawn at zoom 1
// (routes and labels shown), and the drawn frame written as PNG by our writer (no row filter, zlib
// level 1) and, for comparison, by Qt's (adaptive filters at level 1). The writers report their
// file sizes, so a faster writer that grows the file shows.
#include "imaging/png_writer.h"
#include "largest_load.h"
#include "replay/playback.h"
#include "replay/replay_renderer.h"
#include "replay/zoom.h"
#include "support/document_access.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

using wl::bench::LargestLoad;

// The worst-case replay at zoom 1 with routes and labels, at its middle frame.
wl::ReplayDocument* wholeAreaReplay(benchmark::State& bench) {
    wl::bench::LargestLoadDocument& d = wl::bench::largestLoadDocument(LargestLoad::WorstCase);
    if (!d.ready) {
        bench.SkipWithError("the largest load could not be made");
        return nullptr;
    }
    wl::ReplaySettings& settings = wl::test::writableState(d.replay).settings;
    settings.showLabels = 1;
    d.replay.setZoom(1.0f);
    d.replay.setShownFrame(3600);
    return &d.replay;
}

QImage drawWholeArea(wl::ReplayDocument& replay, wl::ReplayRenderer& renderer) {
    const wl::MapSettings& map = replay.state().map;
    const QSize size = wl::zoomedMapSize(map.mapWidth, map.mapHeight, map.zoom);
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    wl::RenderOptions options;
    options.isNight = wl::frameIsNight(replay.state().settings, replay.state().settings.shownFrame);
    renderer.drawScene(painter, wl::RenderArea{QPoint(0, 0), size, true}, options);
    return image;
}

void BM_RenderWholeArea(benchmark::State& bench) {
    wl::ReplayDocument* replay = wholeAreaReplay(bench);
    if (!replay)
        return;
    wl::ReplayRenderer renderer(*replay, 96);
    renderer.updateFrame(true);
    for (auto _ : bench)
        benchmark::DoNotOptimize(drawWholeArea(*replay, renderer));
}
BENCHMARK(BM_RenderWholeArea)->Unit(benchmark::kMillisecond)->MinTime(2.0);

const QImage& wholeAreaFrame(benchmark::State& bench) {
    static QImage frame;
    if (frame.isNull()) {
        if (wl::ReplayDocument* replay = wholeAreaReplay(bench)) {
            wl::ReplayRenderer renderer(*replay, 96);
            renderer.updateFrame(true);
            frame = drawWholeArea(*replay, renderer);
        }
    }
    return frame;
}

template <typename Write> void writeFrames(benchmark::State& bench, Write write) {
    const QImage& frame = wholeAreaFrame(bench);
    if (frame.isNull())
        return;
    qint64 bytes = 0;
    for (auto _ : bench) {
        QByteArray encoded;
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        if (!write(frame, buffer)) {
            bench.SkipWithError("the frame could not be written");
            return;
        }
        bytes = encoded.size();
    }
    bench.counters["bytes"] = double(bytes);
}

void BM_WriteFramePngUnfiltered(benchmark::State& bench) {
    writeFrames(bench, [](const QImage& frame, QBuffer& buffer) { return wl::writeFastPng(frame, buffer); });
}
BENCHMARK(BM_WriteFramePngUnfiltered)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_WriteFramePngQtAdaptive(benchmark::State& bench) {
    writeFrames(bench, [](const QImage& frame, QBuffer& buffer) {
        QImageWriter writer(&buffer, "png");
        writer.setQuality(80); // zlib level 1
        return writer.write(frame);
    });
}
BENCHMARK(BM_WriteFramePngQtAdaptive)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_WriteFrameJpeg(benchmark::State& bench) {
    writeFrames(bench, [](const QImage& frame, QBuffer& buffer) {
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(100);
        return writer.write(frame);
    });
}
BENCHMARK(BM_WriteFrameJpeg)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
