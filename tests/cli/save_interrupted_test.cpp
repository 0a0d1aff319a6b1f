// A save killed, or failing, at any call that changes a file leaves the previous document whole or
// the complete new one; a failed save says so. wayloom-cli saves exactly as the program does.
#include "model/working_folder.h"
#include "support/cabinet_packer.h"
#include "support/cli_runner.h"
#include "support/fixtures.h"
#include "support/route_data_builder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

namespace wl {
namespace {

using test::CliRun;

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CliSaveInterrupted : public ::testing::Test {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "a preloaded library and the sanitizer runtime do not mix";
#endif
        if (test::cliPath().isEmpty() || !QFileInfo::exists(QStringLiteral(WAYLOOM_INTERRUPT_LIBRARY)))
            GTEST_SKIP() << "wayloom-cli or the interrupting library not built";
        ASSERT_TRUE(QDir().mkpath(scratch()));
        ASSERT_TRUE(QDir().mkpath(temp_.filePath("docs")));
        test::RouteDataBuilder b;
        b.background = test::pngBytes(60, 40, 0x336699);
        b.layers = QList<test::BuiltLayer>(2);
        b.nodes = {test::BuiltNode{0, -1, 10, 10, 0, 0}, test::BuiltNode{0, -1, 300, 200, 600, 660},
                   test::BuiltNode{1, -1, 50, 50, 120, 120}, test::BuiltNode{1, -1, 60, 400, 900, 900}};
        container_ = temp_.filePath("ferries.txa");
        ASSERT_TRUE(test::packOneFile(container_, "route.dat", b.build()));

        ASSERT_EQ(run({"save", container_, document(), "--minutes", "5"}).exitCode, 0);
        oldBytes_ = bytesOf(document());
        const QString reference = temp_.filePath("reference.wlm");
        ASSERT_EQ(run({"save", container_, reference, "--minutes", "10"}).exitCode, 0);
        newInfo_ = run({"info", reference}).out;
        ASSERT_FALSE(newInfo_.isEmpty());
    }

    QString scratch() const {
        return temp_.filePath("tmp");
    }
    QString document() const {
        return temp_.filePath("docs/route.wlm");
    }
    CliRun run(const QStringList& arguments, const QStringList& environment = {}) {
        return test::runCli(arguments, scratch(), environment);
    }

    // The save of the 10-minute replay over the 5-minute document, interrupted at call `at` (a
    // failing call fails with error).
    CliRun interruptedSave(int at, const char* mode, int error = ENOSPC) {
        return run({"save", container_, document(), "--minutes", "10"},
                   {QStringLiteral("LD_PRELOAD=") + QStringLiteral(WAYLOOM_INTERRUPT_LIBRARY),
                    QStringLiteral("WAYLOOM_INTERRUPT_AT=%1").arg(at),
                    QStringLiteral("WAYLOOM_INTERRUPT_MODE=") + QString::fromLatin1(mode),
                    QStringLiteral("WAYLOOM_INTERRUPT_ERRNO=%1").arg(error),
                    QStringLiteral("WAYLOOM_INTERRUPT_WITHIN=") + temp_.path()});
    }

    enum class Outcome { Old, New, Damaged };
    Outcome outcome() {
        const QByteArray bytes = bytesOf(document());
        if (bytes == oldBytes_)
            return Outcome::Old;
        return run({"info", document()}).out == newInfo_ ? Outcome::New : Outcome::Damaged;
    }
    void restoreOld() {
        QFile::remove(document());
        QFile file(document());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(oldBytes_);
    }

    QTemporaryDir temp_;
    QString container_;
    QByteArray oldBytes_;
    QByteArray newInfo_;
};

// Every call that changes a file on the way (the body in the working folder, the new cabinet
// beside the document, its rename) is a point to die at, before and after the call.
TEST_F(CliSaveInterrupted, KilledAtAnyCallLeavesTheOldDocumentOrTheNewOne) {
    for (const char* mode : {"kill-before", "kill-after"}) {
        int olds = 0, news = 0, calls = 0;
        for (int at = 1; at <= 200; ++at) {
            restoreOld();
            const CliRun save = interruptedSave(at, mode);
            if (!save.crashed) {
                EXPECT_EQ(save.exitCode, 0) << save.err.toStdString();
                calls = at - 1;
                break;
            }
            switch (outcome()) {
            case Outcome::Old:
                ++olds;
                break;
            case Outcome::New:
                ++news;
                break;
            case Outcome::Damaged:
                ADD_FAILURE() << mode << " at call " << at << " left a damaged document";
            }
        }
        EXPECT_GE(calls, 4) << mode << ": the save changes files in at least four calls";
        EXPECT_GT(olds, 0) << mode;
        RecordProperty(std::string(mode) + "Points", calls);
        if (std::string(mode) == "kill-after") {
            EXPECT_GT(news, 0) << "killed after the rename, the new document is there";
        }
    }
    // The killed saves left their private folders behind; the next run removes them as it starts.
    ASSERT_EQ(run({"info", document()}).exitCode, 0);
    ASSERT_TRUE(QFileInfo(scratch() + '/' + workingFolderName()).isDir());
    EXPECT_EQ(QDir(scratch() + '/' + workingFolderName()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());
}

// A call that fails (a full disk) is reported with the message and keeps the old document, unless
// the program could do without it; it never reports success with the old document left in place.
TEST_F(CliSaveInterrupted, FailingAtAnyCallReportsAndKeepsTheOldDocument) {
    int reported = 0;
    for (int at = 1; at <= 200; ++at) {
        restoreOld();
        const CliRun save = interruptedSave(at, "fail");
        ASSERT_FALSE(save.crashed) << "at call " << at;
        const Outcome after = outcome();
        if (save.exitCode != 0) {
            ++reported;
            EXPECT_FALSE(save.err.isEmpty()) << "at call " << at;
            EXPECT_EQ(after, Outcome::Old) << "a failed save at call " << at << " changed the document";
        } else {
            EXPECT_EQ(after, Outcome::New) << "success at call " << at << " without the new document";
        }
        if (restoreOld(), interruptedSave(at + 1, "kill-before").crashed == false)
            break; // no further call to fail at
    }
    EXPECT_GE(reported, 3);
}

// A failing call (here the first: the new cabinet beside the document) says why, naming the
// document, under the save's own message.
TEST_F(CliSaveInterrupted, FailuresSayTheirCause) {
    struct Cause {
        int error;
        QString text;
    };
    const QString path = QDir::toNativeSeparators(document());
    const QList<Cause> causes = {
        {ENOSPC, QStringLiteral("ディスクに空きがないため %1 を保存できません").arg(path)},
        {EROFS, QStringLiteral("%1 は読み取り専用の場所にあるため保存できません").arg(path)},
        {EACCES, QStringLiteral("アクセス権がないため %1 に保存できません").arg(path)},
    };
    const QString message = QStringLiteral("書き込み場所にアクセス権がない可能性があります");
    for (const Cause& cause : causes) {
        restoreOld();
        const CliRun save = interruptedSave(1, "fail", cause.error);
        EXPECT_EQ(save.exitCode, 1) << cause.error;
        const QString err = QString::fromUtf8(save.err);
        EXPECT_TRUE(err.startsWith(cause.text + '\n' + message)) << err.toStdString();
        EXPECT_EQ(outcome(), Outcome::Old);
    }
}

} // namespace
} // namespace wl
