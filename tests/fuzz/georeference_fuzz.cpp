// A map picture's georeference from outside: the input read as a GeoTIFF's tags (libtiff within its
// memory limit, libgeotiff's keys), as a world file and as an .aux.xml. What PROJ makes of the CRS
// text is left out: each call opens PROJ's database, a few executions a second.
#include "fuzz_support.h"
#include "gps/geotiff_reference.h"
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
    return 0;
}
