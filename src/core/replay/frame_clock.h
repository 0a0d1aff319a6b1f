#pragma once
// The replay clock of one frame build: the frame of a time and the time of a frame, in the single
// precision the replay clock has always used. Frames computed when they are shown must use exactly
// this arithmetic to give the entries the build would have written.
#include <cmath>
#include <cstdint>

namespace wl {

// Float to integer, truncating toward zero; saturates, and a value that is not a number gives 0.
inline int64_t truncToInt64(float v) {
    constexpr float kLimit = 4.0e18f;
    if (v > -kLimit && v < kLimit)
        return static_cast<int64_t>(v);
    if (std::isnan(v))
        return 0;
    return v > 0 ? static_cast<int64_t>(kLimit) : -static_cast<int64_t>(kLimit);
}

struct FrameClock {
    float spf = 1.0f; // seconds per frame
    int64_t f0 = 0;   // frame of the replay start counted from the data's first time

    int64_t frameOf(int64_t s) const { return truncToInt64(static_cast<float>(s - 1) / spf) - f0; }
    int64_t timeOf(int64_t i) const { return truncToInt64(static_cast<float>(i + f0) * spf); }
};

// A layer travelling from one node (departed at `departure` seconds) to the next (reached at
// `arrival`): its position in a frame is interpolated linearly in time.
struct TravelLeg {
    int32_t fromX = 0, fromY = 0;
    int32_t toX = 0, toY = 0;
    int64_t departure = 0, arrival = 0;

    // The position in frame i, before any clamping (coordinates may lie anywhere in 32 bits).
    void positionAt(const FrameClock& clock, int64_t i, int64_t& x, int64_t& y) const {
        const int64_t t = clock.timeOf(i);
        const float u = static_cast<float>(t - departure) / static_cast<float>(arrival - departure);
        x = fromX + truncToInt64(static_cast<float>(static_cast<int64_t>(toX) - fromX) * u);
        y = fromY + truncToInt64(static_cast<float>(static_cast<int64_t>(toY) - fromY) * u);
    }
};

} // namespace wl
