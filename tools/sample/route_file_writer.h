#pragma once
// Writes a route data file, version "002": magic, version, four unused bytes, the map block, the
// three record tables behind their big-endian counts, then the pictures in file order.
#include "sample_model.h"

#include <QByteArray>

namespace sample {

QByteArray writeRouteDataFile(const SampleModel& model);

} // namespace sample
