#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;

namespace tessaro::host {

// Keeps one running copy of the program per learner history. The first copy holds a
// lock file beside the history and listens on a local socket; a later start finds the
// lock taken, asks the running copy to come to the front and ends. A lock left behind by
// a copy that crashed does not count.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    SingleInstance(const QString &lockFilePath, const QString &serverName, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this process is now the running copy (or no lock can be made at all, so
    // nothing can tell). False when another copy runs; it has been asked to come forward.
    bool claim();

    // TESSARO/Lumora.lock in the user's configuration folder, beside the history.
    [[nodiscard]] static QString defaultLockFilePath();
    // A socket name of this user and that lock file.
    [[nodiscard]] static QString serverNameFor(const QString &lockFilePath);

Q_SIGNALS:
    // Another start asked this copy to show its window.
    void activationRequested();

private:
    bool _askRunningCopyToActivate();

    QLockFile _lock;
    QString _serverName;
    QLocalServer *_server = nullptr;
};

}  // namespace tessaro::host
