/*
 * Names, locks and connects the single running copy. The server and the lock file derive their
 * names from the same user id and settings folder, so handOver, acquireLock and listen agree on
 * which copy is meant.
 */
#include "singleinstance.h"

#include "folders.h"
#include "handover.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

QString SingleInstance::serverName()
{
    return serverName(settingsDirectory());
}

QString SingleInstance::serverName(const QString &settingsFolder)
{
    // Cleaning the path makes a trailing slash irrelevant to the hash. The hex tag holds no
    // slashes, so the name also works as a file name in lockFileName.
    const QByteArray folder = QDir::cleanPath(settingsFolder).toUtf8();
    const QByteArray tag = QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(12);
    return QStringLiteral("KelvaneInstance-%1-%2").arg(uint(::getuid())).arg(QString::fromLatin1(tag));
}

QString SingleInstance::lockFileName()
{
    return lockFileName(settingsDirectory());
}

QString SingleInstance::lockFileName(const QString &settingsFolder)
{
    return QDir::tempPath() + QLatin1Char('/') + serverName(settingsFolder) + QStringLiteral(".lock");
}

bool SingleInstance::handOver(const QStringList &arguments, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName(), QIODevice::ReadWrite);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(HandOver::encode(arguments));
    socket.flush();
    // Sends what flush left in the buffer, since no event loop need be running to do it.
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(30000)) {
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(1000);
    return true;
}

std::unique_ptr<QLockFile> SingleInstance::acquireLock()
{
    auto lock = std::make_unique<QLockFile>(lockFileName());
    // Only a dead owner makes a lock stale, never its age: a copy may run for weeks.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0) && lock->error() == QLockFile::LockFailedError)
        return nullptr;
    return lock;
}

QLocalServer *SingleInstance::listen(QObject *parent)
{
    auto *server = new QLocalServer(parent);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // Must come before listen, which fails on a leftover socket file. Without the lock this would
    // cut off a running copy.
    QLocalServer::removeServer(serverName());
    server->listen(serverName());
    return server;
}
