/*
 * Finds where a map picture lies: its pixel-to-ground numbers and its projection.
 * readMapGeoreference takes the size from the picture's header, then what the GeoTIFF tags give,
 * and turns to side files just for the half the tags lack. The steps build on each other: the
 * projection fallback tests the outer edges as degrees, so size, worldFile and source must be
 * filled first. Failures pass up as a Result, and the caller's struct is written at the very end.
 * The last functions work on a finished reference and read no files.
 */
#include "gps/map_georeference.h"

#include "gps/geotiff_reference.h"
#include "gps/input_file.h"
#include "gps/map_projection.h"
#include "gps/track_pictures.h"
#include "gps/world_file.h"
#include "imaging/picture_decoder.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace wl {
namespace {

// Six numbers and a line break each; anything longer is not a world file.
constexpr qint64 kMostWorldFileBytes = 4096;
// A WKT, or an .aux.xml with statistics and metadata beside its SRS.
constexpr qint64 kMostProjectionFileBytes = 1024 * 1024;

// The line break ends the detail, so callers pass text without one.
Result refused(const QString& detail) {
    return Result::failure(msg::kWrongFileFormat, detail + QLatin1Char('\n'));
}

QString fileNames(const QStringList& paths) {
    QStringList names;
    for (const QString& path : paths)
        names << QFileInfo(path).fileName();
    return names.join(QLatin1String(", "));
}

// The size the picture's header announces, as the decoder will read it.
QSize headerSize(QFile& file) {
    // The limit is static in QImageReader: setting it changes every reader in the process, not
    // this one alone.
    if (QImageReader::allocationLimit() != kPictureAllocationLimitMb)
        QImageReader::setAllocationLimit(kPictureAllocationLimitMb);
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    // Orientation tags are ignored, because the georeference counts columns and rows as they are
    // stored.
    reader.setAutoTransform(false);
    if (!reader.canRead() || !reader.supportsOption(QImageIOHandler::Size))
        return {};
    QSize size = reader.size();
    // A top-down BMP stores its height negated: 800 x -600 becomes 800 x 600. A height of -1 is
    // left alone, being what an invalid QSize holds.
    if (size.height() < -1)
        size.setHeight(-size.height());
    return size;
}

// The first side file of candidates that exists (something under the name, even a FIFO: opening it
// refuses it), or empty.
QString firstPresent(const QStringList& candidates) {
    // exists() follows links and is false for a dangling one; isSymLink() makes that count as
    // present too, so it is reported when opened and not passed over.
    for (const QString& path : candidates)
        if (QFileInfo(path).exists() || QFileInfo(path).isSymLink())
            return path;
    return {};
}

// The first candidate present decides: if it cannot be read or parsed the search ends there,
// without trying the next. The source is set after the parse, and later messages take their file
// name from it.
Result readWorldFile(const QString& picturePath, MapGeoreference& reference) {
    const QStringList candidates = worldFileCandidates(picturePath);
    const QString path = firstPresent(candidates);
    if (path.isEmpty())
        return refused(stringText(strings::kGeorefMissing).arg(fileNames(candidates)));
    QByteArray text;
    if (Result read = readSideFile(path, kMostWorldFileBytes, text); !read)
        return read;
    if (Result parsed = parseWorldFile(text, QFileInfo(path).fileName(), reference.worldFile); !parsed)
        return parsed;
    reference.source = path;
    return Result::success();
}

// Whether the picture's outer edges, read as degrees, lie on the globe.
bool edgesAreDegrees(const MapGeoreference& reference) {
    // Whole numbers are pixel centres, so the outer edges lie half a pixel further out. The
    // transform is affine, so its extremes fall on the four corners and no other point needs
    // testing. With A = 0.5, C = -179.75, no rotation and 720 columns, x runs from -180 to 180 and
    // passes.
    const auto& w = reference.worldFile;
    for (const double col : {-0.5, reference.size.width() - 0.5})
        for (const double row : {-0.5, reference.size.height() - 0.5}) {
            const double x = w[0] * col + w[2] * row + w[4];
            const double y = w[1] * col + w[3] * row + w[5];
            if (x < -180 || x > 180 || y < -90 || y > 90)
                return false;
        }
    return true;
}

// The projection beside the picture (.prj, .aux.xml), or WGS 84 when the numbers are degrees.
Result sideProjection(const QString& picturePath, const MapGeoreference& reference, QString& crsText,
                      QString& from) {
    const QStringList candidates = projectionCandidates(picturePath);
    for (const QString& path : candidates) {
        if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink())
            continue;
        QByteArray bytes;
        if (Result read = readSideFile(path, kMostProjectionFileBytes, bytes); !read)
            return read;
        if (Result text = projectionText(path, bytes, crsText); !text)
            return text;
        // A file that yields no projection text is passed over for the next candidate, while one
        // that fails to read or parse ends the search.
        if (!crsText.isEmpty()) {
            from = QFileInfo(path).fileName();
            return Result::success();
        }
    }
    if (!edgesAreDegrees(reference))
        return refused(stringText(strings::kGeorefNoProjection)
                           .arg(QFileInfo(reference.source).fileName(), fileNames(candidates)));
    crsText = QStringLiteral("EPSG:4326");
    from = QFileInfo(reference.source).fileName();
    return Result::success();
}

} // namespace

