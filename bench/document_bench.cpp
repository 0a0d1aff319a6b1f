// Save and reopen of a largest replay document (1000 layers with icons, 10000 nodes, 1000 slips,
// 4000 x 3000 JPEG map). Target: at most 1 s each. Reopening includes the opened replay's update
// (map image and rebuild), as the program does it.
#include "document/replay_document.h"
#include "largest_container.h"
#include "model/working_folder.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The largest replay, imported once and saved once, in a working folder of the benchmark's own.
struct LargestDocument {
    QTemporaryDir temporary;
    QString previousRoot;
    wl::ReplayDocument replay;
    QString path;
    bool ready = false;

    LargestDocument() {
        const wl::bench::LargestContainer& container =
            wl::bench::largestContainer(wl::bench::LargestLoad::Realistic);
        previousRoot = wl::setWorkingFolderRoot(temporary.path());
        replay.setListStyleSource([] { return wl::ListStyles{}; });
        path = temporary.filePath(QStringLiteral("largest.wlm"));
        ready = replay.allocate() && replay.load(container.path) && replay.saveDocumentFile(path);
    }
    ~LargestDocument() { wl::setWorkingFolderRoot(previousRoot); }
};

LargestDocument& largest() {
    static LargestDocument document;
    return document;
}

void BM_SaveLargestDocument(benchmark::State& bench) {
    LargestDocument& d = largest();
    if (!d.ready) {
        bench.SkipWithError("the largest document could not be made");
        return;
    }
    for (auto _ : bench) {
        if (!d.replay.saveDocumentFile(d.path)) {
            bench.SkipWithError("save failed");
            break;
        }
    }
    bench.counters["bytes"] = double(QFileInfo(d.path).size());
}
BENCHMARK(BM_SaveLargestDocument)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReopenLargestDocument(benchmark::State& bench) {
    LargestDocument& d = largest();
    if (!d.ready) {
        bench.SkipWithError("the largest document could not be made");
        return;
    }
    wl::ReplayDocument reopened;
    reopened.setListStyleSource([] { return wl::ListStyles{}; });
    if (!reopened.allocate()) {
        bench.SkipWithError("no memory for the store");
        return;
    }
    for (auto _ : bench) {
        if (!reopened.openDocumentFile(d.path)) {
            bench.SkipWithError("reopen failed");
            break;
        }
    }
    bench.counters["layers"] = reopened.state().layerCount;
}
BENCHMARK(BM_ReopenLargestDocument)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
