#include "ui/app/file_handover.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace wl::ui {

namespace {

// Long enough for a busy desktop, short enough that a hung copy does not hold up the new start.
constexpr int kWaitMs = 5000;
// A path is far shorter; anything longer is not from the program.
constexpr qint64 kMaxMessage = 64 * 1024;
const QByteArray kConfirmation = QByteArrayLiteral("ok\n");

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
    connect(server_, &QLocalServer::newConnection, this, &FileHandover::acceptConnection);
    if (server_->listen(name_))
        return true;
    // Only the lock holder listens, so a socket under the name was left by a copy that ended badly.
    QLocalServer::removeServer(name_);
    return server_->listen(name_);
}

void FileHandover::acceptConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxMessage)
                    socket->abort();
                return;
            }
            const QString path = QString::fromUtf8(socket->readLine(kMaxMessage)).chopped(1);
            socket->write(kConfirmation);
            socket->flush();
            socket->disconnectFromServer();
            // Only an absolute path is taken: the sender's working folder means nothing here.
            if (!path.isEmpty() && QFileInfo(path).isAbsolute())
                emit fileReceived(path);
        });
    }
}

bool FileHandover::handOver(const QString& serverName, const QString& path) {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(kWaitMs))
        return false;
    socket.write(path.toUtf8() + '\n');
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
