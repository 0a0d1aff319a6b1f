/*
 * Builds paths from folders named in the environment and returns an empty string for a file that
 * does not exist.
 */
#include "support/fixtures.h"

#include <QDir>
#include <QFileInfo>

namespace wl::test {

QString thirdPartyFixture(const QString& relativePath) {
    QString root = qEnvironmentVariable("WAYLOOM_FIXTURES");
    // An unset or empty variable falls back to the folder compiled in.
    if (root.isEmpty())
        root = QStringLiteral(WAYLOOM_FIXTURES_DIR);
    const QString path = QDir(root).filePath(relativePath);
    return QFileInfo::exists(path) ? QFileInfo(path).absoluteFilePath() : QString();
}

QString binaryDir() {
    return qEnvironmentVariable("WAYLOOM_BIN_DIR");
}

QString bundledSample() {
    const QString path = binaryDir() + QStringLiteral("/sample.txa");
    // Without a folder the path would be "/sample.txa" at the root, hence the first test.
    return !binaryDir().isEmpty() && QFileInfo::exists(path) ? path : QString();
}

QString bundledManual() {
    const QString path = binaryDir() + QStringLiteral("/Manual.pdf");
    return !binaryDir().isEmpty() && QFileInfo::exists(path) ? path : QString();
}

} // namespace wl::test
