#include "server.h"

#include "remoteconnection.h"
#include "requestline.h"
#include "settingskeys.h"

#include <QTcpServer>

#include <unistd.h>

ServerAddress ServerAddress::fromSettingsFile(const QString &iniFile)
{
    const IniSettings settings(iniFile);
    ServerAddress address;
    if (!settings.value(QStringLiteral("remote/loopbackOnly"), true).toBool())
        address.host = QHostAddress(QHostAddress::AnyIPv4);
    bool ok = false;
    const int port = settings.value(QStringLiteral("remote/port"), 1100).toInt(&ok);
    if (ok && port > 0 && port <= 65535)
        address.port = quint16(port);
    return address;
}

// Hands each accepted socket to the server instead of making a QTcpSocket of it.
class RemoteListener : public QTcpServer
{
public:
    explicit RemoteListener(ServerThread *server) : QTcpServer(server), m_server(server) {}

protected:
    void incomingConnection(qintptr descriptor) override { m_server->accept(descriptor); }

private:
    ServerThread *m_server;
};

ServerThread::ServerThread(QObject *parent)
    : QObject(parent), m_listener(new RemoteListener(this))
{
}

ServerThread::~ServerThread()
{
    // The connections are children and close their sockets as they go.
    for (qintptr descriptor : std::as_const(m_waiting))
        ::close(int(descriptor));
}

bool ServerThread::run(const ServerAddress &address)
{
    return m_listener->listen(address.host, address.port);
}

quint16 ServerThread::serverPort() const
{
    return m_listener->serverPort();
}

QHostAddress ServerThread::serverAddress() const
{
    return m_listener->serverAddress();
}

void ServerThread::accept(qintptr descriptor)
{
    if (m_open < MaxConnections) {
        open(descriptor);
        return;
    }
    // The listener may accept a few more in the same turn before it pauses.
    m_listener->pauseAccepting();
    m_waiting.append(descriptor);
}

void ServerThread::open(qintptr descriptor)
{
    ++m_open;
    auto *connection = new RemoteConnection(descriptor, this);
    connect(connection, &RemoteConnection::lineSignal, this,
            [this, connection](const QByteArray &line) { serve(connection, line); });
    connect(connection, &RemoteConnection::closedSignal, this, [this, connection] { closed(connection); });
    if (m_open == MaxConnections)
        m_listener->pauseAccepting();
}

void ServerThread::serve(RemoteConnection *connection, const QByteArray &line)
{
    const QStringList commands = splitRequestLine(line);
    if (m_serving.size() >= MaxNestedRequests) {
        for (const QString &command : commands) {
            if (!asksNoReply(command))
                connection->send(command.toLatin1() + " failed");
        }
        connection->finish();
        return;
    }
    m_serving.append(connection);
    for (const QString &command : commands)
        emit messageSignal(command);
    // Nested serves have taken their own connections off again, so this one is on top.
    m_serving.removeLast();
    if (connection->isClosed())
        connection->deleteLater();
    else
        connection->finish();
}

void ServerThread::closed(RemoteConnection *connection)
{
    --m_open;
    // One still being served goes when its serve ends.
    if (!m_serving.contains(connection))
        connection->deleteLater();
    while (m_open < MaxConnections && !m_waiting.isEmpty())
        open(m_waiting.takeFirst());
    if (m_open < MaxConnections)
        m_listener->resumeAccepting();
}

int ServerThread::sendReply(const QString &reply)
{
    if (m_serving.isEmpty())
        return -1;
    const QByteArray bytes = reply.toLatin1();
    return m_serving.last()->send(bytes) ? int(bytes.size()) : -1;
}

Server::Server(const ServerAddress &address)
    : QObject(nullptr), m_thread(new ServerThread(this))
{
    connect(m_thread, &ServerThread::messageSignal, this, &Server::messageSignal);
    m_listening = m_thread->run(address);
}

Server::~Server()
{
    delete m_thread;
}

int Server::sendReply(const QString &reply)
{
    return m_thread ? m_thread->sendReply(reply) : -1;
}

quint16 Server::port() const
{
    return m_thread ? m_thread->serverPort() : 0;
}

QHostAddress Server::address() const
{
    return m_thread ? m_thread->serverAddress() : QHostAddress();
}
