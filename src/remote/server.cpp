#include "server.h"

#include "kelvaneapplication.h"
#include "messages.h"
#include "remoteconnection.h"
#include "settingskeys.h"

#include <QTcpServer>

#include <algorithm>
#include <optional>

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
    for (qintptr descriptor : std::as_const(m_pendingDescriptors))
        ::close(int(descriptor));
}

bool ServerThread::run(const ServerAddress &address)
{
    // A burst of clients is kept waiting, not turned away to retry a second later.
    m_listener->setListenBacklogSize(MaxConnections);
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
    m_pendingDescriptors.append(descriptor);
}

void ServerThread::open(qintptr descriptor)
{
    ++m_open;
    auto *connection = new RemoteConnection(descriptor, this);
    connect(connection, &RemoteConnection::lineSignal, this,
            [this, connection](const QByteArray &line) { lineReady(connection, line); });
    connect(connection, &RemoteConnection::closedSignal, this, [this, connection] { closed(connection); });
    if (m_open == MaxConnections)
        m_listener->pauseAccepting();
}

void ServerThread::lineReady(RemoteConnection *connection, const QByteArray &line)
{
    m_ready.append({connection, splitRequestLine(line)});
    connection->setWaiting(true);
    postTurn();
}

void ServerThread::postTurn()
{
    // A posted call runs in the next pass of the event loop, after the events that are
    // waiting now: the window's own, and every other connection's.
    if (m_turnPosted)
        return;
    m_turnPosted = true;
    QMetaObject::invokeMethod(this, &ServerThread::serveNext, Qt::QueuedConnection);
}

void ServerThread::serveNext()
{
    m_turnPosted = false;
    // The event loop hands this turn out itself, or inside another event's handling.
    const bool inside = KelvaneApplication::commandWaits();
    std::optional<Request> next;
    if (!inside && !m_held.isEmpty())
        next = m_held.takeFirst();
    else if (!m_ready.isEmpty())
        next = m_ready.takeFirst();
    // The next line has its turn after this one, or inside a dialog that this one opens.
    scheduleTurn(inside);
    if (next)
        serve(*next, inside);
}

void ServerThread::scheduleTurn(bool inside)
{
    if (!m_ready.isEmpty() || (!inside && !m_held.isEmpty()))
        postTurn();
    else if (!m_held.isEmpty())
        turnWhenNothingWaits();
}

void ServerThread::turnWhenNothingWaits()
{
    if (m_turnAsked)
        return;
    m_turnAsked = true;
    KelvaneApplication::whenNothingWaits(this, [this] {
        m_turnAsked = false;
        postTurn();
    });
}

void ServerThread::serve(Request request, bool inside)
{
    RemoteConnection *connection = request.connection;
    // Every request on the stack waits inside a modal loop that one of its commands
    // opened (or in a pass of the event loop that one runs).
    const bool atBound = m_serving.size() >= MaxNestedRequests;
    m_serving.append({connection, QString(), nullptr});
    connection->setWaiting(false);
    while (!request.commands.isEmpty() && !connection->isGone()) {
        const QString command = request.commands.takeFirst();
        if (inside && reach(command) == CommandReach::Label) {
            if (mayWait(request.commands)) {
                request.commands.prepend(command);
                m_held.append(request);
                connection->setWaiting(true);
                m_serving.removeLast();
                turnWhenNothingWaits();
                return;
            }
            if (!asksNoReply(command))
                connection->send(command.toLatin1() + " failed");
            continue;
        }
        execute(command, atBound);
    }
    m_serving.removeLast();
    if (connection->isClosed())
        connection->deleteLater();
    else
        connection->finish();
}

void ServerThread::execute(const QString &command, bool atBound)
{
    std::optional<kelvane::ModalDialogRefusal> refusal;
    if (atBound)
        refusal.emplace();
    // Nested serves have taken their own entries off again, so this one is on top.
    m_serving.last().command = command;
    m_serving.last().refusal = refusal ? &*refusal : nullptr;
    emit messageSignal(command);
    m_serving.last().refusal = nullptr;
}

bool ServerThread::mayWait(const QStringList &rest) const
{
    return m_held.size() < MaxWaitingLines
           && std::none_of(rest.cbegin(), rest.cend(),
                           [this](const QString &c) { return reach(c) == CommandReach::OpenDialog; });
}

CommandReach ServerThread::reach(const QString &command) const
{
    return m_reach ? m_reach(command) : CommandReach::Label;
}

bool ServerThread::isServing(const RemoteConnection *connection) const
{
    return std::any_of(m_serving.cbegin(), m_serving.cend(),
                       [connection](const Serving &s) { return s.connection == connection; });
}

void ServerThread::closed(RemoteConnection *connection)
{
    --m_open;
    const auto ofConnection = [connection](const Request &r) { return r.connection == connection; };
    m_ready.removeIf(ofConnection);
    m_held.removeIf(ofConnection);
    // One still being served goes when its serve ends.
    if (!isServing(connection))
        connection->deleteLater();
    while (m_open < MaxConnections && !m_pendingDescriptors.isEmpty())
        open(m_pendingDescriptors.takeFirst());
    if (m_open < MaxConnections)
        m_listener->resumeAccepting();
}

int ServerThread::sendReply(const QString &reply)
{
    if (m_serving.isEmpty())
        return -1;
    const Serving &serving = m_serving.last();
    // At the bound, a command that would have opened a dialog has failed, whatever it
    // makes of the dialog that never opened.
    const QByteArray bytes = serving.refusal && serving.refusal->refused() > 0
                                 ? serving.command.toLatin1() + " failed"
                                 : reply.toLatin1();
    return serving.connection->send(bytes) ? int(bytes.size()) : -1;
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

void Server::setReachCheck(ServerThread::ReachCheck check)
{
    if (m_thread)
        m_thread->setReachCheck(std::move(check));
}

quint16 Server::port() const
{
    return m_thread ? m_thread->serverPort() : 0;
}

QHostAddress Server::address() const
{
    return m_thread ? m_thread->serverAddress() : QHostAddress();
}
