// Test entry for the widget tests: a widget application on the offscreen platform.
#include "support/test_environment.h"
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    wl::test::prepareTestEnvironment();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
