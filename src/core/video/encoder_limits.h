#pragma once
// How long the export waits on the ffmpeg program.
#include <chrono>

namespace wl {

// How long the program may take no frame (or, once it has them all, neither write its file nor work)
// before the export is given up.
constexpr std::chrono::milliseconds kEncoderStallLimit{30000};
// The longest a wait on the program goes before the caller is asked again whether to go on.
constexpr std::chrono::milliseconds kEncoderWaitSlice{50};

} // namespace wl
