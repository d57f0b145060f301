#pragma once

#include <QByteArray>
#include <QObject>

class QSocketNotifier;
class QTimer;

// One client of the command server on a connected socket of its own, read and written
// without ever waiting: bytes are taken as they arrive and replies leave as the socket
// drains, so no client can hold the GUI thread.
//
// Its life: reading its one request line -> serving (the line's commands run, replies
// are queued and sent) -> sending what is left -> lingering -> closed.
//   - The line ends at '\n' (not kept), after 1024 bytes, when no byte came for 1000 ms,
//     or when the client has shut its sending side down. A line not complete 5000 ms
//     after the connection came in, or a connection that sent nothing, is closed
//     without a command being run. Bytes after the line are never looked at.
//   - Replies go out in order. A client whose unsent replies pass 1 MB, or that takes
//     none of them for 30000 ms, is closed and its further replies dropped (its line
//     still runs to its end).
//   - While its line waits for its turn (behind other lines, or behind a command that
//     waits), the client is watched: one that shuts its sending side down has ended its
//     request, whenever it does, and may still read its replies; one that resets the
//     connection has gone, and the connection is closed (the server then drops the line
//     only if none of it has run yet).
//   - Once answered, the connection shuts its sending side (the client sees the end of
//     the replies) and closes when the client closes, or after 1000 ms: so a client
//     that half-closed gets all its replies, and bytes a client sent past its line do
//     not reset the connection under replies it has not read yet.
class RemoteConnection : public QObject
{
    Q_OBJECT

public:
    static constexpr int LineBytes = 1024;
    static constexpr int ByteWaitMs = 1000;
    static constexpr int LineDeadlineMs = 5000;
    static constexpr qint64 UnsentLimit = 1024 * 1024;
    static constexpr int StallMs = 30000;
    static constexpr int LingerMs = 1000;

    // Takes over a connected socket descriptor (closed by this object).
    RemoteConnection(qintptr descriptor, QObject *parent);
    ~RemoteConnection() override;

    // Whether the client has reset the connection (or it failed), also when that has not
    // been read yet; the connection is closed then.
    bool wasReset();

    // Whether the line waits for its turn (watched for the client leaving), or is served.
    void setWaiting(bool waiting);

    // Queues one reply line, adding a '\n' unless it ends in one. False when the
    // connection is closed, or closes now because it is over its limit.
    bool send(const QByteArray &line);
    // The request has been answered: send what is left, then close.
    void finish();

signals:
    // The request line is complete and not empty (its '\n' taken off).
    void lineSignal(const QByteArray &line);
    // The socket is closed; nothing more happens on this connection.
    void closedSignal();

private:
    enum class Stage { Reading, Serving, Sending, Lingering, Closed };

    void readSlot();
    void writeSlot();
    void timeoutSlot();
    // Adds received bytes to the line; true when the line is complete.
    bool take(const char *data, qsizetype size);
    void lineComplete();
    // What arrives while the line waits: bytes past it are dropped, the client's end of
    // its request is noted, a reset closes the connection.
    void watchWhileWaiting();
    void startLinger();
    void close();

    int m_descriptor = -1;
    Stage m_stage = Stage::Reading;
    QByteArray m_line;
    QByteArray m_unsent;
    bool m_finishing = false;
    // The client has shut its sending side down.
    bool m_peerShut = false;
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    // The wait for the next byte, then the linger.
    QTimer *m_waitTimer = nullptr;
    QTimer *m_lineTimer = nullptr;
    QTimer *m_stallTimer = nullptr;
};
