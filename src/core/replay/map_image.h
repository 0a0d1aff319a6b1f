#pragma once
// The background map rendered once per load at map size, white where there is no picture. The replay
// document prepares it; every renderer (view, captures, command line) paints from it.
#include "text/result.h"

#include <QImage>

namespace wl {

struct ReplayState;

class MapImage {
public:
    // PrepareMapImage: the background picture drawn at mapWidth x mapHeight on white. A map without
    // area counts as prepared (the replay is drawn on the area colour alone). 30001 with the detail
    // "背景地図描画用" when the image cannot be had.
    Result prepare(const ReplayState& state);
    // A new, empty replay: no map until the next load (the guide is drawn again).
    void release();

    bool isReady() const { return ready_; }
    // Null for a map without area.
    const QImage& image() const { return image_; }
    // Changes whenever the image does, so that painters can drop what they derived from it.
    qint64 generation() const { return generation_; }

private:
    QImage image_;
    bool ready_ = false;
    qint64 generation_ = 0;
};

} // namespace wl
