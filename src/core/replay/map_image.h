#pragma once
// The background map rendered once per load. Its memory follows the pixels that exist, never the
// declared map size alone: the picture is stretched to map size only when that is no larger than the
// picture itself, otherwise it is kept at its own size and stretched when painted. A map without a
// picture holds no image at all; its area is painted white. The replay document prepares it; every
// renderer (view, captures, command line) paints from it.
#include "text/result.h"

#include <QImage>
#include <QSize>

namespace wl {

struct ReplayState;

class MapImage {
public:
    // prepareMapImage: the background picture on white, at map size or at its own size, whichever
    // has fewer pixels. A map without area or without a picture counts as prepared with no image.
    // msg::kMemoryFailed with the detail "背景地図描画用" when the image cannot be had.
    Result prepare(const ReplayState& state);
    // A new, empty replay: no map until the next load (the guide is drawn again).
    void release();

    bool isReady() const { return ready_; }
    // Null for a map without area or without a picture (painted white). Otherwise it covers the whole
    // map, each pixel mapSize() / size() map pixels wide and high.
    const QImage& image() const { return image_; }
    // Changes whenever the image does, so that painters can drop what they derived from it.
    qint64 generation() const { return generation_; }

private:
    QImage image_;
    bool ready_ = false;
    qint64 generation_ = 0;
};

} // namespace wl
