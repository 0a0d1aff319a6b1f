/*
 * Holds the decoded entries of one frame, and measures the box a turned icon needs.
 */
#include "replay/scene.h"

#include <array>
#include <cmath>

namespace wl {

void Scene::allocate(int capacity) {
    // The new entries are built before the swap, so a failed allocation leaves the old scene
    // whole.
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
    // Every frame entry holds a direction of 0..63: their sines and cosines are worked out once.
    struct Turn {
        double c = 0.0, s = 0.0;
    };
    // Filled on the first call and shared by all later ones; directions outside the table are
    // computed directly.
    static const auto turns = [] {
        std::array<Turn, 64> t{};
        for (int d = 0; d < 64; ++d) {
            const double theta = -d / 10.0;
            t[static_cast<std::size_t>(d)] = {std::cos(theta), std::sin(theta)};
        }
        return t;
    }();
    Turn turn;
    if (direction >= 0 && direction < 64) {
        turn = turns[static_cast<std::size_t>(direction)];
    } else {
        const double theta = -direction / 10.0;
        turn = {std::cos(theta), std::sin(theta)};
    }
    // The box encloses the turned rectangle, rounded to whole pixels: 30 x 20 at direction 16 (1.6
    // radians) becomes 21 x 31.
    const int w = static_cast<int>(std::fabs(drawWidth * turn.c) + std::fabs(drawHeight * turn.s) + 0.5);
    const int h = static_cast<int>(std::fabs(drawWidth * turn.s) + std::fabs(drawHeight * turn.c) + 0.5);
    return {w, h};
}

} // namespace wl
