// Benchmark entry: an application object on the offscreen platform, then Google Benchmark.
// `wayloom_bench --write-largest realistic|worst PATH` only writes that largest container to PATH
// (the measuring scripts beside this file use it).
#include "largest_container.h"
#include "support/test_environment.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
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
    if (argc == 4 && std::strcmp(argv[1], "--write-largest") == 0) {
        const bool worst = std::strcmp(argv[2], "worst") == 0;
        if (!worst && std::strcmp(argv[2], "realistic") != 0) {
            std::fprintf(stderr, "--write-largest realistic|worst PATH\n");
            return 2;
        }
        const auto load = worst ? wl::bench::LargestLoad::WorstCase : wl::bench::LargestLoad::Realistic;
        return wl::bench::writeLargestContainer(load, QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
