/*
 * Makes map pictures with a red dot at a known longitude and latitude, describes their
 * georeference as a world file, WKT or GeoTIFF, and finds the dot again in an image. landmarkMap
 * projects the landmark and works back from it to the picture's origin. Its image and six numbers
 * can go on to worldFileText or writeGeoTiff, and redCentroid measures a dot in the same
 * convention, with pixel centres at whole numbers.
 */
#include "support/georeferenced_maps.h"

#include "gps/map_projection.h"

#include <QPainter>
#include <geotiff.h>
#include <geovalues.h>
#include <proj.h>
#include <xtiffio.h>

namespace wl::test {

QPointF projectedPoint(const QString& crs, double lon, double lat) {
    const MapProjection projection(crs);
    // The conversion works in place on the parameters, which are this function's own copies.
    projection.toProjected(&lon, &lat, 1);
    return {lon, lat};
}

QPointF lonLatPoint(const QString& crs, double x, double y) {
    const MapProjection projection(crs);
    projection.toLonLat(&x, &y, 1);
    return {x, y};
}

QString crsWkt(const QString& crs, bool esri) {
    PJ_CONTEXT* context = proj_context_create();
    PJ* object = proj_create(context, crs.toUtf8().constData());
    // The text belongs to the PROJ object, so it is copied before the object is destroyed. A CRS
    // that cannot be written this way gives an empty string.
    const char* wkt = proj_as_wkt(context, object, esri ? PJ_WKT1_ESRI : PJ_WKT1_GDAL, nullptr);
    const QString text = wkt ? QString::fromUtf8(wkt) : QString();
    proj_destroy(object);
    proj_context_destroy(context);
    return text;
}

LandmarkMap landmarkMap(const QString& crs, QSize size, double pixelSize, double lon, double lat, QPointF at,
                        double radius) {
    LandmarkMap map;
    const QPointF landmark = projectedPoint(crs, lon, lat);
    // The origin is the landmark moved back by at pixels. With pixelSize 10, the landmark at
    // (5000, 8000) and at (20, 30), C is 4800 and F is 8300. E is negative because rows run down
    // while northing grows upwards.
    map.worldFile = {
        pixelSize, 0, 0, -pixelSize, landmark.x() - pixelSize * at.x(), landmark.y() + pixelSize * at.y()};
    map.image = QImage(size, QImage::Format_RGB32);
    map.image.fill(QColor(200, 200, 200));
    QPainter painter(&map.image);
    // Every second band of 32 rows starts 32 pixels further right, which makes the checkerboard.
    // In neither grey does red exceed the other channels, so redCentroid gives the background no
    // weight.
    for (int y = 0; y < size.height(); y += 32)
        for (int x = (y / 32) % 2 * 32; x < size.width(); x += 64)
            painter.fillRect(x, y, 32, 32, QColor(120, 130, 140));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 0, 0));
    // Pixel centres at whole numbers: the painter's pixel (col, row) spans col..col+1.
    painter.drawEllipse(at + QPointF(0.5, 0.5), radius, radius);
    return map;
}

QByteArray worldFileText(const std::array<double, 6>& w) {
    QByteArray text;
    // Fixed notation with ten decimals keeps small pixel sizes in degrees free of exponents:
    // 0.00001 becomes 0.0000100000.
    for (const double v : w)
        text += QByteArray::number(v, 'f', 10) + '\n';
    return text;
}

namespace {

void writeKeys(TIFF* tif, const GeoTiffKeys& keys) {
    GTIF* gtif = GTIFNew(tif);
    // A meridian of 0 means that no user-defined projection is wanted, so one centred on Greenwich
    // cannot be asked for here.
    const bool geographic = keys.projectedEpsg == 0 && keys.userTransverseMercatorMeridian == 0;
    GTIFKeySet(gtif, GTModelTypeGeoKey, TYPE_SHORT, 1, geographic ? ModelTypeGeographic : ModelTypeProjected);
    GTIFKeySet(gtif, GTRasterTypeGeoKey, TYPE_SHORT, 1,
               keys.pixelIsPoint ? RasterPixelIsPoint : RasterPixelIsArea);
    if (keys.projectedEpsg != 0)
        GTIFKeySet(gtif, ProjectedCSTypeGeoKey, TYPE_SHORT, 1, keys.projectedEpsg);
    if (keys.geographicEpsg != 0)
        GTIFKeySet(gtif, GeographicTypeGeoKey, TYPE_SHORT, 1, keys.geographicEpsg);
    // These keys are set after the EPSG ones, so the user-defined projection wins when both are
    // given.
    if (keys.userTransverseMercatorMeridian != 0) {
        GTIFKeySet(gtif, GeographicTypeGeoKey, TYPE_SHORT, 1, 4326);
        GTIFKeySet(gtif, ProjectedCSTypeGeoKey, TYPE_SHORT, 1, KvUserDefined);
        GTIFKeySet(gtif, ProjectionGeoKey, TYPE_SHORT, 1, KvUserDefined);
        GTIFKeySet(gtif, ProjCoordTransGeoKey, TYPE_SHORT, 1, CT_TransverseMercator);
        GTIFKeySet(gtif, ProjLinearUnitsGeoKey, TYPE_SHORT, 1, Linear_Meter);
        // GTIFKeySet takes the value through a variable argument list, so a TYPE_DOUBLE key needs
        // a real double: 0.0, not 0.
        GTIFKeySet(gtif, ProjNatOriginLatGeoKey, TYPE_DOUBLE, 1, 0.0);
        GTIFKeySet(gtif, ProjNatOriginLongGeoKey, TYPE_DOUBLE, 1, keys.userTransverseMercatorMeridian);
        GTIFKeySet(gtif, ProjScaleAtNatOriginGeoKey, TYPE_DOUBLE, 1, keys.userScale);
        GTIFKeySet(gtif, ProjFalseEastingGeoKey, TYPE_DOUBLE, 1, keys.userFalseEasting);
        GTIFKeySet(gtif, ProjFalseNorthingGeoKey, TYPE_DOUBLE, 1, 0.0);
    }
    // The keys set so far are held in gtif; this call puts them into the TIFF's tags, so it must
    // come before GTIFFree.
    GTIFWriteKeys(gtif);
    GTIFFree(gtif);
}

} // namespace

