#pragma once
// A replay document holding one of the largest loads at 7200 frames (30 minutes), imported once per
// benchmark run, in a working folder of the benchmark's own.
#include "document/replay_document.h"
#include "largest_container.h"

#include <QTemporaryDir>
#include <vector>

namespace wl::bench {

struct LargestLoadDocument {
    QTemporaryDir temporary;
    QString previousRoot;
    ReplayDocument replay;
    bool ready = false;

    explicit LargestLoadDocument(LargestLoad load);
    ~LargestLoadDocument();
};

// Loaded on first use and kept for the run.
LargestLoadDocument& largestLoadDocument(LargestLoad load);

// The median and the 99th percentile of samples (sorted in place), in the samples' unit.
double percentile(std::vector<double>& samples, double fraction);

} // namespace wl::bench
