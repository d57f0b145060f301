#include "remoteconnection.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Bytes taken from the socket in one turn of the event loop, so that a client sending
// without pause cannot keep the loop to itself.
constexpr qsizetype ReadChunk = 4096;
constexpr int ReadChunksPerTurn = 16;

bool wouldBlock()
{
    return errno == EAGAIN || errno == EWOULDBLOCK;
}

QTimer *singleShotTimer(QObject *parent)
{
    auto *timer = new QTimer(parent);
    timer->setSingleShot(true);
    return timer;
}

} // namespace

RemoteConnection::RemoteConnection(qintptr descriptor, QObject *parent)
    : QObject(parent), m_descriptor(int(descriptor))
{
    ::fcntl(m_descriptor, F_SETFL, ::fcntl(m_descriptor, F_GETFL) | O_NONBLOCK);

    m_readNotifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &RemoteConnection::readSlot);
    m_writeNotifier = new QSocketNotifier(descriptor, QSocketNotifier::Write, this);
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &RemoteConnection::writeSlot);

    m_waitTimer = singleShotTimer(this);
    connect(m_waitTimer, &QTimer::timeout, this, &RemoteConnection::timeoutSlot);
    m_lineTimer = singleShotTimer(this);
    connect(m_lineTimer, &QTimer::timeout, this, &RemoteConnection::close);
    m_stallTimer = singleShotTimer(this);
    connect(m_stallTimer, &QTimer::timeout, this, &RemoteConnection::close);

    m_waitTimer->start(ByteWaitMs);
    m_lineTimer->start(LineDeadlineMs);
}

RemoteConnection::~RemoteConnection()
{
    if (m_descriptor >= 0) {
        m_readNotifier->setEnabled(false);
        m_writeNotifier->setEnabled(false);
        ::close(m_descriptor);
    }
}

bool RemoteConnection::send(const QByteArray &line)
{
    if (m_stage == Stage::Closed)
        return false;
    m_unsent += line;
    if (!line.endsWith('\n'))
        m_unsent += '\n';
    writeSlot();
    if (m_stage == Stage::Closed)
        return false;
    if (m_unsent.size() > UnsentLimit) {
        close();
        return false;
    }
    return true;
}

bool RemoteConnection::wasReset()
{
    if (m_stage == Stage::Closed)
        return true;
    // Asking for no event still reports a reset or failed connection; a client that
    // only shut its sending side down is not among them.
    pollfd state{m_descriptor, 0, 0};
    if (::poll(&state, 1, 0) > 0 && (state.revents & (POLLERR | POLLHUP | POLLNVAL))) {
        close();
        return true;
    }
    return false;
}

void RemoteConnection::finish()
{
    if (m_stage != Stage::Serving)
        return;
    m_stage = Stage::Sending;
    writeSlot();
}

void RemoteConnection::setWaiting(bool waiting)
{
    if (m_stage == Stage::Serving)
        m_readNotifier->setEnabled(waiting && !m_peerShut);
}

void RemoteConnection::watchWhileWaiting()
{
    char chunk[ReadChunk];
    for (int turn = 0; turn < ReadChunksPerTurn; ++turn) {
        const ssize_t n = ::recv(m_descriptor, chunk, sizeof chunk, 0);
        if (n > 0)
            continue;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && wouldBlock())
            return;
        if (n == 0) {
            // The client has ended its request, whenever it does: it may still read the
            // replies.
            m_peerShut = true;
            m_readNotifier->setEnabled(false);
            return;
        }
        // Reset, or failed: the client has gone.
        close();
        return;
    }
}

void RemoteConnection::readSlot()
{
    if (m_stage == Stage::Serving) {
        watchWhileWaiting();
        return;
    }
    char chunk[ReadChunk];
    for (int turn = 0; turn < ReadChunksPerTurn; ++turn) {
        const ssize_t n = ::recv(m_descriptor, chunk, sizeof chunk, 0);
        if (n > 0) {
            // Past the line (lingering) the bytes are dropped.
            if (m_stage != Stage::Reading)
                continue;
            m_waitTimer->start(ByteWaitMs);
            if (take(chunk, n)) {
                lineComplete();
                return;
            }
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && wouldBlock())
            return;
        // The client has shut its side down (what it sent is its request), or the
        // connection failed.
        if (n == 0 && m_stage == Stage::Reading) {
            m_peerShut = true;
            lineComplete();
        } else {
            close();
        }
        return;
    }
}

bool RemoteConnection::take(const char *data, qsizetype size)
{
    const char *end = data + size;
    const char *newline = std::find(data, end, '\n');
    const qsizetype room = LineBytes - m_line.size();
    m_line.append(data, std::min<qsizetype>(newline - data, room));
    return newline != end || m_line.size() >= LineBytes;
}

void RemoteConnection::lineComplete()
{
    m_readNotifier->setEnabled(false);
    m_waitTimer->stop();
    m_lineTimer->stop();
    const QByteArray line = std::exchange(m_line, QByteArray());
    if (line.isEmpty()) {
        close();
        return;
    }
    // A client that shut its side down as it sent its line has its end here already.
    char next;
    if (!m_peerShut && ::recv(m_descriptor, &next, 1, MSG_PEEK | MSG_DONTWAIT) == 0)
        m_peerShut = true;
    m_stage = Stage::Serving;
    emit lineSignal(line);
}

void RemoteConnection::timeoutSlot()
{
    // No byte for a while ends the line; an empty one runs nothing. A lingering
    // connection whose client stays has waited long enough.
    if (m_stage == Stage::Reading && !m_line.isEmpty())
        lineComplete();
    else
        close();
}

void RemoteConnection::writeSlot()
{
    if (m_stage == Stage::Closed)
        return;
    qsizetype sent = 0;
    while (sent < m_unsent.size()) {
        const ssize_t n = ::send(m_descriptor, m_unsent.constData() + sent, size_t(m_unsent.size() - sent),
                                 MSG_NOSIGNAL);
        if (n >= 0) {
            sent += n;
        } else if (errno != EINTR) {
            if (!wouldBlock()) {
                close();
                return;
            }
            break;
        }
    }
    if (sent == m_unsent.size())
        m_unsent.clear();
    else
        m_unsent.remove(0, sent);

    const bool waiting = !m_unsent.isEmpty();
    m_writeNotifier->setEnabled(waiting);
    // The stall is counted from the last reply bytes that left.
    if (!waiting)
        m_stallTimer->stop();
    else if (sent > 0 || !m_stallTimer->isActive())
        m_stallTimer->start(StallMs);
    if (!waiting && m_stage == Stage::Sending)
        startLinger();
}

void RemoteConnection::startLinger()
{
    m_stage = Stage::Lingering;
    ::shutdown(m_descriptor, SHUT_WR);
    m_readNotifier->setEnabled(true);
    m_waitTimer->start(LingerMs);
}

void RemoteConnection::close()
{
    if (m_stage == Stage::Closed)
        return;
    m_stage = Stage::Closed;
    m_readNotifier->setEnabled(false);
    m_writeNotifier->setEnabled(false);
    m_waitTimer->stop();
    m_lineTimer->stop();
    m_stallTimer->stop();
    ::close(m_descriptor);
    m_descriptor = -1;
    m_line.clear();
    m_unsent.clear();
    emit closedSignal();
}
