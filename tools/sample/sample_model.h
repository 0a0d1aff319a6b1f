#pragma once
// The route data of the sample: records and encoded pictures, made from the description.
#include "model/route_data_writer.h"
#include "sample_description.h"

namespace sample {

// The background is a JPEG, the icons BMPs; a text slip has an empty picture.
using SampleModel = wl::RouteDataContents;

// Builds the model; on failure returns false with error set.
bool buildSampleModel(const SampleDescription& description, SampleModel& model, QString& error);

} // namespace sample
