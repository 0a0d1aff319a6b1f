#include "support/test_environment.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtGlobal>
#include <cstdlib>
#include <unistd.h>

namespace wl::test {
namespace {

QString& runtimeFolder() {
    static QString folder;
    return folder;
}

void removeRuntimeFolder() {
    if (!runtimeFolder().isEmpty())
        QDir(runtimeFolder()).removeRecursively();
}

} // namespace

void prepareTestEnvironment() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    // Never touch the settings of the person running the tests.
    qputenv("XDG_CONFIG_HOME", QByteArray(WAYLOOM_TEST_CONFIG_DIR));
    // A runtime folder per test process: test processes run side by side, and the program's
    // single-instance lock lives there. Child processes inherit it, so they still meet the lock.
    runtimeFolder() = QDir::temp().filePath(QStringLiteral("wayloom-test-runtime-%1").arg(getpid()));
    if (QDir().mkpath(runtimeFolder()) &&
        QFile::setPermissions(runtimeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder()));
        // Settings too: one test process must not see the start-up choices another one just wrote.
        const QString config = QDir(runtimeFolder()).filePath(QStringLiteral("config"));
        if (QDir().mkpath(config))
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        // And caches (the tiles of tile maps): never the user's own.
        const QString cache = QDir(runtimeFolder()).filePath(QStringLiteral("cache"));
        if (QDir().mkpath(cache))
            qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
        std::atexit(removeRuntimeFolder);
    }
    if (qEnvironmentVariableIsEmpty("WAYLOOM_BIN_DIR"))
        qputenv("WAYLOOM_BIN_DIR", QByteArray(WAYLOOM_BIN_DIR_DEFAULT));
    if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray("60000"));
}

} // namespace wl::test
