#pragma once
// The largest time-series container the program is built for: 1000 layers with icons, 10000 nodes,
// 1000 slips (every tenth with a picture) and a 4000 x 3000 JPEG map, packed once per benchmark run.
#include <QString>
#include <QTemporaryDir>

namespace wl::bench {

struct LargestContainer {
    QTemporaryDir folder;
    QString path;
    LargestContainer();
};

} // namespace wl::bench
