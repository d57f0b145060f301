#include "server.h"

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

// A complete request line until it is done: what is left of its commands, its
// connection (null once closed), whether its first command has run, and whether the
// rest waits for no command to wait any more. The context of its turns: deleting it
// drops them.
class ServerThread::PendingLine : public QObject
{
public:
    PendingLine(RemoteConnection *connection, const QStringList &commands, QObject *parent)
        : QObject(parent), connection(connection), commands(commands)
    {
    }

    QPointer<RemoteConnection> connection;
    QStringList commands;
    bool begun = false;
    bool held = false;
};

void ServerThread::lineReady(RemoteConnection *connection, const QByteArray &bytes)
{
    auto *line = new PendingLine(connection, splitRequestLine(bytes), this);
    m_lines.append(line);
    connection->setWaiting(true);
    KelvaneApplication::takeTurns(line, [this, line](bool inside) { return serve(line, inside); });
}

KelvaneApplication::Turn ServerThread::serve(PendingLine *line, bool waitsNow)
{
    // A client that reset the connection before its line began has taken the line back:
    // closing the connection drops it.
    if (!line->begun && line->connection && line->connection->wasReset())
        return KelvaneApplication::Turn::Done;
    // Every request on the stack waits inside a modal loop that one of its commands
    // opened (or in a print that one runs).
    const bool atBound = m_serving.size() >= MaxNestedRequests;
    if (!waitsNow)
        line->held = false;
    m_serving.append({line->connection, QString(), nullptr});
    if (line->connection)
        line->connection->setWaiting(false);
    while (!line->commands.isEmpty()) {
        const QString command = line->commands.takeFirst();
        // Asked before each command: a wait that a command of this line opened (the
        // label setup, shown without a loop of its own) holds the rest of it as it holds
        // any other line.
        if (KelvaneApplication::commandWaits() && reach(command) == CommandReach::Label) {
            if (mayWait(line->commands)) {
                line->commands.prepend(command);
                line->held = true;
                if (line->connection)
                    line->connection->setWaiting(true);
                m_serving.removeLast();
                return KelvaneApplication::Turn::Later;
            }
            line->begun = true;
            if (!asksNoReply(command))
                sendReply(command + QStringLiteral(" failed"));
            continue;
        }
        line->begun = true;
        execute(command, atBound);
    }
    m_serving.removeLast();
    if (line->connection)
        line->connection->finish();
    drop(line);
    return KelvaneApplication::Turn::Done;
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
    const auto waiting = std::count_if(m_lines.cbegin(), m_lines.cend(), [](const PendingLine *l) { return l->held; });
    return waiting < MaxWaitingLines
           && std::none_of(rest.cbegin(), rest.cend(),
                           [this](const QString &c) { return reach(c) == CommandReach::OpenDialog; });
}

CommandReach ServerThread::reach(const QString &command) const
{
    return m_reach ? m_reach(command) : CommandReach::Label;
}

void ServerThread::drop(PendingLine *line)
{
    m_lines.removeOne(line);
    delete line;
}

void ServerThread::closed(RemoteConnection *connection)
{
    --m_open;
    // A client that reset the connection before its line began has taken the line back;
    // any other line is served whole, its replies dropped.
    const QList<PendingLine *> lines = m_lines;
    for (PendingLine *line : lines) {
        if (line->connection == connection && !line->begun)
            drop(line);
    }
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
    return serving.connection && serving.connection->send(bytes) ? int(bytes.size()) : -1;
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
