/*
 * Keeps one imported replay document per load and picks percentiles of timing samples by nearest
 * rank.
 */
#include "largest_load.h"

#include "model/working_folder.h"

#include <algorithm>
#include <cmath>

namespace wl::bench {

LargestLoadDocument::LargestLoadDocument(LargestLoad load) {
    const LargestContainer& container = largestContainer(load);
    previousRoot = setWorkingFolderRoot(temporary.path());
    replay.setListStyleSource([] { return ListStyles{}; });
    // The first failing step ends the chain and leaves ready false, so callers test it before
    // using replay.
    ready = replay.allocate() && replay.load(container.path) && replay.setTotalFrames(7200);
}

LargestLoadDocument::~LargestLoadDocument() {
    // Runs before the members are destroyed, so the root has left temporary by the time that
    // folder is deleted.
    setWorkingFolderRoot(previousRoot);
}

LargestLoadDocument& largestLoadDocument(LargestLoad load) {
    if (load == LargestLoad::Realistic) {
        static LargestLoadDocument realistic(LargestLoad::Realistic);
        return realistic;
    }
    static LargestLoadDocument worst(LargestLoad::WorstCase);
    return worst;
}

double percentile(std::vector<double>& samples, double fraction) {
    if (samples.empty())
        return 0.0;
    std::sort(samples.begin(), samples.end());
    // Rank to index: 400 samples at 0.99 give rank 396, so index 395.
    const auto at = static_cast<std::size_t>(std::ceil(fraction * double(samples.size()))) - 1;
    return samples[std::min(at, samples.size() - 1)];
}

} // namespace wl::bench
