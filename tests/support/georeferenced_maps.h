#pragma once
// Map pictures with a georeference, made in the test: a picture in a projection with a landmark drawn
// as a red dot where PROJ puts it, its world file, its projection as WKT, or the same as a GeoTIFF
// written with libgeotiff.
#include <QImage>
#include <QPointF>
#include <QString>
#include <array>

namespace wl::test {

// lon/lat to crs's x/y (easting first) and back, through PROJ.
QPointF projectedPoint(const QString& crs, double lon, double lat);
QPointF lonLatPoint(const QString& crs, double x, double y);

// The CRS as WKT: ESRI's dialect, or WKT1 as GDAL writes it.
QString crsWkt(const QString& crs, bool esri);

struct LandmarkMap {
    QImage image;
    std::array<double, 6> worldFile{}; // A D B E C F, pixel centres
};

// A size picture in crs, north up, pixelSize units a pixel, with (lon, lat) at pixel (at.x, at.y)
// drawn as a red disk of the given radius over a grey checkerboard.
LandmarkMap landmarkMap(const QString& crs, QSize size, double pixelSize, double lon, double lat, QPointF at,
                        double radius = 3);

// The six numbers, one a line.
QByteArray worldFileText(const std::array<double, 6>& worldFile);

// The keys a GeoTIFF is written with.
struct GeoTiffKeys {
    int projectedEpsg = 0;  // ProjectedCSTypeGeoKey; 0: none
    int geographicEpsg = 0; // GeographicTypeGeoKey; 0: none
    bool pixelIsPoint = false;
    bool transformMatrix = false; // ModelTransformation instead of ModelTiepoint + ModelPixelScale
    // A user-defined transverse Mercator on WGS 84 with this central meridian (ProjectedCSType
    // 32767), scale 0.9996, false easting 500 km: a UTM zone spelt out in keys.
    double userTransverseMercatorMeridian = 0;
    double userFalseEasting = 500000;
    double userScale = 0.9996;
    bool noKeys = false; // the transform tags alone: the projection comes from a .prj
};

// image as an RGB GeoTIFF at path, its pixels placed by worldFile (pixel centres) through keys.
bool writeGeoTiff(const QString& path, const QImage& image, const std::array<double, 6>& worldFile,
                  const GeoTiffKeys& keys);

// The centroid (pixel centres at whole numbers) of the clearly red pixels; (-1, -1) when none.
QPointF redCentroid(const QImage& image);

} // namespace wl::test
