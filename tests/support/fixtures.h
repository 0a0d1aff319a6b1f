#pragma once
// Paths to the third-party test data kept beside the project, and to the built programs.
#include <QString>

namespace wl::test {

// Full path of a file under the third-party fixtures folder; empty when the folder is absent
// (tests then skip with GTEST_SKIP and a message).
QString thirdPartyFixture(const QString& relativePath);

// Folder of the built executables (wayloom-cli, the sample), from WAYLOOM_BIN_DIR.
QString binaryDir();

// The sample container the build writes beside the executables; empty when there is none (tests
// then skip).
QString bundledSample();

// The user manual the build typesets beside the executables; empty when there is none (tests then
// skip).
QString bundledManual();

} // namespace wl::test

#define WL_REQUIRE_FIXTURE(var, rel)                                                                         \
    const QString var = ::wl::test::thirdPartyFixture(rel);                                                  \
    if (var.isEmpty())                                                                                       \
    GTEST_SKIP() << "third-party fixture not available: " << (rel)
