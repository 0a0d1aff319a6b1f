// wayloom-cli video ended from outside while a slow encoder takes its frames: SIGINT, SIGTERM and
// SIGHUP stop the encoder and remove the unfinished file, and the command then ends by the signal;
// after kill -9 the encoder ends with it instead of finishing the file, and the part left behind is
// removed by the next export into the folder.
#include "support/cli_runner.h"
#include "support/fixtures.h"
#include "support/process_probe.h"
#include "support/video_probe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

namespace wl {
namespace {

class CliVideoInterrupted : public ::testing::Test {
protected:
    void SetUp() override {
        sample_ = test::binaryDir() + "/sample.txa";
        if (test::cliPath().isEmpty() || !QFileInfo::exists(sample_))
            GTEST_SKIP() << "wayloom-cli or the sample not built";
        ASSERT_TRUE(QDir().mkpath(path("videos")));
        ASSERT_TRUE(QDir().mkpath(path("tools")));
    }

    QString path(const QString& name) const { return temp_.filePath(name); }
    QString videos() const { return path("videos"); }
    QStringList inVideos() const {
        return QDir(videos()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                        QDir::NoDotAndDotDot);
    }

    // Settings of their own, naming the encoder; the environment a run takes them from.
    QStringList withEncoder(const QString& name, const QByteArray& body) {
        const QString encoder = path("tools/" + name);
        EXPECT_TRUE(test::writeFakeEncoder(encoder, {QStringLiteral("libx264")}, body));
        const QString config = path("config-" + name);
        EXPECT_TRUE(QDir().mkpath(config + "/Orvendal"));
        QFile conf(config + "/Orvendal/Wayloom.conf");
        EXPECT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("[Video]\nEncoder=" + QFile::encodeName(encoder) + "\n");
        return {QStringLiteral("XDG_CONFIG_HOME=") + config};
    }
    // An encoder that takes 100 KB at a time, slowly (a frame of the sample is 5.8 MB), says when it
    // has begun, and when its input ends takes a while to finish the file, as ffmpeg does.
    QStringList slowEncoder() {
        const QByteArray tools = QFile::encodeName(path("tools"));
        return withEncoder("slow", "echo $$ > '" + tools +
                                       "/encoder.pid'\nfor a; do last=$a; done\n"
                                       "head -c 100000 > /dev/null\ntouch '" +
                                       tools +
                                       "/reading'\n"
                                       "while [ \"$(head -c 100000 | wc -c)\" -gt 0 ]; do sleep 0.05; done\n"
                                       "sleep 2\necho finished > \"$last\"");
    }
    qint64 encoderProcess() const { return test::processIdInFile(path("tools/encoder.pid")); }

    // The whole sample into videos/replay.mp4, started and left running until the encoder reads.
    std::unique_ptr<QProcess> startExport(const QStringList& environment) {
        auto cli = test::startCli({"video", sample_, "-o", videos() + "/replay.mp4"}, scratch(), environment);
        EXPECT_TRUE(QTest::qWaitFor([this] { return QFileInfo::exists(path("tools/reading")); }, 60000))
            << "the encoder never began";
        return cli;
    }
    QString scratch() {
        const QString folder = path("scratch");
        QDir().mkpath(folder);
        return folder;
    }

    QTemporaryDir temp_;
    QString sample_;
};

class CliVideoSignals : public CliVideoInterrupted, public ::testing::WithParamInterface<int> {};

TEST_P(CliVideoSignals, StopTheEncoderRemoveThePartAndEndTheCommand) {
    const int signal = GetParam();
    const std::unique_ptr<QProcess> cli = startExport(slowEncoder());
    ASSERT_EQ(inVideos().size(), 1) << "the part being written";
    const qint64 encoder = encoderProcess();
    ASSERT_GT(encoder, 0);
    ASSERT_EQ(::kill(pid_t(cli->processId()), signal), 0);
    ASSERT_TRUE(cli->waitForFinished(30000));
    EXPECT_EQ(cli->exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(cli->exitCode(), signal) << "ended by the signal itself";
    EXPECT_TRUE(cli->readAllStandardError().isEmpty());
    EXPECT_TRUE(test::processEnded(encoder));
    EXPECT_EQ(inVideos(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Signals, CliVideoSignals, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST_F(CliVideoInterrupted, AfterKillTheEncoderEndsAndTheNextExportRemovesThePart) {
    const std::unique_ptr<QProcess> cli = startExport(slowEncoder());
    const QStringList parts = inVideos();
    ASSERT_EQ(parts.size(), 1);
    const qint64 encoder = encoderProcess();
    ASSERT_GT(encoder, 0);
    ASSERT_EQ(::kill(pid_t(cli->processId()), SIGKILL), 0);
    ASSERT_TRUE(cli->waitForFinished(30000));
    // Without its program the encoder would finish the file within 2 s of its input ending.
    ASSERT_TRUE(test::waitForProcessEnd(encoder, 15000));
    EXPECT_EQ(inVideos(), parts);
    QFile part(videos() + '/' + parts.first());
    ASSERT_TRUE(part.open(QIODevice::ReadOnly));
    EXPECT_NE(part.readAll(), "finished\n");
    part.close();

    const QStringList quick =
        withEncoder("quick", "for a; do last=$a; done\ncat > /dev/null\necho video > \"$last\"");
    const test::CliRun next =
        test::runCli({"video", sample_, "-o", videos() + "/next.mp4", "--to", "1"}, scratch(), quick);
    ASSERT_EQ(next.exitCode, 0) << next.err.toStdString();
    EXPECT_EQ(inVideos(), QStringList{QStringLiteral("next.mp4")});
}

} // namespace
} // namespace wl
