#include "largest_container.h"

#include "support/cabinet_packer.h"
#include "support/route_data_builder.h"
#include "text/cp932.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace wl::bench {
namespace {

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

} // namespace

LargestContainer::LargestContainer() {
    wl::test::RouteDataBuilder b;
    b.mapWidth = 4000;
    b.mapHeight = 3000;
    b.background = jpegMap(4000, 3000);
    for (int i = 0; i < 1000; ++i) {
        wl::test::BuiltLayer layer;
        layer.name = *wl::toCp932(QStringLiteral("レイヤー%1").arg(i));
        layer.icon = wl::test::pngBytes(64, 64, 0x102030u * uint32_t(i % 7 + 1));
        b.layers.append(layer);
    }
    for (int k = 0; k < 10000; ++k)
        b.nodes.append(wl::test::BuiltNode{uint16_t(k % 1000), k < 1000 ? k : -1, (k * 37) % 4000,
                                           (k * 53) % 3000, k * 60, k * 60 + 30});
    for (int j = 0; j < 1000; ++j) {
        wl::test::BuiltSlip slip;
        slip.text = *wl::toCp932(QStringLiteral("付箋 %1\n二行目の文字").arg(j));
        if (j % 10 == 0) {
            slip.hasPicture = 1;
            slip.picture = wl::test::pngBytes(120, 80, 0x00FF00);
        }
        b.slips.append(slip);
    }
    path = folder.filePath("largest.txa");
    wl::test::packOneFile(path, "route.dat", b.build());
}

} // namespace wl::bench
