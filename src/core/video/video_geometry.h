#pragma once
// The picture of a video: its size (even both ways, as the 4:2:0 encoders need), the zoom the replay
// is drawn at and where the drawn map stands in it.
#include <QRect>
#include <QSize>
#include <optional>

namespace wl {

// The longest side a video is given; beyond it encoders and players refuse or crawl.
constexpr int kLargestVideoSide = 8192;

struct VideoGeometry {
    QSize size;    // the video's picture
    float zoom;    // the replay's zoom while the frames are drawn
    QRect mapRect; // the zoomed map in the picture; parts outside it are cut off
    bool operator==(const VideoGeometry&) const = default;
};

// Without a requested size: the whole map at zoom, its last column or row dropped where it is odd,
// fitted into kLargestVideoSide when larger. With one (both sides even, 2 .. kLargestVideoSide): the
// map at the zoom that fits it into that size (between 1 % and 600 %), centred, the rest black.
// nullopt when the map has no area to draw.
std::optional<VideoGeometry> videoGeometry(int mapWidth, int mapHeight, float zoom,
                                           std::optional<QSize> requested = std::nullopt);

// Whether a requested size can be a video's: both sides even and within 2 .. kLargestVideoSide.
bool isVideoSize(QSize size);

} // namespace wl