bool writeGeoTiff(const QString& path, const QImage& image, const std::array<double, 6>& w,
                  const GeoTiffKeys& keys) {
    // XTIFFOpen, unlike plain TIFFOpen, makes the GeoTIFF tags known to libtiff, which the
    // TIFFSetField calls for them below need.
    TIFF* tif = XTIFFOpen(path.toLocal8Bit().constData(), "w");
    if (!tif)
        return false;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(image.width()));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(image.height()));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 16);
    // The world file gives pixel centres, but with PixelIsArea raster (0, 0) is the corner of the
    // first pixel. For pixels of 10 units, C 4800 and F 8300, the origin becomes (4795, 8305);
    // with PixelIsPoint it stays put.
    const double centre = keys.pixelIsPoint ? 0.0 : 0.5;
    // Raster (i, j) of the pixel centre (col, row) is (col + centre, row + centre).
    const double c = w[4] - centre * (w[0] + w[2]), f = w[5] - centre * (w[1] + w[3]);
    if (keys.transformMatrix) {
        // Row by row, this gives x = A*i + B*j + c and y = D*i + E*j + f, so it also carries
        // rotation.
        double matrix[16] = {w[0], w[2], 0, c, w[1], w[3], 0, f, 0, 0, 0, 0, 0, 0, 0, 1};
        TIFFSetField(tif, TIFFTAG_GEOTRANSMATRIX, 16, matrix);
    } else {
        // The scale is stored as a positive height, hence the sign change. This form has no place
        // for w[1] and w[2], so a rotated map needs transformMatrix.
        double scale[3] = {w[0], -w[3], 0};
        double tiepoint[6] = {0, 0, 0, c, f, 0};
        TIFFSetField(tif, TIFFTAG_GEOPIXELSCALE, 3, scale);
        TIFFSetField(tif, TIFFTAG_GEOTIEPOINTS, 6, tiepoint);
    }
    if (!keys.noKeys)
        writeKeys(tif, keys);
    std::vector<uchar> row(std::size_t(image.width()) * 3);
    bool written = true;
    for (int y = 0; y < image.height() && written; ++y) {
        // Reading pixels as QRgb requires an image with 32 bits a pixel, such as the RGB32 one
        // from landmarkMap.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            row[std::size_t(x) * 3] = uchar(qRed(line[x]));
            row[std::size_t(x) * 3 + 1] = uchar(qGreen(line[x]));
            row[std::size_t(x) * 3 + 2] = uchar(qBlue(line[x]));
        }
        // The first failed row ends the loop. The file is still closed, and what was written stays
        // on disk.
        written = TIFFWriteScanline(tif, row.data(), uint32_t(y), 0) == 1;
    }
    XTIFFClose(tif);
    return written;
}

QPointF redCentroid(const QImage& image) {
    double sumX = 0, sumY = 0, weight = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            // Redness over the grey around it: full in the dot, partial at its blended edge.
            const double red = std::max(0, qRed(p) - std::max(qGreen(p), qBlue(p)) - 40);
            // Weighting by redness gives a position finer than a pixel: pure red counts 255 - 0 -
            // 40 = 215, while an edge pixel of (228, 100, 100) counts 88.
            sumX += red * x;
            sumY += red * y;
            weight += red;
        }
    }
    return weight > 0 ? QPointF(sumX / weight, sumY / weight) : QPointF(-1, -1);
}

} // namespace wl::test
