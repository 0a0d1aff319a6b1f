#include "replay/scene.h"

#include <cmath>

namespace wl {

void Scene::allocate(int capacity) {
    std::vector<SceneEntry> fresh(static_cast<std::size_t>(capacity < 0 ? 0 : capacity));
    entries_.swap(fresh);
    count_ = 0;
}

void Scene::storeSlipRect(int slip, const DocRect& rect) {
    for (int i = 0; i < count_; ++i) {
        if (entries_[static_cast<std::size_t>(i)].slip == slip)
            entries_[static_cast<std::size_t>(i)].slipRect = rect;
    }
}

QSize turnedIconSize(int drawWidth, int drawHeight, int direction) {
    const double theta = -direction / 10.0;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const int w = static_cast<int>(std::fabs(drawWidth * c) + std::fabs(drawHeight * s) + 0.5);
    const int h = static_cast<int>(std::fabs(drawWidth * s) + std::fabs(drawHeight * c) + 0.5);
    return {w, h};
}

} // namespace wl
