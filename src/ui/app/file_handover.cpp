#include "ui/app/file_handover.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#ifndef Q_OS_WIN
#include <sys/socket.h>
#endif

namespace wl::ui {

namespace {

// Long enough for a busy desktop, short enough that a hung copy does not hold up the new start.
constexpr int kWaitMs = 5000;
const QByteArray kConfirmation = QByteArrayLiteral("ok\n");

// Closes the connection without an answer.
void drop(QLocalSocket* socket) {
    socket->abort();
    socket->deleteLater();
}

} // namespace

QString FileHandover::serverName(const QString& lockFilePath) {
#ifdef Q_OS_WIN
    // Pipes live in a namespace of their own, per session.
    return QFileInfo(lockFilePath).completeBaseName() + QStringLiteral("-handover");
#else
    const QFileInfo lock(lockFilePath);
    return lock.absolutePath() + QLatin1Char('/') + lock.completeBaseName() + QStringLiteral(".socket");
#endif
}

FileHandover::FileHandover(const QString& serverName, QObject* parent) : QObject(parent), name_(serverName) {}

FileHandover::~FileHandover() = default;

bool FileHandover::listen() {
    if (server_)
        return server_->isListening();
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // Connections accepted but not yet taken: each is taken as soon as it is announced.
    server_->setMaxPendingConnections(kBacklog);
    connect(server_, &QLocalServer::newConnection, this, &FileHandover::acceptConnection);
    if (!server_->listen(name_)) {
        // Only the lock holder listens, so a socket under the name was left by a copy that ended badly.
        QLocalServer::removeServer(name_);
        if (!server_->listen(name_))
            return false;
    }
#ifndef Q_OS_WIN
    // Qt listens with a queue of 50; starts beyond it retry until their time runs out. A second
    // listen on the socket only widens the queue the system keeps.
    ::listen(static_cast<int>(server_->socketDescriptor()), kBacklog);
#endif
    return true;
}

int FileHandover::openConnections() const {
    int count = 0;
    for (const QPointer<QLocalSocket>& socket : open_)
        count += socket ? 1 : 0;
    return count;
}

void FileHandover::acceptConnection() {
    // Taking one announces the next from inside the wait below.
    if (accepting_)
        return;
    accepting_ = true;
    // Qt takes one connection per wake-up of the event loop; all that wait are taken now, up to
    // one queue's worth, so that the loop still runs when connections never stop coming.
    int taken = 0;
    do {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            take(socket);
            ++taken;
        }
    } while (taken < kBacklog && server_->waitForNewConnection(0));
    accepting_ = false;
}

void FileHandover::take(QLocalSocket* socket) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessage(socket); });
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    connect(idle, &QTimer::timeout, socket, [socket] { drop(socket); });
    idle->start(idleTimeoutMs_);
    open_.append(socket);
    dropOldestBeyondLimit();
    // A connection waiting to be taken may have had its message read already, its readyRead
    // emitted before anyone listened: what is there is read now.
    if (socket->bytesAvailable() > 0)
        readMessage(socket);
}

void FileHandover::dropOldestBeyondLimit() {
    open_.removeIf([](const QPointer<QLocalSocket>& socket) {
        return !socket || socket->state() == QLocalSocket::UnconnectedState;
    });
    while (open_.size() > kMaxOpenConnections) {
        const QPointer<QLocalSocket> oldest = open_.takeFirst();
        if (oldest)
            drop(oldest);
    }
}

void FileHandover::readMessage(QLocalSocket* socket) {
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() >= kMaxMessageBytes)
            drop(socket);
        return;
    }
    // At most the limit, line break included: a longer line is refused, never cut to a path.
    const QByteArray line = socket->readLine(kMaxMessageBytes + 1);
    if (!line.endsWith('\n')) {
        drop(socket);
        return;
    }
    const QString path = QString::fromUtf8(line.chopped(1));
    socket->write(kConfirmation);
    socket->flush();
    socket->disconnectFromServer();
    // Only an absolute path is taken: the sender's working folder means nothing here.
    if (!path.isEmpty() && QFileInfo(path).isAbsolute())
        emit fileReceived(path);
}

bool FileHandover::handOver(const QString& serverName, const QString& path) {
    const QByteArray message = path.toUtf8() + '\n';
    if (message.size() > kMaxMessageBytes)
        return false;
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(kWaitMs))
        return false;
    socket.write(message);
    if (!socket.waitForBytesWritten(kWaitMs))
        return false;
    QByteArray answer;
    while (!answer.endsWith('\n') && answer.size() < kConfirmation.size()) {
        if (!socket.waitForReadyRead(kWaitMs))
            break;
        answer += socket.readAll();
    }
    return answer == kConfirmation;
}

} // namespace wl::ui
