#include "server.h"

#include "requestline.h"
#include "settingskeys.h"

#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>

ServerAddress ServerAddress::fromSettingsFile(const QString &iniFile)
{
    const IniSettings settings(iniFile);
    ServerAddress address;
    if (settings.value(QStringLiteral("remote/loopbackOnly"), false).toBool())
        address.host = QHostAddress(QHostAddress::LocalHost);
    bool ok = false;
    const int port = settings.value(QStringLiteral("remote/port"), 1100).toInt(&ok);
    if (ok && port > 0 && port <= 65535)
        address.port = quint16(port);
    return address;
}

ServerThread::ServerThread(QObject *parent)
    : QObject(parent), m_server(new QTcpServer(parent))
{
    m_server->setMaxPendingConnections(MaxPendingConnections);
    connect(m_server, &QTcpServer::newConnection, this, &ServerThread::newConnectionSlot);
}

ServerThread::~ServerThread()
{
    // The sockets are the listening server's children and go with it.
    m_connections.clear();
    delete m_server;
}

bool ServerThread::run(const ServerAddress &address)
{
    return m_server->listen(address.host, address.port);
}

quint16 ServerThread::serverPort() const
{
    return m_server->serverPort();
}

void ServerThread::newConnectionSlot()
{
    QTcpSocket *socket = m_server->nextPendingConnection();
    if (!socket)
        return;
    if (m_connections.size() >= MaxNestedRequests) {
        socket->abort();
        delete socket;
        return;
    }

    m_connections.append(socket);
    char buffer[ReadBufferSize];
    const int n = readLine(buffer, ReadBufferSize);
    if (n > 0) {
        const QStringList commands = splitRequestLine(QByteArray(buffer, n));
        for (const QString &command : commands)
            emit messageSignal(command);
    }
    // Nested serves have taken their own connections off again, so this one is on top.
    if (!m_connections.isEmpty() && m_connections.last() == socket) {
        m_connections.removeLast();
        socket->close();
        delete socket;
    }
}

int ServerThread::readLine(char *buffer, int maximum)
{
    QTcpSocket *socket = connection();
    if (!socket)
        return -1;
    if (maximum < 1)
        return 0;
    const QDeadlineTimer deadline(LineDeadlineMs);
    int count = 0;
    for (;;) {
        char byte;
        if (socket->getChar(&byte)) {
            if (byte == '\n') {
                buffer[count] = 0;
                return count;
            }
            buffer[count++] = byte;
            if (count >= maximum)
                return count;
            continue;
        }
        if (socket->state() != QAbstractSocket::ConnectedState && socket->bytesAvailable() == 0)
            return count;
        const qint64 left = deadline.remainingTime();
        if (left == 0)
            return 0;
        if (!socket->waitForReadyRead(int(qMin<qint64>(left, ByteWaitMs))))
            return deadline.hasExpired() ? 0 : count;
    }
}

int ServerThread::writeLine(const char *data, int length)
{
    QTcpSocket *socket = connection();
    if (!socket)
        return -1;
    if (length >= 1 && data[length - 1] == '\n')
        return int(socket->write(data, length));
    QByteArray line(data, length);
    line.append('\n');
    const qint64 written = socket->write(line);
    return int(qMin<qint64>(written, length));
}

int ServerThread::sendReply(const QString &reply)
{
    QTcpSocket *socket = connection();
    if (!socket)
        return -1;
    const QByteArray bytes = reply.toLatin1();
    const int result = writeLine(bytes.constData(), int(bytes.size()));
    socket->waitForBytesWritten(ReplyWaitMs);
    return result;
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
