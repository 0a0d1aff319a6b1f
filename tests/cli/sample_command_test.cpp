// wayloom-cli sample: the bundled sample as the program finds it, here in the build tree beside the
// executables (the installed tree is checked by the packaging test).
#include "support/cli_runner.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wl {
namespace {

TEST(CliSample, NamesTheBundledFilesBesideTheProgram) {
    if (test::cliPath().isEmpty() || test::bundledSample().isEmpty())
        GTEST_SKIP() << "wayloom-cli or the sample not built";
    QTemporaryDir temp;
    const QString binary = QFileInfo(test::cliPath()).canonicalPath();
    const struct {
        QStringList arguments;
        int exitCode;
        QString out;
    } cases[] = {
        {{"sample"}, 0, QDir(binary).filePath("sample.txa") + '\n'},
        {{"sample", "--document"}, 0, QDir(binary).filePath("sample.wlm") + '\n'},
        {{"sample", "sample.txa"}, 2, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const test::CliRun r = test::runCli(c.arguments, temp.path());
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.constData();
        EXPECT_EQ(QString::fromLocal8Bit(r.out), c.out);
    }
}

} // namespace
} // namespace wl
