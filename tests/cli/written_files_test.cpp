// The files wayloom-cli writes where the user asks (render's picture, export's workbook) go through
// the program's one writer: a link another user planted in a shared folder is refused by name, new
// files take their mode from the umask, and a disk that fills up is told in the program's words with
// nothing left behind.
#include "support/cli_runner.h"
#include "support/fixtures.h"
#include "support/workbook_reader.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wl {
namespace {

using test::CliLaunch;
using test::CliRun;

// The user who runs the commands, and another who plants links in the shared folder.
constexpr uid_t kUser = 1000;
constexpr uid_t kOtherUser = 12345;

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

mode_t modeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The message as wayloom-cli prints it: the detail line, then the message's text.
std::string printed(const QString& detailLine, int messageId) {
    return (detailLine + QLatin1Char('\n') + stringText(messageId) + QLatin1Char('\n')).toStdString();
}

// The two writing commands, with the output named by the test.
struct WritingCommand {
    const char* name;
    const char* suffix;
    int failureMessage;

    QStringList arguments(const QString& input, const QString& output) const {
        return {QString::fromLatin1(name), input, QStringLiteral("-o"), output};
    }
};

const WritingCommand kRender{"render", ".png", msg::kSaveFailed};
const WritingCommand kExport{"export", ".xlsx", msg::kExportWriteFailed};

class CliWrittenFiles : public ::testing::Test {
protected:
    void SetUp() override {
        if (test::cliPath().isEmpty())
            GTEST_SKIP() << "wayloom-cli not built";
        sample_ = test::bundledSample();
        if (sample_.isEmpty())
            GTEST_SKIP() << "the bundled sample is not built";
        ASSERT_TRUE(QDir().mkpath(scratch()));
    }

    QString scratch() const { return temp_.filePath("tmp"); }

    QTemporaryDir temp_;
    QString sample_;
};

// uid 12345 links shared/out.* to a file of uid 1000, who then writes to shared/out.*.
TEST_F(CliWrittenFiles, ALinkAnotherUserPlantedInASharedFolderIsRefusedByName) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "two users take the superuser to set up; run the tests as root";
    // uid 1000 reaches everything below the test's folder; the shared folder is sticky and open to all.
    ASSERT_EQ(::chmod(QFile::encodeName(temp_.path()).constData(), 0755), 0);
    const QString shared = temp_.filePath("shared");
    const QString home = temp_.filePath("home");
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_TRUE(QDir().mkpath(home));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    ASSERT_EQ(::chown(QFile::encodeName(home).constData(), kUser, kUser), 0);
    if (test::runCliAs(CliLaunch{kUser, {}}, {"--help"}, scratch()).exitCode != 0)
        GTEST_SKIP() << "uid " << kUser << " cannot run the built wayloom-cli (setpriv missing, or the "
                     << "build's folder closed to other users)";
    // The sample where uid 1000 can read it, whoever owns the build.
    const QString sample = temp_.filePath("sample.txa");
    ASSERT_TRUE(QFile::copy(sample_, sample));

    for (const WritingCommand& command : {kRender, kExport}) {
        SCOPED_TRACE(command.name);
        const QString victim = home + "/report" + command.suffix;
        const QByteArray victimBytes = QByteArray("uid 1000's own file, kept by ") + command.name;
        ASSERT_TRUE(writeBytes(victim, victimBytes));
        ASSERT_EQ(::chown(QFile::encodeName(victim).constData(), kUser, kUser), 0);
        const QString link = shared + "/out" + command.suffix;
        ASSERT_TRUE(QFile::link(victim, link));
        ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), kOtherUser, kOtherUser), 0);

        const CliRun refused =
            test::runCliAs(CliLaunch{kUser, {}}, command.arguments(sample, link), scratch());
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_EQ(refused.err.toStdString(),
                  printed(QDir::toNativeSeparators(link) +
                              QStringLiteral(" は共有フォルダにある別のユーザーのシンボリ"
                                             "ックリンクのため、たどって保存しません"),
                          command.failureMessage));
        EXPECT_EQ(bytesOf(victim), victimBytes);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                  QStringList{QFileInfo(link).fileName()});

        // The user's own link in the same folder is followed, as the kernel would.
        const QString own = shared + "/mine" + command.suffix;
        ASSERT_TRUE(QFile::link(victim, own));
        ASSERT_EQ(::lchown(QFile::encodeName(own).constData(), kUser, kUser), 0);
        const CliRun followed =
            test::runCliAs(CliLaunch{kUser, {}}, command.arguments(sample, own), scratch());
        EXPECT_EQ(followed.exitCode, 0) << followed.err.toStdString();
        EXPECT_NE(bytesOf(victim), victimBytes);
        EXPECT_TRUE(QFileInfo(own).isSymLink());
        QFile::remove(link);
        QFile::remove(own);
    }
}

