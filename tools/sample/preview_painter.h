#pragma once
// A still picture of the whole sample for whoever edits the description: the map with every route,
// every node (filled when timed), the first icon frame at each layer's start, and the slips.
#include "sample_model.h"

#include <QImage>

namespace sample {

QImage paintPreview(const SampleModel& model);

} // namespace sample
