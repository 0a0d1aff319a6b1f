#pragma once
// The route data of the sample: records and encoded pictures, made from the description.
#include "model/records.h"
#include "sample_description.h"

#include <QByteArray>
#include <QList>
#include <vector>

namespace sample {

struct SampleModel {
    wl::MapSettings map{};
    std::vector<wl::LayerRecord> layers;
    std::vector<wl::NodeRecord> nodes;
    std::vector<wl::SlipRecord> slips;
    QByteArray background;          // JPEG
    QList<QByteArray> icons;        // per layer, BMP
    QList<QByteArray> slipPictures; // per slip; empty for a text slip
};

// Builds the model; on failure returns false with error set.
bool buildSampleModel(const SampleDescription& description, SampleModel& model, QString& error);

} // namespace sample
