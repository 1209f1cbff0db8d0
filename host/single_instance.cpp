#include "single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSettings>
#include <QThread>

namespace tessaro::host {

namespace {

constexpr QByteArrayView kActivate = "activate\n";
constexpr int kConnectAttempts = 10;

}  // namespace

SingleInstance::SingleInstance(const QString &lockFilePath, const QString &serverName, QObject *parent)
    : QObject(parent), _lock(lockFilePath), _serverName(serverName)
{
    // The lock lasts as long as the program runs; only a dead owner makes it stale.
    _lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultLockFilePath()
{
    const QString ini =
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("TESSARO"), QStringLiteral("Lumora"))
            .fileName();
    return QFileInfo(ini).absoluteDir().filePath(QStringLiteral("Lumora.lock"));
}

QString SingleInstance::serverNameFor(const QString &lockFilePath)
{
    const QByteArray hash = QCryptographicHash::hash(QFileInfo(lockFilePath).absoluteFilePath().toUtf8(),
                                                     QCryptographicHash::Sha256)
                                .toHex()
                                .left(24);
    return QStringLiteral("tessaro-lumora-") + QString::fromLatin1(hash);
}

bool SingleInstance::claim()
{
    QDir().mkpath(QFileInfo(_lock.fileName()).absolutePath());
    if (!_lock.tryLock(0)) {
        // Taken by a copy that runs (a dead owner's lock would have been taken over).
        if (_lock.error() == QLockFile::LockFailedError) {
            _askRunningCopyToActivate();
            return false;
        }
        // No lock can be made here (a read-only folder, say): start rather than refuse.
        return true;
    }
    _server = new QLocalServer(this);
    _server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a copy that crashed would block listening.
    QLocalServer::removeServer(_serverName);
    _server->listen(_serverName);
    connect(_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = _server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains("activate")) Q_EMIT activationRequested();
            });
        }
    });
    return true;
}

bool SingleInstance::_askRunningCopyToActivate()
{
    // The running copy may still be starting and not listen yet.
    for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
        QLocalSocket socket;
        socket.connectToServer(_serverName);
        if (socket.waitForConnected(500)) {
            socket.write(kActivate.data(), kActivate.size());
            const bool sent = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(1000);
            return sent;
        }
        QThread::msleep(200);
    }
    return false;
}

}  // namespace tessaro::host
