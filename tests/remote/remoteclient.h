#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QThread>

#include <sys/socket.h>

namespace kelvane::test {

// A remote-command client on 127.0.0.1, with QTcpSocket's blocking calls (so it runs
// on any thread): how a request went and what came back.
struct Exchange
{
    bool connected = false;
    QByteArray reply;  // every byte the server sent until it closed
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
    if (!result.connected)
        return result;

    if (options.byteDelayMs > 0) {
        for (char byte : request) {
            if (socket.state() != QAbstractSocket::ConnectedState)
                break;
            socket.write(&byte, 1);
            socket.waitForBytesWritten(1000);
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

} // namespace kelvane::test
