#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>

class QLocalSocket;
class QTimer;

// The message a starting copy of the program sends to the copy that already runs: its
// argument count as int32, then each argument as a C string (uint32 length counting the
// closing zero byte, the bytes, the zero byte), in a QDataStream of version 7
// (big-endian). No frame surrounds it.
namespace HandOver {

// The message for these arguments (the program path first), each in the local 8-bit
// encoding. File arguments are made absolute first, so the running copy, whose working
// folder may be another, opens the same file.
QByteArray encode(const QStringList &arguments);

enum class Status { Complete, Incomplete, Invalid };

// Reads one message from the start of data. Complete fills arguments (decoded from the
// local 8-bit encoding); Incomplete asks for more bytes; Invalid is a message no copy of
// the program sends (a negative or huge count, an over-long or unterminated string).
Status decode(const QByteArray &data, QStringList *arguments);

// Bounds of a message the reader accepts.
constexpr int MaxArguments = 64;
constexpr int MaxArgumentBytes = 32 * 1024;

} // namespace HandOver

// Reads one hand-over message from a connected socket without blocking: bytes are
// gathered as they arrive, and the reader gives up when the peer closes early, sends
// what is no message, or has not finished within the time-out. Either way it emits
// finished once, closes the socket and deletes itself and the socket later.
class HandOverReader : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = 10000;

    // Takes ownership of the socket.
    explicit HandOverReader(QLocalSocket *socket, int timeoutMs = DefaultTimeoutMs,
                            QObject *parent = nullptr);

signals:
    // ok: a whole message arrived and arguments holds it.
    void finished(bool ok, const QStringList &arguments);

private:
    void readAvailable();
    void finish(bool ok, const QStringList &arguments = {});

    QLocalSocket *m_socket;
    QTimer *m_timer;
    QByteArray m_buffer;
    bool m_done = false;
};
