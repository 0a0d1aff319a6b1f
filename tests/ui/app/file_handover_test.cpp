// The running copy's side of the handover: every start that arrives at once is taken, a path longer
// than the limit is refused whole, a silent connection is dropped, and idle connections never keep a
// real handover out.
#include "ui/app/file_handover.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using wl::ui::FileHandover;

namespace {

class FileHandoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        server_ = std::make_unique<FileHandover>(name());
        ASSERT_TRUE(server_->listen());
        QObject::connect(server_.get(), &FileHandover::fileReceived,
                         [this](const QString& path) { received_ << path; });
    }
    QString name() const { return folder_.filePath(QStringLiteral("test.socket")); }

    // A client that sends message and collects the answer until the running copy closes.
    struct Client {
        QLocalSocket socket;
        QByteArray answer;
    };
    std::unique_ptr<Client> send(const QByteArray& message) {
        auto client = std::make_unique<Client>();
        Client* c = client.get();
        QObject::connect(&c->socket, &QLocalSocket::readyRead, [c] { c->answer += c->socket.readAll(); });
        // As a start of the program does: the message goes once the connection is made.
        QObject::connect(&c->socket, &QLocalSocket::connected, [c, message] { c->socket.write(message); });
        c->socket.connectToServer(name());
        if (c->socket.state() == QLocalSocket::ConnectedState)
            c->socket.write(message);
        return client;
    }
    static bool closed(const Client& client) {
        return client.socket.state() == QLocalSocket::UnconnectedState;
    }

    QTemporaryDir folder_;
    std::unique_ptr<FileHandover> server_;
    QStringList received_;
};

// A hundred starts of the program at once (a file manager opening a hundred files), each blocking
// until the running copy answers: each is taken and confirmed.
TEST_F(FileHandoverTest, AHundredStartsAtOnceAreAllTaken) {
    QStringList sent;
    std::vector<std::future<bool>> starts;
    for (int i = 0; i < 100; ++i) {
        sent << QStringLiteral("/trips/day %1.txa").arg(i);
        starts.push_back(std::async(
            std::launch::async, [this, path = sent.last()] { return FileHandover::handOver(name(), path); }));
    }
    const auto allEnded = [&] {
        for (const auto& start : starts)
            if (start.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                return false;
        return true;
    };
    EXPECT_TRUE(QTest::qWaitFor(allEnded, 60000));
    int confirmed = 0;
    for (auto& start : starts)
        confirmed += start.get() ? 1 : 0;
    EXPECT_EQ(confirmed, 100);
    received_.sort();
    sent.sort();
    EXPECT_EQ(received_, sent);
}

// The limit counts the line break: a path that fills it is taken; one byte more and nothing is taken
// (a cut path would open another file), as is a message that never ends its line.
TEST_F(FileHandoverTest, APathLongerThanTheLimitIsRefusedWhole) {
    const qint64 limit = FileHandover::kMaxMessageBytes;
    const QByteArray fits = '/' + QByteArray(limit - 2, 'a');
    const struct {
        QByteArray message;
        bool taken;
    } cases[] = {
        {fits + '\n', true},
        {fits + "b\n", false},
        {fits + QByteArray(limit, 'c') + '\n', false},
        {fits + "bb", false},
    };
    for (const auto& c : cases) {
        received_.clear();
        const auto client = send(c.message);
        EXPECT_TRUE(QTest::qWaitFor([&] { return closed(*client); }, 20000)) << c.message.size();
        EXPECT_EQ(received_, c.taken ? QStringList{QString::fromUtf8(fits)} : QStringList())
            << c.message.size();
        EXPECT_EQ(client->answer, c.taken ? QByteArray("ok\n") : QByteArray()) << c.message.size();
    }
    // The sender does not send what would be refused.
    EXPECT_FALSE(FileHandover::handOver(name(), QString::fromUtf8(fits + 'b')));
}

TEST_F(FileHandoverTest, ASilentConnectionIsDroppedOnceItsTimeIsUp) {
    // The seam moves the idle time to nothing: the connection's time is up as soon as it is accepted.
    server_->setIdleTimeout(0);
    const auto silent = send(QByteArray());
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed(*silent); }, 20000));
    EXPECT_EQ(silent->answer, QByteArray());
    EXPECT_EQ(server_->openConnections(), 0);
    EXPECT_EQ(received_, QStringList());
}

// The descriptors a desktop session usually allows a process.
class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t soft) {
        ::getrlimit(RLIMIT_NOFILE, &previous_);
        rlimit lowered = previous_;
        lowered.rlim_cur = std::min(soft, previous_.rlim_max);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &previous_); }

private:
    rlimit previous_{};
};

// Another program of the user holds two thousand connections open and says nothing: the running copy
// keeps taking connections (it used to run out of descriptors and stop listening), and a real start
// hands its file over while they are open.
TEST_F(FileHandoverTest, IdleConnectionsDoNotKeepARealHandoverOut) {
    constexpr int kIdle = 2000;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = name().toLocal8Bit();
    ASSERT_LT(size_t(path.size()), sizeof(address.sun_path));
    std::copy(path.begin(), path.end(), address.sun_path);
    int connected[2];
    int release[2];
    ASSERT_EQ(::pipe(connected), 0);
    ASSERT_EQ(::pipe(release), 0);
    const DescriptorLimit desktop(1024);
    const pid_t idler = ::fork();
    if (idler == 0) {
        // Only system calls here: the child of a threaded process. Its own descriptors suffice.
        ::close(connected[0]);
        ::close(release[1]);
        rlimit enough{8192, 8192};
        ::setrlimit(RLIMIT_NOFILE, &enough);
        int opened = 0;
        for (int i = 0; i < kIdle; ++i) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
                ++opened;
        }
        const char done = opened == kIdle ? 'y' : 'n';
        (void)!::write(connected[1], &done, 1);
        char wait;
        (void)!::read(release[0], &wait, 1);
        ::_exit(0);
    }
    ASSERT_GT(idler, 0);
    ::close(connected[1]);
    ::close(release[0]);
    const auto childDone = [&] {
        pollfd readable{connected[0], POLLIN, 0};
        return ::poll(&readable, 1, 0) == 1;
    };
    EXPECT_TRUE(QTest::qWaitFor(childDone, 60000));
    char all = 'n';
    EXPECT_EQ(::read(connected[0], &all, 1), 1);
    EXPECT_EQ(all, 'y') << "the running copy turned idle connections away";
    EXPECT_LE(server_->openConnections(), FileHandover::kMaxOpenConnections);

    // The real start blocks while it waits for the answer: it runs beside the event loop.
    auto handedOver = std::async(std::launch::async, [this] {
        return FileHandover::handOver(name(), QStringLiteral("/trips/real.txa"));
    });
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return handedOver.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 60000));
    EXPECT_TRUE(handedOver.get());
    EXPECT_EQ(received_, QStringList{QStringLiteral("/trips/real.txa")});

    ::close(release[1]);
    ::close(connected[0]);
    int status = 0;
    ::waitpid(idler, &status, 0);
}

} // namespace
