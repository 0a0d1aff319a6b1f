#pragma once
// The largest time-series containers the program is built for: 1000 layers with icons, 10000 nodes,
// 1000 slips (every tenth with a picture) and a 4000 x 3000 JPEG map, packed once per benchmark run.
// Two loads: realistic routes (random walks across the map, each layer ending at its own time, about
// 680 entries in an average frame) and the worst case (every layer moving in every frame).
#include <QString>
#include <QTemporaryDir>

namespace wl::bench {

enum class LargestLoad { Realistic, WorstCase };

struct LargestContainer {
    QTemporaryDir folder;
    QString path;
    explicit LargestContainer(LargestLoad load = LargestLoad::Realistic);
};

// Packs the container of load at path (the measuring scripts use it through the benchmark binary).
bool writeLargestContainer(LargestLoad load, const QString& path);

// The container of load, packed on first use.
const LargestContainer& largestContainer(LargestLoad load);

const char* loadName(LargestLoad load);

} // namespace wl::bench
