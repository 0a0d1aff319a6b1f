/*
 * Keeps one decode per distinct byte string and one icon image per picture and size. The two build
 * on each other: a repeated decode hands back the same picture, whose cache key then lets the icon
 * image made earlier be found.
 */
#include "model/shared_pictures.h"

namespace wl {

BoundedPicture SharedPictureDecodes::decode(const QByteArray& bytes, QSize largest, qint64& pixelsLeft) {
    const auto found = decoded_.constFind(bytes);
    // Its size within these bounds, it decodes as before; only the budget may say otherwise now.
    if (found != decoded_.constEnd() && found->size.width() <= largest.width() &&
        found->size.height() <= largest.height()) {
        const qint64 pixels = qint64(found->size.width()) * found->size.height();
        if (pixels > pixelsLeft)
            return BoundedPicture{Picture(), found->size, PictureProblem::OverBudget};
        pixelsLeft -= pixels;
        return *found;
    }
    BoundedPicture read = decodeBoundedPicture(bytes, largest, pixelsLeft);
    // Refusals are not kept, because they depend on the bounds and budget of this call.
    if (read.problem == PictureProblem::None && read.picture.hasImage())
        decoded_.insert(bytes, read);
    return read;
}

const QImage& SharedIconImages::share(const QImage& picture, const QImage& made) {
    const Key key{picture.cacheKey(), made.size()};
    const auto found = made_.constFind(key);
    if (found != made_.constEnd())
        return *found;
    return *made_.insert(key, made);
}

} // namespace wl
