#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace kelvane::test {

// A remote-command client on 127.0.0.1, with QTcpSocket's blocking calls (so it runs
// on any thread): how a request went and what came back.
struct Exchange
{
    bool connected = false;
    qint64 connectMs = 0; // until the connection stood
    qsizetype sent = 0;   // request bytes written
    QByteArray reply;     // every byte the server sent until it closed
    bool closedByServer = false;
    qint64 elapsedMs = 0;
};

struct RequestOptions
{
    bool shutdownWrite = false; // close our side after the request
    int byteDelayMs = 0;        // send the request a byte at a time
    int timeoutMs = 15000;      // give up waiting for the server after this
};

inline Exchange exchange(quint16 port, const QByteArray &request, RequestOptions options = {})
{
    Exchange result;
    QElapsedTimer clock;
    clock.start();
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    result.connected = socket.waitForConnected(options.timeoutMs);
    result.connectMs = clock.elapsed();
    if (!result.connected)
        return result;

    if (options.byteDelayMs > 0) {
        for (char byte : request) {
            if (socket.state() != QAbstractSocket::ConnectedState)
                break;
            socket.write(&byte, 1);
            if (socket.waitForBytesWritten(1000))
                ++result.sent;
            QThread::msleep(options.byteDelayMs);
            if (clock.elapsed() > options.timeoutMs)
                break;
        }
    } else {
        // In pieces, so that a server that stops reading cannot leave us blocked.
        for (qsizetype at = 0; at < request.size() && socket.state() == QAbstractSocket::ConnectedState;
             at += 64 * 1024) {
            socket.write(request.mid(at, 64 * 1024));
            if (!socket.waitForBytesWritten(2000) && socket.bytesToWrite() > 0)
                break;
            result.sent = at + std::min<qsizetype>(64 * 1024, request.size() - at);
        }
    }
    if (options.shutdownWrite && socket.state() == QAbstractSocket::ConnectedState) {
        socket.flush();
        ::shutdown(int(socket.socketDescriptor()), SHUT_WR);
    }
    while (clock.elapsed() < options.timeoutMs) {
        if (socket.state() != QAbstractSocket::ConnectedState) {
            result.reply += socket.readAll();
            result.closedByServer = true;
            break;
        }
        socket.waitForReadyRead(100);
        result.reply += socket.readAll();
    }
    result.elapsedMs = clock.elapsed();
    return result;
}

// A client on a plain socket, for clients that misbehave: one that connects and sends
// nothing, or sends a request and never reads. Closes its socket when it goes.
class RawClient
{
public:
    explicit RawClient(quint16 port)
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
            ::close(m_socket);
            m_socket = -1;
        }
    }
    ~RawClient()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    RawClient(const RawClient &) = delete;
    RawClient &operator=(const RawClient &) = delete;

    bool connected() const { return m_socket >= 0; }
    bool send(const QByteArray &bytes) const
    {
        return ::send(m_socket, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
    }
    void shutdownWrite() const { ::shutdown(m_socket, SHUT_WR); }
    // Closes the connection as a client that gives up does.
    void close()
    {
        ::close(m_socket);
        m_socket = -1;
    }
    // Resets the connection instead of closing it, dropping whatever is unread.
    void reset()
    {
        const linger abort{1, 0};
        ::setsockopt(m_socket, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        ::close(m_socket);
        m_socket = -1;
    }
    // Reads until the server closes, waiting at most timeoutMs for each read: every
    // byte that came, and whether the server closed (end of stream or reset).
    std::pair<QByteArray, bool> readToEnd(int timeoutMs) const
    {
        return read(timeoutMs, {});
    }
    // Reads until what came ends with `end` (or as readToEnd).
    QByteArray readUntil(const QByteArray &end, int timeoutMs) const { return read(timeoutMs, end).first; }

private:
    std::pair<QByteArray, bool> read(int timeoutMs, const QByteArray &end) const
    {
        timeval wait{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
        ::setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        QByteArray received;
        char chunk[65536];
        while (end.isEmpty() || !received.endsWith(end)) {
            const ssize_t n = ::recv(m_socket, chunk, sizeof chunk, 0);
            if (n <= 0)
                return {received, n == 0 || errno == ECONNRESET};
            received.append(chunk, n);
        }
        return {received, false};
    }

    int m_socket = -1;
};

} // namespace kelvane::test
