#include "largest_container.h"

#include "support/cabinet_packer.h"
#include "support/route_data_builder.h"
#include "text/cp932.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <random>

namespace wl::bench {
namespace {

constexpr int kLayers = 1000;
constexpr int kNodesPerLayer = 10;
constexpr int kSlips = 1000;
constexpr int kMapWidth = 4000;
constexpr int kMapHeight = 3000;
// Seconds from the first to the last node of the data: six hours.
constexpr int kSpan = 6 * 3600;

QByteArray jpegMap(int w, int h) {
    QImage map(w, h, QImage::Format_RGB32);
    QPainter painter(&map);
    QLinearGradient sea(0, 0, w, h);
    sea.setColorAt(0, QColor(40, 90, 160));
    sea.setColorAt(1, QColor(160, 210, 230));
    painter.fillRect(map.rect(), sea);
    painter.setPen(QPen(QColor(30, 120, 40), 3));
    for (int i = 0; i < 400; ++i) // coast-like detail so the JPEG has a realistic size
        painter.drawEllipse(QPoint((i * 7919) % w, (i * 104729) % h), 20 + i % 90, 10 + i % 60);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    map.save(&buffer, "JPEG", 90);
    return bytes;
}

// One layer's route: a random walk across the map from its first arrival to its last, stays of two
// minutes at the nodes between.
void addRoute(wl::test::RouteDataBuilder& b, std::mt19937& rng, int layer, int firstArrival,
              int lastArrival) {
    auto uniform = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int x = uniform(200, kMapWidth - 200);
    int y = uniform(200, kMapHeight - 200);
    for (int k = 0; k < kNodesPerLayer; ++k) {
        if (k > 0) {
            x = std::clamp(x + uniform(-400, 400), 50, kMapWidth - 50);
            y = std::clamp(y + uniform(-300, 300), 50, kMapHeight - 50);
        }
        const int arrival = firstArrival + (lastArrival - firstArrival) * k / (kNodesPerLayer - 1);
        const bool inner = k > 0 && k < kNodesPerLayer - 1;
        const int node = b.nodes.size();
        b.nodes.append(wl::test::BuiltNode{uint16_t(layer), node < kSlips ? node : -1, x, y, arrival,
                                           inner ? arrival + 120 : arrival});
    }
}

QByteArray routeData(LargestLoad load) {
    wl::test::RouteDataBuilder b;
    b.mapWidth = kMapWidth;
    b.mapHeight = kMapHeight;
    b.zoom = 1.0f;
    b.fitToWindow = 0;
    b.mainLayer = 0;
    b.background = jpegMap(kMapWidth, kMapHeight);
    for (int i = 0; i < kLayers; ++i) {
        wl::test::BuiltLayer layer;
        layer.name = *wl::toCp932(QStringLiteral("レイヤー%1").arg(i));
        layer.icon = wl::test::pngBytes(64, 64, 0x102030u * uint32_t(i % 7 + 1));
        b.layers.append(layer);
    }
    std::mt19937 rng(load == LargestLoad::Realistic ? 11 : 13);
    for (int l = 0; l < kLayers; ++l) {
        if (load == LargestLoad::WorstCase) {
            // From the first second to the end of the data: in every frame.
            addRoute(b, rng, l, 1, kSpan);
        } else {
            // Every layer leaves its first node at the common base time (the list puts a layer's
            // first node there) and reaches its last one somewhere after a quarter of the data range:
            // about two thirds of the layers are on the way in an average frame.
            const int length = std::uniform_int_distribution<int>(kSpan / 4, kSpan / 2)(rng);
            const int first = std::uniform_int_distribution<int>(1, kSpan - length)(rng);
            addRoute(b, rng, l, first, first + length);
        }
    }
    // The last node of the data ends the range for both loads.
    for (int j = 0; j < kSlips; ++j) {
        wl::test::BuiltSlip slip;
        slip.text = *wl::toCp932(QStringLiteral("付箋 %1\n二行目の文字").arg(j));
        slip.node = static_cast<int16_t>(j);
        if (j % 10 == 0) {
            slip.hasPicture = 1;
            slip.picture = wl::test::pngBytes(120, 80, 0x00FF00);
        }
        b.slips.append(slip);
    }
    return b.build();
}

} // namespace

const char* loadName(LargestLoad load) {
    return load == LargestLoad::Realistic ? "realistic" : "worst";
}

bool writeLargestContainer(LargestLoad load, const QString& path) {
    return wl::test::packOneFile(path, "route.dat", routeData(load));
}

LargestContainer::LargestContainer(LargestLoad load) {
    path = folder.filePath(QStringLiteral("largest-%1.txa").arg(QLatin1String(loadName(load))));
    writeLargestContainer(load, path);
}

const LargestContainer& largestContainer(LargestLoad load) {
    if (load == LargestLoad::Realistic) {
        static const LargestContainer realistic(LargestLoad::Realistic);
        return realistic;
    }
    static const LargestContainer worst(LargestLoad::WorstCase);
    return worst;
}

} // namespace wl::bench