// A new file is 0666 less the umask, as every other program's; a file replaced keeps its mode.
TEST_F(CliWrittenFiles, NewOutputsTakeTheirModeFromTheUmaskAndReplacedOnesKeepTheirs) {
    struct Case {
        mode_t umask;
        mode_t mode;
    };
    for (const Case c : {Case{022, 0644}, Case{077, 0600}, Case{002, 0664}}) {
        for (const WritingCommand& command : {kRender, kExport}) {
            const QString out = temp_.filePath(
                QStringLiteral("new-%1%2").arg(c.umask, 3, 8, QLatin1Char('0')).arg(command.suffix));
            const CliRun run =
                test::runCliAs(CliLaunch{{}, c.umask}, command.arguments(sample_, out), scratch());
            ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
            EXPECT_EQ(modeOf(out), c.mode) << command.name << " under umask " << std::oct << c.umask;
        }
    }
    for (const WritingCommand& command : {kRender, kExport}) {
        const QString out = temp_.filePath(QStringLiteral("kept") + command.suffix);
        ASSERT_TRUE(writeBytes(out, "old"));
        ASSERT_EQ(::chmod(QFile::encodeName(out).constData(), 0640), 0);
        const CliRun run = test::runCliAs(CliLaunch{{}, 022}, command.arguments(sample_, out), scratch());
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_NE(bytesOf(out), QByteArray("old"));
        EXPECT_EQ(modeOf(out), mode_t(0640)) << command.name;
    }
}

// The disk fills up at some call of the export (the library's own temporary files, its workbook in
// the operation's folder, the workbook put beside the target, its rename) and stays full.
class CliExportOnAFullDisk : public CliWrittenFiles {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "a preloaded library and the sanitizer runtime do not mix";
#endif
        CliWrittenFiles::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!QFileInfo::exists(QStringLiteral(WAYLOOM_INTERRUPT_LIBRARY)))
            GTEST_SKIP() << "the interrupting library is not built";
        QString why;
        if (!test::workbookReaderAvailable(&why))
            GTEST_SKIP() << why.toStdString();
        ASSERT_TRUE(QDir().mkpath(outFolder()));
    }

    QString outFolder() const {
        return temp_.filePath("out");
    }
    QString out() const {
        return outFolder() + "/list.xlsx";
    }

    // The export with every call that takes room failing with ENOSPC from call `from` on.
    CliRun exportFullFrom(int from) {
        return test::runCli({"export", sample_, "-o", out()}, scratch(),
                            {QStringLiteral("LD_PRELOAD=") + QStringLiteral(WAYLOOM_INTERRUPT_LIBRARY),
                             QStringLiteral("WAYLOOM_INTERRUPT_AT=%1").arg(from),
                             QStringLiteral("WAYLOOM_INTERRUPT_MODE=fail-from"),
                             QStringLiteral("WAYLOOM_INTERRUPT_ERRNO=%1").arg(ENOSPC),
                             QStringLiteral("WAYLOOM_INTERRUPT_WITHIN=") + temp_.path()});
    }

    // The first call from which on a full disk no longer stops the export: every earlier one does.
    int firstCallAfterTheLastWrite() {
        int failing = 0, passing = 1;
        while (exportFullFrom(passing).exitCode != 0) {
            failing = passing;
            passing *= 2;
            if (passing > 1 << 16)
                return -1;
        }
        QFile::remove(out());
        while (passing - failing > 1) {
            const int middle = (failing + passing) / 2;
            if (exportFullFrom(middle).exitCode == 0)
                passing = middle;
            else
                failing = middle;
            QFile::remove(out());
        }
        return passing;
    }
};

TEST_F(CliExportOnAFullDisk, SaysWhyInItsOwnWordsAndLeavesNothing) {
    const int end = firstCallAfterTheLastWrite();
    ASSERT_GT(end, 10) << "the export writes in many calls";
    // The first calls, some across the library's work, and the last ones (the workbook put in place).
    QList<int> points{1, 2, 3};
    for (int step = 1; step < 8; ++step)
        points << end * step / 8;
    for (int before = 6; before >= 1; --before)
        points << end - before;
    const std::string expected = printed(
        QStringLiteral("ディスクに空きがないため %1 を保存できません").arg(QDir::toNativeSeparators(out())),
        msg::kExportWriteFailed);
    for (const int from : points) {
        const CliRun full = exportFullFrom(from);
        ASSERT_FALSE(full.crashed) << "from call " << from;
        EXPECT_EQ(full.exitCode, 1) << "from call " << from;
        EXPECT_EQ(full.err.toStdString(), expected)
            << "from call " << from; // and no line of the library's own
        EXPECT_EQ(QDir(outFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList())
            << "from call " << from;
    }
    // A workbook already there stays as it was.
    ASSERT_TRUE(writeBytes(out(), "the previous workbook"));
    EXPECT_EQ(exportFullFrom(end - 1).exitCode, 1);
    EXPECT_EQ(bytesOf(out()), QByteArray("the previous workbook"));
    // With room again, the workbook is whole.
    ASSERT_EQ(exportFullFrom(end).exitCode, 0);
    const std::optional<test::WorkbookSeen> seen = test::readWorkbook(out());
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->columnCount, 11);
    EXPECT_GT(seen->rowCount, 1);
}

} // namespace
} // namespace wl
