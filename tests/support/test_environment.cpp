#include "support/test_environment.h"

#include <QByteArray>
#include <QtGlobal>

namespace wl::test {

void prepareTestEnvironment() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never touch the settings of the person running the tests.
    qputenv("XDG_CONFIG_HOME", WAYLOOM_TEST_CONFIG_DIR);
    if (qEnvironmentVariableIsEmpty("WAYLOOM_BIN_DIR"))
        qputenv("WAYLOOM_BIN_DIR", WAYLOOM_BIN_DIR_DEFAULT);
    if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "60000");
}

} // namespace wl::test
