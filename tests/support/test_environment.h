#pragma once
// Puts a test or benchmark process into its own world before the application object exists: the
// offscreen platform, settings in the build folder rather than the user's, and the paths of the data.
namespace wl::test {

void prepareTestEnvironment();

} // namespace wl::test
