// The list's spreadsheet export at the largest load: 10000 list rows (1000 layers of 10 nodes with
// Japanese names) written as the workbook the export command opens: made in the operation's folder
// and put in place by the program's writer, as `wayloom-cli export` does. Target: 2 s.
#include "list/list_export.h"
#include "model/working_folder.h"
#include "replay/rebuild.h"
#include "support/random_replay.h"
#include "text/cp932.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_ExportListWorkbook(benchmark::State& bench) {
    wl::ReplayState state;
    wl::test::makeLargestReplay(state, 1000, 10, 7200);
    for (int l = 0; l < state.layerCount; ++l) {
        auto& layer = state.layers[static_cast<std::size_t>(l)];
        const QString name = QStringLiteral("第%1便 さくら").arg(l);
        wl::storeCp932Field(layer.name, sizeof layer.name, wl::toCp932(name).value());
    }
    wl::ReplayFrames frames;
    wl::ListStyles styles;
    styles.distanceStyle = 4;
    styles.durationStyle = 5;
    if (!frames.RebuildFrames(state, styles).ok()) {
        bench.SkipWithError("rebuild failed");
        return;
    }
    QTemporaryDir temp;
    const QString previousRoot = wl::setWorkingFolderRoot(temp.path());
    const QString path = temp.filePath(QStringLiteral("list.xlsx"));
    for (auto _ : bench) {
        const bool ok = wl::saveListWorkbook(frames.list(), path).ok();
        if (!ok)
            bench.SkipWithError("write failed");
    }
    wl::setWorkingFolderRoot(previousRoot);
    bench.counters["rows"] = frames.list().rowCount();
    bench.counters["fileBytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_ExportListWorkbook)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
