// Benchmark entry: an application object on the offscreen platform, then Google Benchmark.
#include "support/test_environment.h"

#include <benchmark/benchmark.h>
#ifdef WAYLOOM_BENCH_HAS_UI
#include <QApplication>
using BenchApplication = QApplication;
#else
#include <QGuiApplication>
using BenchApplication = QGuiApplication;
#endif

int main(int argc, char** argv) {
    wl::test::prepareTestEnvironment();
    BenchApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
