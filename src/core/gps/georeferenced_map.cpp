/*
 * Finds the edges of a map picture from its georeference and leaves bytes holding a picture that
 * fits them. A linear picture of moderate size needs only arithmetic on the reference; any other
 * goes through decoding, warping and encoding.
 */
#include "gps/georeferenced_map.h"

#include "gps/map_georeference.h"
#include "imaging/picture_decoder.h"
#include "imaging/picture_io.h"
#include "imaging/picture_refusal.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QFileInfo>

namespace wl {

Result placeMapByGeoreference(const QString& path, QByteArray& bytes, GeoBounds& bounds,
                              const std::function<bool()>& goOn) {
    MapGeoreference reference;
    if (Result read = readMapGeoreference(path, reference); !read)
        return read;
    // A linear picture with a side over the limit is not refused: it takes the longer way below.
    if (isLinearLonLat(reference) && reference.size.width() <= kLargestLinearMapSide &&
        reference.size.height() <= kLargestLinearMapSide) {
        bounds = linearLonLatBounds(reference);
        return bounds.isValid()
                   ? Result::success()
                   : Result::failure(msg::kWrongFileFormat,
                                     stringText(strings::kGeorefOffTheGlobe).arg(reference.crsName) +
                                         QLatin1Char('\n'));
    }
    const QSize largest(kLargestPictureSide, kLargestPictureSide);
    qint64 pixelsLeft = documentPicturePixelBudget();
    const BoundedPicture decoded = decodeBoundedPicture(bytes, largest, pixelsLeft);
    if (decoded.problem != PictureProblem::None)
        return pictureRefusal(QFileInfo(path).fileName(), decoded.problem, decoded.size, largest);
    if (!decoded.picture.hasImage())
        return Result::failure(msg::kWrongFileFormat,
                               stringText(strings::kDetailMapPictureUnreadable) + QLatin1Char('\n'));
    LinearMap linear;
    if (Result warped = warpToLinearMap(decoded.picture.image(), reference, linear, goOn); !warped)
        return warped;
    // When the warp reports no change, the original bytes stay and nothing is encoded again.
    if (!linear.unchanged)
        if (Result encoded = encodeMapPicture(linear.image, bytes); !encoded)
            return encoded;
    // Set last, so a failed decode, warp or encoding leaves the caller's bounds alone; the short
    // way above writes them before it checks them.
    bounds = linear.bounds;
    return Result::success();
}

} // namespace wl