Result readMapGeoreference(const QString& picturePath, MapGeoreference& out) {
    QFile file;
    if (Result opened = openInputFile(picturePath, file); !opened)
        return opened;
    MapGeoreference reference;
    reference.size = headerSize(file);
    if (!reference.size.isValid() || reference.size.isEmpty())
        return refused(stringText(strings::kDetailMapPictureUnreadable));
    GeoTiffTags tags;
    if (Result read = readGeoTiffTags(file, tags); !read)
        return read;
    // Tracks which file supplied the projection, so that a refusal below blames the right one;
    // sideProjection replaces it.
    QString crsText = tags.crs;
    QString from = QFileInfo(picturePath).fileName();
    // Transform and projection are settled separately: a TIFF with a transform but no CRS still
    // looks for a .prj, and one with just a CRS still needs a world file.
    if (tags.hasTransform) {
        reference.worldFile = tags.worldFile;
        reference.source = picturePath;
    } else if (Result world = readWorldFile(picturePath, reference); !world) {
        return world;
    }
    if (crsText.isEmpty())
        if (Result side = sideProjection(picturePath, reference, crsText, from); !side)
            return side;
    CrsDescription crs;
    if (!describeCrs(crsText, crs))
        return refused(stringText(strings::kGeorefBadProjection).arg(from, crs.error));
    reference.crs = crs.crs;
    reference.crsName = crs.name;
    // Copied after the last check, so a failed call leaves out as it was.
    out = reference;
    return Result::success();
}

bool isLinearLonLat(const MapGeoreference& reference) {
    const auto& w = reference.worldFile;
    const bool wgs84 =
        reference.crs == QLatin1String("EPSG:4326") || reference.crs == QLatin1String("OGC:CRS84");
    // The zeros are compared exactly: the slightest rotation makes the map one to resample. A > 0
    // means columns run east, E < 0 that rows run south.
    return wgs84 && w[1] == 0 && w[2] == 0 && w[0] > 0 && w[3] < 0;
}

// Ignores the rotation terms, so it holds just for references that pass isLinearLonLat. C and F
// are the centre of the first pixel, hence the half pixel outwards: A = 0.5, C = 139.25 and 4
// columns give 139 to 141; E = -0.5, F = 35.75 and 2 rows give 36 down to 35.
GeoBounds linearLonLatBounds(const MapGeoreference& reference) {
    const auto& w = reference.worldFile;
    GeoBounds bounds;
    bounds.lonLeft = w[4] - w[0] / 2;
    bounds.lonRight = bounds.lonLeft + w[0] * reference.size.width();
    bounds.latTop = w[5] - w[3] / 2;
    bounds.latBottom = bounds.latTop + w[3] * reference.size.height();
    return bounds;
}

QRgb linearMapBackground() {
    return kPlainMapSea;
}

} // namespace wl
