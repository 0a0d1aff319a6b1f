#pragma once
// A later start of the program hands the file it was given to the running copy: the running copy
// listens on a local socket beside its single-instance lock (in the user's private runtime folder,
// reachable by the user alone); a later start connects, sends the file's absolute path and ends once
// the running copy confirmed it.
#include <QObject>
#include <QString>

class QLocalServer;

namespace wl::ui {

class FileHandover : public QObject {
    Q_OBJECT
public:
    // The socket that goes with the lock file at lockFilePath.
    static QString serverName(const QString& lockFilePath);

    explicit FileHandover(const QString& serverName, QObject* parent = nullptr);
    ~FileHandover() override;

    // The running copy, which holds the lock: a socket left by a copy that crashed is removed first.
    // False when the socket cannot be made (later starts then report the running copy as before).
    bool listen();

    // A later start: true once the running copy took path.
    static bool handOver(const QString& serverName, const QString& path);

signals:
    // A later start handed over path (absolute).
    void fileReceived(const QString& path);

private:
    void acceptConnection();

    QString name_;
    QLocalServer* server_ = nullptr;
};

} // namespace wl::ui
