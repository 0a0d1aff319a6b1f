// Soak: 200 imports of the bundled sample, 200 save and reopen cycles, and 200 extractions of a
// cabinet made by the format's own tools (libgcab 1.5 leaks its inflate state on those unless the
// program reclaims it, about 40 KB each), in one process. Targets:
// resident memory grows by at most 10 MB over each run, and no file stays behind in the working
// folder or beside the document. Reported as counters (MB of growth, files left); a run that leaves
// files behind or grows past the target is marked as an error.
#include "document/replay_document.h"
#include "model/cabinet_worker.h"
#include "model/working_folder.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

namespace {

constexpr int kCycles = 200;
constexpr double kGrowthTargetMb = 10.0;

double residentMb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0.0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0)
                             : 0.0;
}

double heapMb() {
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

int entriesIn(const QString& folder) {
    return int(
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).size());
}

// A working folder of the run's own, so that what stays in it can be counted.
struct SoakPlace {
    QTemporaryDir temporary;
    QString previousRoot = wl::setWorkingFolderRoot(temporary.path());
    ~SoakPlace() { wl::setWorkingFolderRoot(previousRoot); }
    QString workingFolder() const { return temporary.path() + QStringLiteral("/Wayloom"); }
};

void report(benchmark::State& bench, double residentBefore, double heapBefore, int filesLeft) {
    const double growth = residentMb() - residentBefore;
    bench.counters["rssGrowthMB"] = growth;
    bench.counters["heapGrowthMB"] = heapMb() - heapBefore;
    bench.counters["filesLeft"] = filesLeft;
    if (filesLeft > 0)
        bench.SkipWithError("files were left behind");
    else if (growth > kGrowthTargetMb)
        bench.SkipWithError("resident memory grew past the target");
}

void BM_SoakImports(benchmark::State& bench) {
    const QString sample = wl::test::bundledSample();
    if (sample.isEmpty()) {
        bench.SkipWithError("the bundled sample is not built");
        return;
    }
    SoakPlace place;
    wl::ReplayDocument replay;
    replay.setListStyleSource([] { return wl::ListStyles{}; });
    if (const wl::Result imported = replay.allocate() ? replay.load(sample) : wl::Result::quietFailure();
        !imported) {
        bench.SkipWithError(("the sample does not import: " + imported.fullText()).toStdString().c_str());
        return;
    }
    // Caches filled by the first import (fonts, codecs) are not growth.
    for (int i = 0; i < 5; ++i)
        static_cast<void>(replay.load(sample));
    const double residentBefore = residentMb();
    const double heapBefore = heapMb();
    for (auto _ : bench)
        for (int i = 0; i < kCycles; ++i)
            if (!replay.load(sample)) {
                bench.SkipWithError("an import failed");
                return;
            }
    report(bench, residentBefore, heapBefore, entriesIn(place.workingFolder()));
}
BENCHMARK(BM_SoakImports)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SoakSaveAndReopen(benchmark::State& bench) {
    const QString sample = wl::test::bundledSample();
    if (sample.isEmpty()) {
        bench.SkipWithError("the bundled sample is not built");
        return;
    }
    SoakPlace place;
    QTemporaryDir documents;
    const QString path = documents.filePath(QStringLiteral("sample.wlm"));
    wl::ReplayDocument replay;
    replay.setListStyleSource([] { return wl::ListStyles{}; });
    if (!replay.allocate() || !replay.load(sample) || !replay.saveDocumentFile(path)) {
        bench.SkipWithError("the sample cannot be saved");
        return;
    }
    for (int i = 0; i < 5; ++i)
        static_cast<void>(replay.saveDocumentFile(path) && replay.openDocumentFile(path));
    const double residentBefore = residentMb();
    const double heapBefore = heapMb();
    for (auto _ : bench)
        for (int i = 0; i < kCycles; ++i)
            if (!replay.saveDocumentFile(path) || !replay.openDocumentFile(path)) {
                bench.SkipWithError("a save or reopen failed");
                return;
            }
    // Beside the document only the document itself.
    report(bench, residentBefore, heapBefore,
           entriesIn(place.workingFolder()) + entriesIn(documents.path()) - 1);
}
BENCHMARK(BM_SoakSaveAndReopen)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SoakExtractForeignCabinet(benchmark::State& bench) {
    const QString cabinet = wl::test::thirdPartyFixture("libarchive/test_read_format_cab_2.cab");
    if (cabinet.isEmpty()) {
        bench.SkipWithError("third-party fixture not available");
        return;
    }
    SoakPlace place;
    QString working;
    if (!wl::getWorkingFolder(working)) {
        bench.SkipWithError("no working folder");
        return;
    }
    const auto extractOnce = [&] {
        wl::ExtractedCabinet extracted;
        const bool ok =
            bool(wl::extractCabinet(QFileInfo(cabinet).absolutePath() + QLatin1Char('/'),
                                    QFileInfo(cabinet).fileName(), working + QLatin1Char('/'), extracted));
        extracted.remove();
        return ok;
    };
    for (int i = 0; i < 5; ++i)
        static_cast<void>(extractOnce());
    const double residentBefore = residentMb();
    const double heapBefore = heapMb();
    for (auto _ : bench)
        for (int i = 0; i < kCycles; ++i)
            if (!extractOnce()) {
                bench.SkipWithError("an extraction failed");
                return;
            }
    report(bench, residentBefore, heapBefore, entriesIn(place.workingFolder()));
}
BENCHMARK(BM_SoakExtractForeignCabinet)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
