// Test entry for the core tests: a GUI application on the offscreen platform, so that images,
// fonts and codecs behave as they do in the program.
#include "support/test_environment.h"
#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    wl::test::prepareTestEnvironment();
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
