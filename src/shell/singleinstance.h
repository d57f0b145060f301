#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>
#include <memory>

class QLocalServer;
class QObject;

// One copy of the program per user. A copy that starts first tries to hand its
// arguments to a copy that runs (desktop PC only), then takes the user's instance lock;
// the copy that holds the lock listens for later copies.
//
// The names are the user's own, so two users of one machine never meet, and they name
// the settings folder too, so that programs run with separate homes (tests) stay apart.
// The lock is a lock file that names its owner's process: a copy that was killed leaves
// a stale file that the next start takes over, where a shared-memory key would outlive
// it and keep every later start out.
namespace SingleInstance {

QString serverName();
QString lockFileName();
// The same for a given settings folder.
QString serverName(const QString &settingsFolder);
QString lockFileName(const QString &settingsFolder);

// Connects to a running copy (waiting at most timeoutMs) and sends it the hand-over
// message for these arguments. True when a copy answered and took the message.
bool handOver(const QStringList &arguments, int timeoutMs = 500);

// Takes the instance lock; null when another live copy holds it. The lock is held as
// long as the returned object lives. A lock that cannot be made at all (no temporary
// folder to write in) keeps nobody out: the object then holds no lock.
std::unique_ptr<QLockFile> acquireLock();

// A server that later copies reach, listening under serverName(). A socket file left by
// a copy that was killed is removed first (the caller holds the lock, so it can only be
// stale). Only the user may connect. A failure to listen leaves the server closed.
QLocalServer *listen(QObject *parent = nullptr);

} // namespace SingleInstance
