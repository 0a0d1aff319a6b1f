#include "gps/geotiff_reference.h"

#include "imaging/picture_completeness.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QIODevice>
#include <geo_normalize.h>
#include <geotiff.h>
#include <geovalues.h>
#include <proj.h>
#include <xtiffio.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>

namespace wl {
namespace {

// Tags of a georeference are a few hundred bytes; a directory asking for more is not one.
constexpr tmsize_t kMostTiffAllocation = tmsize_t(16) * 1024 * 1024;
// The head the hostile-directory check reads.
constexpr qint64 kTiffHeadBytes = 1024 * 1024;

Result refused(const QString& detail) {
    return Result::failure(msg::kWrongFileFormat, detail + QLatin1Char('\n'));
}

tmsize_t readProc(thandle_t handle, void* data, tmsize_t size) {
    return static_cast<tmsize_t>(static_cast<QIODevice*>(handle)->read(static_cast<char*>(data), size));
}
tmsize_t writeProc(thandle_t, void*, tmsize_t) {
    return 0;
}
toff_t seekProc(thandle_t handle, toff_t offset, int whence) {
    auto* device = static_cast<QIODevice*>(handle);
    qint64 to = qint64(offset);
    if (whence == SEEK_CUR)
        to += device->pos();
    else if (whence == SEEK_END)
        to += device->size();
    if (to < 0 || !device->seek(to))
        return toff_t(-1);
    return toff_t(to);
}
int closeProc(thandle_t) {
    return 0;
}
toff_t sizeProc(thandle_t handle) {
    return toff_t(static_cast<QIODevice*>(handle)->size());
}
int mapProc(thandle_t, void**, toff_t*) {
    return 0;
}
void unmapProc(thandle_t, void*, toff_t) {}

// libtiff's first complaint, kept for the detail instead of going to stderr.
int keepError(TIFF*, void* userData, const char*, const char* format, va_list args) {
    auto* error = static_cast<QString*>(userData);
    if (error->isEmpty()) {
        char text[512];
        std::vsnprintf(text, sizeof text, format, args);
        *error = QString::fromLocal8Bit(text);
    }
    return 1;
}
int ignoreWarning(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

// libgeotiff's complaints about keys it cannot read: the keys then count as absent.
void ignoreGeoTiffError(GTIF*, int, const char*, ...) {}

struct TiffCloser {
    void operator()(TIFF* tif) const { XTIFFClose(tif); }
};
struct GtifFreer {
    void operator()(GTIF* gtif) const { GTIFFree(gtif); }
};

// The GeoTIFF tags known to libtiff, registered once for the process.
void registerGeoTiffTags() {
    static std::once_flag once;
    std::call_once(once, [] { XTIFFInitialize(); });
}

std::unique_ptr<TIFF, TiffCloser> openTiff(QIODevice& device, QString& error) {
    registerGeoTiffTags();
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMostTiffAllocation);
    TIFFOpenOptionsSetErrorHandlerExtR(options, keepError, &error);
    TIFFOpenOptionsSetWarningHandlerExtR(options, ignoreWarning, nullptr);
    // "m": read through the device, never mapped.
    TIFF* tif = TIFFClientOpenExt("map", "rm", &device, readProc, writeProc, seekProc, closeProc, sizeProc,
                                  mapProc, unmapProc, options);
    TIFFOpenOptionsFree(options);
    return std::unique_ptr<TIFF, TiffCloser>(tif);
}

// A tag's doubles, or none when the tag is absent.
std::vector<double> doubles(TIFF* tif, ttag_t tag) {
    uint16_t count = 0;
    double* values = nullptr;
    if (TIFFGetField(tif, tag, &count, &values) != 1 || !values)
        return {};
    return std::vector<double>(values, values + count);
}

unsigned short shortKey(GTIF* gtif, geokey_t key, unsigned short fallback) {
    unsigned short value = fallback;
    if (GTIFKeyGetSHORT(gtif, key, &value, 0, 1) != 1)
        return fallback;
    return value;
}

bool allFinite(const std::vector<double>& values) {
    for (const double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// World-file numbers for the centres of the pixels. Raster space puts (0, 0) at the top-left corner
// of the first pixel for PixelIsArea, at its centre for PixelIsPoint.
Result worldFileOf(TIFF* tif, bool pixelIsPoint, GeoTiffTags& tags) {
    const double centre = pixelIsPoint ? 0.0 : 0.5;
    const std::vector<double> matrix = doubles(tif, TIFFTAG_GEOTRANSMATRIX);
    if (!matrix.empty()) {
        if (matrix.size() < 16 || !allFinite(matrix))
            return refused(
                stringText(strings::kGeorefTiffTransform).arg(QStringLiteral("ModelTransformation")));
        const double a = matrix[0], b = matrix[1], c = matrix[3], d = matrix[4], e = matrix[5], f = matrix[7];
        tags.worldFile = {a, d, b, e, c + centre * (a + b), f + centre * (d + e)};
        tags.hasTransform = true;
        return Result::success();
    }
    const std::vector<double> tiepoints = doubles(tif, TIFFTAG_GEOTIEPOINTS);
    const std::vector<double> scale = doubles(tif, TIFFTAG_GEOPIXELSCALE);
    if (tiepoints.empty() && scale.empty())
        return Result::success();
    // Several tiepoints without a scale are ground control points, which this program does not fit.
    if (tiepoints.size() < 6 || !allFinite(tiepoints))
        return refused(stringText(strings::kGeorefTiffTransform).arg(QStringLiteral("ModelTiepoint")));
    if (scale.size() < 2 || !allFinite(scale) || scale[0] == 0 || scale[1] == 0)
        return refused(stringText(strings::kGeorefTiffTransform).arg(QStringLiteral("ModelPixelScale")));
    const double i = tiepoints[0], j = tiepoints[1], x = tiepoints[3], y = tiepoints[4];
    const double sx = scale[0], sy = scale[1];
    tags.worldFile = {sx, 0.0, 0.0, -sy, x + (centre - i) * sx, y - (centre - j) * sy};
    tags.hasTransform = true;
    return Result::success();
}

bool within(double value, double low, double high) {
    return std::isfinite(value) && value >= low && value <= high;
}

// libgeotiff prints a definition's numbers into buffers of a fixed size: a hostile file's enormous
// (or not finite) ones would overflow them. Every number a real projection has is well within these.
bool printable(const GTIFDefn& d) {
    constexpr double kLargestParameter = 1e8; // false eastings of a few thousand kilometres, degrees, scales
    if (!within(d.UOMLengthInMeters, 1e-4, 1e5) || !within(d.UOMAngleInDegrees, -1e3, 1e3) ||
        !within(d.PMLongToGreenwich, -360, 360) || !within(d.SemiMajor, -1e9, 1e9) ||
        !within(d.SemiMinor, -1e9, 1e9) || d.nParms < 0 || d.nParms > MAX_GTIF_PROJPARMS ||
        d.TOWGS84Count < 0 || d.TOWGS84Count > 7)
        return false;
    for (int i = 0; i < MAX_GTIF_PROJPARMS; ++i)
        if (!within(d.ProjParm[i], -kLargestParameter, kLargestParameter))
            return false;
    for (int i = 0; i < d.TOWGS84Count; ++i)
        if (!within(d.TOWGS84[i], -1e6, 1e6))
            return false;
    return true;
}

// A projection defined in the keys themselves, as libgeotiff spells it for PROJ.
QString userDefinedCrs(GTIF* gtif) {
    PJ_CONTEXT* context = proj_context_create();
    proj_log_level(context, PJ_LOG_NONE);
    GTIFAttachPROJContext(gtif, context);
    GTIFDefn definition;
    QString crs;
    if (GTIFGetDefn(gtif, &definition) && printable(definition)) {
        if (char* text = GTIFGetProj4Defn(&definition)) {
            crs = QString::fromLatin1(text).trimmed();
            GTIFFreeMemory(text);
        }
    }
    GTIFAttachPROJContext(gtif, nullptr);
    proj_context_destroy(context);
    if (!crs.isEmpty() && !crs.contains(QLatin1String("+type=crs")))
        crs += QLatin1String(" +type=crs");
    return crs;
}

Result crsOf(GTIF* gtif, GeoTiffTags& tags) {
    const unsigned short model = shortKey(gtif, GTModelTypeGeoKey, 0);
    const unsigned short projected = shortKey(gtif, ProjectedCSTypeGeoKey, 0);
    const unsigned short geographic = shortKey(gtif, GeographicTypeGeoKey, 0);
    if (model == 0 && projected == 0 && geographic == 0)
        return Result::success(); // no keys: the projection may come from a .prj
    if (projected != 0 && projected != KvUserDefined)
        tags.crs = QStringLiteral("EPSG:%1").arg(projected);
    else if (model == ModelTypeGeographic && geographic != 0 && geographic != KvUserDefined)
        tags.crs = QStringLiteral("EPSG:%1").arg(geographic);
    else
        tags.crs = userDefinedCrs(gtif);
    if (tags.crs.isEmpty())
        return refused(
            stringText(strings::kGeorefTiffNoProjection)
                .arg(stringText(strings::kGeorefTiffKeys).arg(model).arg(projected).arg(geographic)));
    return Result::success();
}

} // namespace

Result readGeoTiffTags(QIODevice& device, GeoTiffTags& tags) {
    tags = GeoTiffTags{};
    if (!device.seek(0))
        return Result::success();
    const QByteArray head = device.peek(kTiffHeadBytes);
    if (!head.startsWith(QByteArray("II*\0", 4)) && !head.startsWith(QByteArray("MM\0*", 4)))
        return Result::success();
    // The decoder refuses these before it reads a pixel; the tags are not worth reading either.
    if (tiffAsksForMoreThanItsPixels(head))
        return refused(
            stringText(strings::kGeorefTiffUnreadable).arg(QStringLiteral("SamplesPerPixel, BitsPerSample")));
    QString error;
    const auto tif = openTiff(device, error);
    if (!tif)
        return refused(stringText(strings::kGeorefTiffUnreadable).arg(error));
    const std::unique_ptr<GTIF, GtifFreer> gtif(GTIFNewEx(tif.get(), ignoreGeoTiffError, nullptr));
    if (!gtif)
        return Result::success();
    const bool pixelIsPoint =
        shortKey(gtif.get(), GTRasterTypeGeoKey, RasterPixelIsArea) == RasterPixelIsPoint;
    if (Result transform = worldFileOf(tif.get(), pixelIsPoint, tags); !transform || !tags.hasTransform)
        return transform;
    return crsOf(gtif.get(), tags);
}

} // namespace wl
