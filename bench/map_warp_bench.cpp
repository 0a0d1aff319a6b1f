// A 4096 x 4096 map in Web Mercator around Tokyo (about 5 m a pixel) warped onto the replay's linear
// map (target 0.5 s), and the linear map encoded as the container keeps it: JPEG as the program does,
// against the fast PNG writer, for the choice between them (sizes in the counters).
#include "gps/map_georeference.h"
#include "imaging/png_writer.h"
#include "support/georeferenced_maps.h"

#include <QBuffer>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

// Roads of a town: a street grid with blocks of colour and lettering, not a flat fill; as a photograph
// (aerial: every pixel its own shade) when photo.
wl::test::LandmarkMap benchMap(bool photo = false) {
    auto map = wl::test::landmarkMap(QStringLiteral("EPSG:3857"), QSize(4096, 4096), 4.8, 139.745433,
                                     35.658581, QPointF(2048, 2048), 4);
    QPainter painter(&map.image);
    painter.setPen(QPen(QColor(250, 250, 245), 5));
    for (int i = 0; i < 4096; i += 97) {
        painter.drawLine(i, 0, i + 300, 4096);
        painter.drawLine(0, i, 4096, i - 200);
    }
    painter.setPen(QColor(40, 40, 40));
    for (int y = 40; y < 4096; y += 160)
        for (int x = 20; x < 4096; x += 400)
            painter.drawText(x, y, QStringLiteral("Minato 3-4-%1").arg(x + y));
    painter.end();
    quint32 seed = 12345;
    for (int y = 0; photo && y < map.image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(map.image.scanLine(y));
        for (int x = 0; x < map.image.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int d = int(seed >> 27) - 16;
            line[x] = qRgb(std::clamp(qRed(line[x]) + d, 0, 255), std::clamp(qGreen(line[x]) + d, 0, 255),
                           std::clamp(qBlue(line[x]) + d, 0, 255));
        }
    }
    return map;
}

wl::MapGeoreference benchReference(const wl::test::LandmarkMap& map) {
    wl::MapGeoreference reference;
    reference.crs = QStringLiteral("EPSG:3857");
    reference.crsName = QStringLiteral("WGS 84 / Pseudo-Mercator");
    reference.worldFile = map.worldFile;
    reference.size = map.image.size();
    return reference;
}

void BM_WarpWebMercator4096(benchmark::State& bench) {
    const auto map = benchMap();
    const wl::MapGeoreference reference = benchReference(map);
    wl::LinearMap linear;
    for (auto _ : bench)
        if (!wl::warpToLinearMap(map.image, reference, linear).ok()) {
            bench.SkipWithError("not warped");
            return;
        }
    bench.counters["width"] = linear.image.width();
    bench.counters["height"] = linear.image.height();
}
BENCHMARK(BM_WarpWebMercator4096)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_EncodeLinearMapJpeg(benchmark::State& bench) {
    const auto map = benchMap(bench.range(0) != 0);
    wl::LinearMap linear;
    if (!wl::warpToLinearMap(map.image, benchReference(map), linear).ok()) {
        bench.SkipWithError("not warped");
        return;
    }
    QByteArray bytes;
    for (auto _ : bench)
        if (!wl::encodeMapPicture(linear.image, bytes).ok()) {
            bench.SkipWithError("not encoded");
            return;
        }
    bench.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_EncodeLinearMapJpeg)
    ->ArgName("photo")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void BM_EncodeLinearMapPng(benchmark::State& bench) {
    const auto map = benchMap(bench.range(0) != 0);
    wl::LinearMap linear;
    if (!wl::warpToLinearMap(map.image, benchReference(map), linear).ok()) {
        bench.SkipWithError("not warped");
        return;
    }
    QByteArray bytes;
    for (auto _ : bench) {
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!wl::writeFastPng(linear.image, buffer)) {
            bench.SkipWithError("not encoded");
            return;
        }
    }
    bench.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_EncodeLinearMapPng)
    ->ArgName("photo")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace
