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

// One layer's route: from near one edge of the map to near the opposite one, left to right or top to
// bottom (either way round), wandering a little at each node, with stays of two minutes at the nodes
// between. Routes crossing the whole map are what real journeys over a map of their area look like,
// and the longest lines to stroke.
void addRoute(wl::test::RouteDataBuilder& b, std::mt19937& rng, int layer, int firstArrival,
              int lastArrival) {
    auto uniform = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const bool across = uniform(0, 1) == 0;
    QPoint from = across ? QPoint(uniform(50, 250), uniform(50, kMapHeight - 50))
                         : QPoint(uniform(50, kMapWidth - 50), uniform(50, 250));
    QPoint to = across ? QPoint(uniform(kMapWidth - 250, kMapWidth - 50), uniform(50, kMapHeight - 50))
                       : QPoint(uniform(50, kMapWidth - 50), uniform(kMapHeight - 250, kMapHeight - 50));
    if (uniform(0, 1) == 0)
        std::swap(from, to);
    for (int k = 0; k < kNodesPerLayer; ++k) {
        const QPoint along = from + (to - from) * k / (kNodesPerLayer - 1);
        const bool inner = k > 0 && k < kNodesPerLayer - 1;
        const int x = std::clamp(along.x() + (inner ? uniform(-150, 150) : 0), 50, kMapWidth - 50);
        const int y = std::clamp(along.y() + (inner ? uniform(-150, 150) : 0), 50, kMapHeight - 50);
        const int arrival = firstArrival + (lastArrival - firstArrival) * k / (kNodesPerLayer - 1);
        const int node = b.nodes.size();
        b.nodes.append(wl::test::BuiltNode{uint16_t(layer), node < kSlips ? node : -1, x, y, arrival,
                                           inner ? arrival + 120 : arrival});
    }
}

// A long, mixed-script layer name of 20 to 40 characters, as real names are: kind and name of the
// vessel, an organisation in Latin letters, a district with digits, a call sign.
QString layerName(std::mt19937& rng, int layer) {
    static const char16_t* const kinds[] = {u"巡視船",     u"貨物船", u"フェリー",
                                            u"タグボート", u"漁船",   u"作業船"};
    static const char16_t* const names[] = {u"かもめ",   u"しおかぜ",     u"はやて", u"Sakura Maru",
                                            u"あさなぎ", u"Blue Horizon", u"みらい", u"第八 大洋丸"};
    static const char16_t* const owners[] = {u"Coast Guard", u"Tokyo Bay Lines", u"Port Authority",
                                             u"Marine Survey", u"Fisheries Co-op"};
    auto pick = [&rng](const auto& list) {
        return QString::fromUtf16(
            list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(rng)]);
    };
    QString name = QStringLiteral("%1 %2 (%3) 第%4管区 #%5")
                       .arg(pick(kinds), pick(names), pick(owners))
                       .arg(layer % 11 + 1)
                       .arg(layer, 4, 10, QLatin1Char('0'));
    if (name.size() < 20)
        name += QStringLiteral(" 東京湾 定期便");
    return name.left(40);
}

QByteArray routeData(LargestLoad load) {
    wl::test::RouteDataBuilder b;
    b.mapWidth = kMapWidth;
    b.mapHeight = kMapHeight;
    b.zoom = 1.0f;
    b.fitToWindow = 0;
    b.mainLayer = 0;
    b.background = jpegMap(kMapWidth, kMapHeight);
    std::mt19937 names(7);
    for (int i = 0; i < kLayers; ++i) {
        wl::test::BuiltLayer layer;
        layer.name = *wl::toCp932(layerName(names, i));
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
