#pragma once
// A later start of the program hands the file it was given to the running copy: the running copy
// listens on a local socket beside its single-instance lock (in the user's private folder, reachable
// by the user alone); a later start connects, sends the file's absolute path and one line break, and
// ends once the running copy confirmed it.
//
// The running copy accepts every connection at once and keeps a bounded number open: a connection
// that says nothing is dropped after a few seconds, and when too many are open the oldest goes, so
// that idle connections never keep a real handover out. A path longer than the limit is refused whole.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace wl::ui {

class FileHandover : public QObject {
    Q_OBJECT
public:
    // The longest message taken, the line break included.
    static constexpr qint64 kMaxMessageBytes = 64 * 1024;
    // Connections kept open at once; well under the descriptors a process may hold.
    static constexpr int kMaxOpenConnections = 256;
    // Connections the system holds for the running copy until it accepts them.
    static constexpr int kBacklog = 512;
    // How long a connection may stay silent.
    static constexpr int kIdleTimeoutMs = 3000;

    // The socket that goes with the lock file at lockFilePath.
    static QString serverName(const QString& lockFilePath);

    explicit FileHandover(const QString& serverName, QObject* parent = nullptr);
    ~FileHandover() override;

    // The running copy, which holds the lock: a socket left by a copy that crashed is removed first.
    // False when the socket cannot be made (later starts then report the running copy as before).
    bool listen();

    // Test seam: how long a connection may stay silent before it is dropped (kIdleTimeoutMs unless set).
    void setIdleTimeout(int milliseconds) { idleTimeoutMs_ = milliseconds; }
    // Connections open now.
    int openConnections() const;

    // A later start: true once the running copy took path. A path too long to be taken is not sent.
    static bool handOver(const QString& serverName, const QString& path);

signals:
    // A later start handed over path (absolute).
    void fileReceived(const QString& path);

private:
    void acceptConnection();
    void take(QLocalSocket* socket);
    void readMessage(QLocalSocket* socket);
    void dropOldestBeyondLimit();

    QString name_;
    QLocalServer* server_ = nullptr;
    QList<QPointer<QLocalSocket>> open_; // oldest first
    int idleTimeoutMs_ = kIdleTimeoutMs;
    bool accepting_ = false;
};

} // namespace wl::ui
