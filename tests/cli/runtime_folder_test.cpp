// wayloom-cli's own runtime folder: private, and a link planted under its name is left alone.
#include "support/cabinet_packer.h"
#include "support/cli_runner.h"
#include "support/route_data_builder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wl {
namespace {

// lstat looks at a link itself and does not follow it. The mask drops the file type and keeps the
// permission, set-id and sticky bits, so 0700 must match exactly. If the call fails the zeroed
// struct yields 0.
mode_t modeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
    return info.st_mode & 07777;
}

// Each test has its own scratch folder, so the runtime folder starts out absent. A bare name in
// the environment list takes the variable away, where NAME=value would set it.
class CliRuntimeFolder : public ::testing::Test {
protected:
    void SetUp() override {
        if (test::cliPath().isEmpty())
            GTEST_SKIP() << "wayloom-cli not built";
        ASSERT_TRUE(QDir().mkpath(scratch()));
        test::RouteDataBuilder b;
        b.layers = QList<test::BuiltLayer>(1);
        b.nodes = {test::BuiltNode{0, -1, 10, 10, 0, 0}, test::BuiltNode{0, -1, 90, 60, 600, 660}};
        container_ = temp_.filePath("one.txa");
        ASSERT_TRUE(test::packOneFile(container_, "route.dat", b.build()));
    }
    QString scratch() const { return temp_.filePath("tmp"); }
    // The name must match what the command builds, user id included; the second test plants its
    // link at exactly this path.
    QString runtimeFolder() const {
        return scratch() + QStringLiteral("/wayloom-cli-runtime-%1").arg(::getuid());
    }
    // Without a session runtime folder, as under cron or a bare ssh login.
    test::CliRun info() { return test::runCli({"info", container_}, scratch(), {"XDG_RUNTIME_DIR"}); }

    QTemporaryDir temp_;
    QString container_;
};

TEST_F(CliRuntimeFolder, IsMadeForThisUserAloneAndQtStaysQuiet) {
    const test::CliRun run = info();
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QByteArray());
    EXPECT_EQ(modeOf(runtimeFolder()), mode_t(0700));
    EXPECT_TRUE(QFileInfo(runtimeFolder()).isDir());
}

TEST_F(CliRuntimeFolder, PlantedLinkIsNeitherUsedNorFollowed) {
    const QString target = temp_.filePath("someone-elses");
    ASSERT_TRUE(QDir().mkdir(target));
    // Set explicitly because the mode from mkdir depends on the umask. 0755 differs from 0700, so
    // a mode change made through the link would show.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0755), 0);
    ASSERT_TRUE(QFile::link(target, runtimeFolder()));
    const test::CliRun run = info();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, QByteArray()) << "Qt's complaint about the missing folder is kept off stderr";
    EXPECT_EQ(modeOf(target), mode_t(0755));
    // Nothing was created through the link, and the next check shows that the link itself was not
    // replaced by a folder.
    EXPECT_TRUE(QDir(target).isEmpty());
    EXPECT_TRUE(QFileInfo(runtimeFolder()).isSymLink());
}

} // namespace
} // namespace wl
