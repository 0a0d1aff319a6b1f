#pragma once
// Tests of what a screen scaled by two shows. The scale is fixed when the program starts, so such a
// test runs the test binary again for itself, with QT_SCALE_FACTOR=2, and checks that run's outcome:
//   if (!test::onScreenScaledByTwo()) { test::expectPassesAtScaleTwo("Suite.Name"); return; }
#include <QString>

namespace wl::test {

// Whether this process is the run at scale two.
bool onScreenScaledByTwo();

// Runs the test named (a gtest filter) in a new process at QT_SCALE_FACTOR=2 and adds a failure, with
// that run's output, unless it passed.
void expectPassesAtScaleTwo(const QString& testName);

} // namespace wl::test
