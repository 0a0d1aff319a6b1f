// A map picture's georeference from outside: the input read as a GeoTIFF's tags (libtiff within its
// memory limit, libgeotiff's keys), as a world file, as an .aux.xml and as a .prj handed to PROJ.
#include "fuzz_support.h"
#include "gps/geotiff_reference.h"
#include "gps/map_projection.h"
#include "gps/world_file.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = wl::fuzz::inputBytes(data, size);
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    wl::GeoTiffTags tags;
    static_cast<void>(wl::readGeoTiffTags(device, tags));
    std::array<double, 6> numbers{};
    static_cast<void>(wl::parseWorldFile(bytes, QStringLiteral("fuzz.wld"), numbers));
    QString crs;
    static_cast<void>(wl::projectionText(QStringLiteral("fuzz.png.aux.xml"), bytes, crs));
    // PROJ reads what a .prj or the keys would give it; its database makes long texts slow, not
    // interesting.
    constexpr qsizetype kLongestCrs = 4096;
    wl::CrsDescription description;
    if (!tags.crs.isEmpty())
        static_cast<void>(wl::describeCrs(tags.crs, description));
    else if (bytes.size() <= kLongestCrs)
        static_cast<void>(wl::describeCrs(QString::fromUtf8(bytes), description));
    return 0;
}
