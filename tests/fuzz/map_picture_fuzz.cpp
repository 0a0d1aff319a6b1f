// A background map from outside: its header read as wayloom-cli make-txa reads a --map picture, then
// decoded as a document's background within the map it makes (its own size, here at most 2048 x 2048:
// the picture, its paintable copy and the map image must fit the 512 MB limit together), and prepared
// as the map image every renderer paints from.
#include "fuzz_support.h"
#include "imaging/picture_io.h"
#include "model/replay_state.h"
#include "replay/map_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = wl::fuzz::inputBytes(data, size);
    const wl::PictureHeader header = wl::readPictureHeader(bytes);
    if (!header.size.isValid() || header.size.isEmpty())
        return 0;
    constexpr int kLargestMapSide = 2048;
    const QSize map = header.size.boundedTo(QSize(kLargestMapSide, kLargestMapSide));
    qint64 pixelsLeft = wl::documentPicturePixelBudget();
    const wl::BoundedPicture read = wl::decodeBoundedPicture(bytes, map, pixelsLeft);
    wl::ReplayState* state = wl::fuzz::sharedState();
    if (!read.picture.hasImage() || !state)
        return 0;
    state->map.mapWidth = map.width();
    state->map.mapHeight = map.height();
    state->backgroundPicture = read.picture;
    wl::MapImage image;
    static_cast<void>(image.prepare(*state));
    state->backgroundPicture.clear();
    return 0;
}
