/*
 * Carries an argument list from one copy of the program to another over a local socket. encode
 * builds the message. On the receiving side HandOverReader adds the arriving bytes to one buffer
 * and runs decode on all of it each time, until the message is complete or invalid, the peer
 * disconnects or the time runs out. Each of these ends goes through finish, where the first one
 * wins.
 */
#include "handover.h"

#include <QDataStream>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTimer>
#include <QtEndian>

namespace {
constexpr int streamVersion = QDataStream::Qt_4_0; // 7
}

QByteArray HandOver::encode(const QStringList &arguments)
{
    QByteArray block;
    QDataStream out(&block, QIODevice::WriteOnly);
    out.setVersion(streamVersion);
    out << qint32(arguments.size());
    for (int i = 0; i < arguments.size(); ++i) {
        QString argument = arguments.at(i);
        // The program path at index 0 goes unchanged. An empty argument stays empty instead of
        // being resolved against the working folder.
        if (i > 0 && !argument.isEmpty())
            argument = QFileInfo(argument).absoluteFilePath();
        const QByteArray bytes = argument.toLocal8Bit();
        // Writing a character pointer stores the length with its closing zero: "ab" becomes 00 00
        // 00 03 61 62 00, and an empty argument has length 1.
        out << bytes.constData();
    }
    return block;
}

HandOver::Status HandOver::decode(const QByteArray &data, QStringList *arguments)
{
    // Read by hand rather than by QDataStream, so that a message cut anywhere is told
    // apart from a bad one and nothing is allocated from an untrusted length.
    const auto *p = reinterpret_cast<const uchar *>(data.constData());
    const qsizetype size = data.size();
    if (size < 4)
        return Status::Incomplete;
    const qint32 count = qFromBigEndian<qint32>(p);
    if (count < 0 || count > MaxArguments)
        return Status::Invalid;
    qsizetype pos = 4;
    // Gathered locally, so the caller's list stays untouched unless the message is complete.
    QStringList result;
    for (qint32 i = 0; i < count; ++i) {
        if (size - pos < 4)
            return Status::Incomplete;
        const quint32 length = qFromBigEndian<quint32>(p + pos);
        pos += 4;
        // Checked before the wait for the bytes, so an excessive length is refused at once. The +
        // 1 is the closing zero.
        if (length > quint32(MaxArgumentBytes) + 1)
            return Status::Invalid;
        if (length == 0) { // a null string
            result.append(QString());
            continue;
        }
        if (size - pos < qsizetype(length))
            return Status::Incomplete;
        if (p[pos + length - 1] != 0)
            return Status::Invalid;
        result.append(QString::fromLocal8Bit(data.constData() + pos, length - 1));
        pos += length;
    }
    if (arguments)
        *arguments = result;
    return Status::Complete;
}

// Nothing is read during construction: the first read comes from the event loop, which gives the
// caller time to connect to finished.
HandOverReader::HandOverReader(QLocalSocket *socket, int timeoutMs, QObject *parent)
    : QObject(parent), m_socket(socket), m_timer(new QTimer(this))
{
    m_socket->setParent(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { finish(false); });
    connect(m_socket, &QLocalSocket::readyRead, this, &HandOverReader::readAvailable);
    connect(m_socket, &QLocalSocket::disconnected, this, [this] {
        // If this read completes the message, finish has already reported success and the call
        // below does nothing.
        readAvailable(); // the last bytes may come with the close
        finish(false);
    });
    // Arriving bytes do not restart the timer, so the limit covers the whole message.
    m_timer->start(timeoutMs);
    // Bytes that arrived before the reader was made.
    QTimer::singleShot(0, this, &HandOverReader::readAvailable);
}

void HandOverReader::readAvailable()
{
    if (m_done)
        return;
    m_buffer += m_socket->readAll();
    QStringList arguments;
    switch (HandOver::decode(m_buffer, &arguments)) {
    case HandOver::Status::Complete:
        finish(true, arguments);
        break;
    case HandOver::Status::Invalid:
        finish(false);
        break;
    case HandOver::Status::Incomplete:
        if (m_socket->state() != QLocalSocket::ConnectedState)
            finish(false);
        break;
    }
}

void HandOverReader::finish(bool ok, const QStringList &arguments)
{
    if (m_done)
        return;
    m_done = true;
    m_timer->stop();
    // Disconnected before the abort, whose own disconnected signal would otherwise lead back in
    // here.
    m_socket->disconnect(this);
    m_socket->abort();
    emit finished(ok, arguments);
    // Deferred because finish runs inside signals of the socket or the timer, both children of
    // this object.
    deleteLater();
}
