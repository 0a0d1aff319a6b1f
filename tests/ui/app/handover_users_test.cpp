// The handover of a second start on a machine with several users and no session runtime folder:
// another user squats the names the program used to fall back to in the shared temporary folder
// (Qt's "runtime-<user>", the lock and the socket beside it). The user's start neither meets their
// lock nor sends them the file: it runs in a folder of its own, and the user's second start hands its
// file over to it. The programs run as two users other than the test's (through setpriv).
#include "support/cabinet_packer.h"
#include "support/fixtures.h"
#include "support/other_users.h"
#include "support/route_data_builder.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLockFile>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using wl::test::kOtherUser;
using wl::test::kVictimUser;

bool giveTo(const QString& path, uid_t owner, mode_t mode) {
    const QByteArray name = QFile::encodeName(path);
    return ::lchown(name.constData(), owner, owner) == 0 && ::chmod(name.constData(), mode) == 0;
}

TEST(HandoverUsers, AnotherUsersSquattedLockAndSocketNeverReceiveTheFile) {
    if (const QString why = wl::test::whyNoOtherUsers(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const QString built = wl::test::binaryDir() + QStringLiteral("/wayloom");
    if (!QFileInfo::exists(built))
        GTEST_SKIP() << "the program was not built";
    wl::test::SharedMachine machine;
    ASSERT_TRUE(machine.isValid());
    const QString tmp = machine.temporaryFolder();
    const QString program = machine.publicProgram(built, QStringLiteral("WayloomVictim"));
    ASSERT_FALSE(program.isEmpty());
    wl::test::RouteDataBuilder b;
    b.layers = QList<wl::test::BuiltLayer>(1);
    b.nodes = {wl::test::BuiltNode{0, -1, 10, 10, 0, 0}, wl::test::BuiltNode{0, -1, 90, 60, 600, 660}};
    const QString first = machine.publicFolder() + QStringLiteral("/first.txa");
    const QString second = machine.publicFolder() + QStringLiteral("/second.txa");
    ASSERT_TRUE(wl::test::packOneFile(first, "route.dat", b.build()));
    ASSERT_TRUE(QFile::copy(first, second));
    ASSERT_TRUE(giveTo(first, 0, 0644) && giveTo(second, 0, 0644));

    // What the other user planted: Qt's fallback runtime folder of the victim, and the lock (held)
    // and the socket (listening, open to everyone) the program used beside it.
    const QString qtRuntime = tmp + QStringLiteral("/runtime-nobody");
    ASSERT_TRUE(QDir().mkdir(qtRuntime));
    ASSERT_TRUE(giveTo(qtRuntime, kOtherUser, 0700));
    QLockFile squattedLock(tmp + QStringLiteral("/WayloomVictim-nobody.lock"));
    squattedLock.setStaleLockTime(0);
    ASSERT_TRUE(squattedLock.tryLock(0));
    ASSERT_TRUE(giveTo(tmp + QStringLiteral("/WayloomVictim-nobody.lock"), kOtherUser, 0644));
    QLocalServer squattedSocket;
    squattedSocket.setSocketOptions(QLocalServer::WorldAccessOption);
    ASSERT_TRUE(squattedSocket.listen(tmp + QStringLiteral("/WayloomVictim-nobody.socket")));
    ASSERT_TRUE(giveTo(tmp + QStringLiteral("/WayloomVictim-nobody.socket"), kOtherUser, 0777));
    int squattedConnections = 0;
    QObject::connect(&squattedSocket, &QLocalServer::newConnection, [&] {
        while (squattedSocket.nextPendingConnection())
            ++squattedConnections;
    });

    // The user's first start runs its window and listens in a folder of the user's own.
    QProcess running;
    machine.start(running, kVictimUser, program, {first});
    ASSERT_TRUE(running.waitForStarted());
    const QString ownSocket =
        tmp + QStringLiteral("/wayloom-runtime-%1/WayloomVictim.socket").arg(kVictimUser);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QFileInfo::exists(ownSocket) || running.state() == QProcess::NotRunning; }, 60000));
    ASSERT_EQ(running.state(), QProcess::Running)
        << "the start ended (handed over to the other user?): exit " << running.exitCode() << " "
        << running.readAllStandardError().toStdString();

    // The user's second start hands its file over to the first and ends.
    QProcess later;
    QEventLoop loop;
    QObject::connect(&later, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit); // a guard: the test fails rather than hangs
    machine.start(later, kVictimUser, program, {second});
    ASSERT_TRUE(later.waitForStarted());
    loop.exec();
    EXPECT_EQ(later.state(), QProcess::NotRunning);
    EXPECT_EQ(later.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(later.exitCode(), 0) << later.readAllStandardError().toStdString();
    EXPECT_EQ(running.state(), QProcess::Running);
    QCoreApplication::processEvents();
    EXPECT_EQ(squattedConnections, 0) << "the other user's socket was sent the file";

    running.kill();
    running.waitForFinished();
}

} // namespace
