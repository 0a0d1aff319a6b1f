#pragma once
// The few deliberate pauses of the user interface (the guide's blinking, the centre line, the bar
// reappearing). They stand on the user-interface thread; user input is held back meanwhile while
// windows still repaint. Tests replace the wait so that nothing sleeps.
#include <functional>

namespace wl::ui {

using BlockingWait = std::function<void(int milliseconds)>;

void blockingWait(int milliseconds);
// Installs a replacement and returns the previous one (nullptr restores the real wait).
BlockingWait setBlockingWait(BlockingWait wait);

} // namespace wl::ui
