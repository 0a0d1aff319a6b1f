#pragma once
// The process-wide replay model: three record tables of fixed capacity, their pictures and the two
// settings blocks. Every window reads and changes it directly and repaints explicitly.
#include "imaging/picture.h"
#include "model/records.h"
#include "text/result.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

namespace wl {

constexpr int kMaxLayers = 1000;
constexpr int kMaxNodes = 10000;
constexpr int kMaxSlips = 1000;

struct ReplayState {
    int32_t layerCount = 0;
    int32_t nodeCount = 0;
    int32_t slipCount = 0;

    // Sized to the capacities by allocateStore; entries past the counts have no meaning.
    std::vector<LayerRecord> layers;
    std::vector<NodeRecord> nodes;
    std::vector<SlipRecord> slips;

    std::vector<Picture> layerPictures;
    std::vector<Picture> slipPictures;
    Picture backgroundPicture;
    // Per layer: the icon image (imageWidth x imageHeight, all animation frames side by side).
    std::vector<QImage> layerIconImages;

    MapSettings map{};
    ReplaySettings settings{};
    QString innerFileName;
    // Set by the reader: why a stored layer icon too large to draw was left out (one line each), so the
    // rest of the replay still opens; the document tells it once the replay is open.
    QStringList iconsLeftOut;

    ReplayState();
};

// Creates (or frees and re-creates) the tables at full capacity. Leaves the counts, the background
// picture and the settings blocks alone. Fails with msg::kMemoryFailed when memory cannot be had.
Result allocateStore(ReplayState& state);

// The layer a node belongs to, or -1. The companion application writes nodes whose layer index is
// at or past layerCount: they belong to no layer, and nothing is looked up with their index.
inline int layerOfNode(const ReplayState& state, const NodeRecord& node) {
    return node.layer < state.layerCount && node.layer < static_cast<int>(state.layers.size()) ? node.layer
                                                                                               : -1;
}

// The marker value meaning "not set": 2000-01-01 00:00:00.
constexpr double kUnsetDate = 36526.0;

// What a new document starts with.
ReplaySettings defaultReplaySettings();
TextStyle defaultLabelStyle();

} // namespace wl
