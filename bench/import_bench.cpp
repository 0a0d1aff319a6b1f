// Import of a largest time-series container: 1000 layers with icons, 10000 nodes, 1000 slips and a
// 4000 x 3000 JPEG map. Target: at most 1 s up to a complete model.
#include "model/container_import.h"
#include "model/replay_state.h"
#include "model/working_folder.h"
#include "support/cabinet_packer.h"
#include "support/route_data_builder.h"
#include "text/cp932.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QByteArray jpegMap(int w, int h) {
    QImage map(w, h, QImage::Format_RGB32);
    QPainter painter(&map);
    QLinearGradient sea(0, 0, w, h);
    sea.setColorAt(0, QColor(40, 90, 160));
    sea.setColorAt(1, QColor(160, 210, 230));
    painter.fillRect(map.rect(), sea);
    painter.setPen(QPen(QColor(30, 120, 40), 3));
    for (int i = 0; i < 400; ++i) // coast-like detail so the JPEG has a realistic size
        painter.drawEllipse(QPoint((i * 7919) % w, (i * 104729) % h), 20 + i % 90, 10 + i % 60);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    map.save(&buffer, "JPEG", 90);
    return bytes;
}

struct LargestContainer {
    QTemporaryDir folder;
    QString path;

    LargestContainer() {
        wl::test::RouteDataBuilder b;
        b.mapWidth = 4000;
        b.mapHeight = 3000;
        b.background = jpegMap(4000, 3000);
        for (int i = 0; i < 1000; ++i) {
            wl::test::BuiltLayer layer;
            layer.name = *wl::toCp932(QStringLiteral("レイヤー%1").arg(i));
            layer.icon = wl::test::pngBytes(64, 64, 0x102030u * uint32_t(i % 7 + 1));
            b.layers.append(layer);
        }
        for (int k = 0; k < 10000; ++k)
            b.nodes.append(wl::test::BuiltNode{uint16_t(k % 1000), k < 1000 ? k : -1, (k * 37) % 4000,
                                               (k * 53) % 3000, k * 60, k * 60 + 30});
        for (int j = 0; j < 1000; ++j) {
            wl::test::BuiltSlip slip;
            slip.text = *wl::toCp932(QStringLiteral("付箋 %1\n二行目の文字").arg(j));
            if (j % 10 == 0) {
                slip.hasPicture = 1;
                slip.picture = wl::test::pngBytes(120, 80, 0x00FF00);
            }
            b.slips.append(slip);
        }
        path = folder.filePath("largest.txa");
        wl::test::packOneFile(path, "route.dat", b.build());
    }
};

void BM_ImportLargestContainer(benchmark::State& bench) {
    static LargestContainer container;
    QTemporaryDir temporary;
    const QString previous = wl::setTemporaryRootForTests(temporary.path());
    static wl::ReplayState state;
    if (!wl::allocateStore(state)) {
        bench.SkipWithError("no memory for the store");
        return;
    }
    for (auto _ : bench) {
        if (!wl::importTimeSeriesFile(container.path, state)) {
            bench.SkipWithError("import failed");
            break;
        }
        benchmark::DoNotOptimize(state.layerCount);
    }
    bench.counters["layers"] = state.layerCount;
    bench.counters["nodes"] = state.nodeCount;
    bench.counters["slips"] = state.slipCount;
    wl::setTemporaryRootForTests(previous);
}
BENCHMARK(BM_ImportLargestContainer)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
