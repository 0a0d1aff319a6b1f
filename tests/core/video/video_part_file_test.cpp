// The file a video grows in: named after the process writing it, so that the parts of killed
// processes are removed by the next export into the folder and those of running processes are kept;
// and the finished video gets the mode the user's umask gives new files.
#include "video/video_part_file.h"

#include "core/video/video_export_fixture.h"
#include "support/process_probe.h"
#include "support/video_probe.h"
#include "video/video_export.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace wl {
namespace {

// A process id that no process has.
pid_t endedProcess() {
    return static_cast<pid_t>(test::endedProcessId());
}

class VideoPartFile : public test::VideoExportFixture {
protected:
    // A fake encoder that writes a small file where it is told to, and says where that was.
    QString writingEncoder() {
        const QString path = tool(QStringLiteral("ffmpeg"));
        const QByteArray body = "for a; do last=$a; done\necho \"$last\" > '" +
                                QFile::encodeName(tool(QStringLiteral("written"))) +
                                "'\ncat > /dev/null\necho video > \"$last\"";
        EXPECT_TRUE(test::writeFakeEncoder(path, {QStringLiteral("libx264")}, body));
        return path;
    }
    Result exportTo(const QString& name) {
        VideoRequest request;
        request.output = out(name);
        request.encoder = writingEncoder();
        return exportVideo(f.document, request);
    }
    void touch(const QString& name) {
        QFile file(out(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("part");
    }
};

TEST_F(VideoPartFile, PartsOfEndedProcessesAreRemovedByTheNextExportAndOthersKept) {
    const qint64 ended = endedProcess();
    const qint64 running = ::getpid();
    const QString stale = QStringLiteral(".old.mp4.%1-aB3dE9.part").arg(ended);
    const QString staleGif = QStringLiteral(".Old Name.GIF.%1-Qw3rTy.part").arg(ended);
    const QString living = QStringLiteral(".old.mp4.%1-Zz0000.part").arg(running);
    const QString notAVideo = QStringLiteral(".notes.txt.%1-abcdef.part").arg(ended);
    const QString link = QStringLiteral(".link.webm.%1-LiNk00.part").arg(ended);
    const QString folderPart = QStringLiteral(".dir.mp4.%1-DiR000.part").arg(ended);
    for (const QString& name : {stale, staleGif, living, notAVideo})
        touch(name);
    ASSERT_TRUE(QFile::link(tool(QStringLiteral("elsewhere")), out(link)));
    ASSERT_TRUE(QDir().mkpath(out(folderPart)));

    ASSERT_TRUE(exportTo(QStringLiteral("replay.mp4")));

    QStringList expected{QStringLiteral("replay.mp4"), living, notAVideo, link};
    expected.sort();
    QStringList left =
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    left.removeAll(folderPart);
    left.sort();
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(QFileInfo(out(folderPart)).isDir());

    // The video grew under a hidden name that carries this process's id.
    QFile written(tool(QStringLiteral("written")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString part = QFileInfo(QString::fromLocal8Bit(written.readAll().trimmed())).fileName();
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\.replay\\.mp4\\.%1-[A-Za-z0-9]{6}\\.part$").arg(running))
            .match(part)
            .hasMatch())
        << part.toStdString();
}

// The umask of the process for the length of a test.
class UmaskSet {
public:
    explicit UmaskSet(mode_t mask) : previous_(::umask(mask)) {}
    ~UmaskSet() { ::umask(previous_); }
    UmaskSet(const UmaskSet&) = delete;
    UmaskSet& operator=(const UmaskSet&) = delete;

private:
    mode_t previous_;
};

class VideoFileMode : public VideoPartFile,
                      public ::testing::WithParamInterface<std::pair<mode_t, mode_t>> {};

TEST_P(VideoFileMode, IsWhatTheUmaskGivesNewFiles) {
    const auto [mask, mode] = GetParam();
    {
        const UmaskSet umask(mask);
        ASSERT_TRUE(exportTo(QStringLiteral("replay.mp4")));
    }
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(out(QStringLiteral("replay.mp4"))).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode);
}

INSTANTIATE_TEST_SUITE_P(Umasks, VideoFileMode,
                         ::testing::Values(std::pair<mode_t, mode_t>{022, 0644},
                                           std::pair<mode_t, mode_t>{077, 0600},
                                           std::pair<mode_t, mode_t>{002, 0664}),
                         [](const auto& info) {
                             return "Umask" +
                                    QString::number(info.param.first, 8).rightJustified(3, '0').toStdString();
                         });

} // namespace
} // namespace wl
