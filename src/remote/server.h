#pragma once

#include "kelvaneapplication.h"
#include "requestline.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class RemoteConnection;
class RemoteListener;
namespace kelvane {
class ModalDialogRefusal;
}

// Where the command server listens: 127.0.0.1, port 1100, unless the settings file says
// otherwise. There is no login: whoever reaches the port drives the program, so it is
// opened to the network only on purpose, with "remote/loopbackOnly" = false (every IPv4
// address); "remote/port" moves it to another port.
struct ServerAddress
{
    QHostAddress host = QHostAddress(QHostAddress::LocalHost);
    quint16 port = 1100;

    static ServerAddress fromSettingsFile(const QString &iniFile);
};

// The listening half of the command server. Its name is that of the thread class it
// once was: nothing here runs on a thread of its own, and nothing here waits. Each
// connection reads its request line as the bytes arrive (RemoteConnection). A complete
// line is cut into commands and takes its turns in the program's one queue of outside
// work (KelvaneApplication), one line a turn of the event loop, so that the window goes
// on with its own work between the lines of a flood. Each command is executed by one
// messageSignal and answered through sendReply before the emission returns; the replies
// leave as the client takes them.
//
// A line sent is a line done: once complete, it is served whole, whatever its client does
// after sending it (a close is the normal end of a request), and the replies to a client
// that has gone are dropped. Only a line whose client reset the connection before the
// line's first command ran is dropped, whole.
//
// Lines also have turns while another command waits (WaitScope): a command, remote or
// by hand, that runs a modal dialog (a message box, a file dialog), shows the label
// setup or its label-type tree, or prints. Nothing served then may change what that
// command still uses, so there a line runs only as far as its commands read (VERSION,
// LIST, GET, what finds nothing) or act on the dialog that stands at present (its
// buttons, fields and keys); at the first command that could change the label, the
// pages or the settings, that command and the rest of its line wait, in their place in
// the queue, until no command waits any more, and are served then. Whether a command
// waits is asked before each one, so that a wait that an earlier command of the same
// line opened holds the rest of that line too. Such a command fails at once instead (answered with the command and
// " failed", nothing changed), and its line goes on, where waiting could keep the dialog
// open for good: when a later command of its line is for the open dialog (as in
// "BUTTON=add;BUTTON=", whose BUTTON= closes it), or when MaxWaitingLines lines wait
// already.
//
// Each serve pushes its connection on a stack and pops it when it ends, and replies go
// to the top: so every command is answered on its own connection, the outer one
// included once the dialog has closed. How deep dialogs opened by commands served
// inside them nest is bounded: a request served while MaxNestedRequests others wait
// inside them has every command served as usual, but no modal dialog opens for it, and
// a command that tried to open one is answered with the command and " failed" at once.
//
// At most MaxConnections connections are open at once; further clients wait in the
// listen queue, which holds as many, until one closes.
class ServerThread : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxConnections = 64;
    static constexpr int MaxNestedRequests = 8;
    static constexpr int MaxWaitingLines = MaxConnections / 2;

    // Where a command acts; without a check, every command counts as one that changes
    // the label.
    using ReachCheck = std::function<CommandReach(const QString &command)>;

    explicit ServerThread(QObject *parent);
    ~ServerThread() override;

    // Starts listening; false when the address cannot be taken (nothing is reported).
    bool run(const ServerAddress &address);
    void setReachCheck(ReachCheck check) { m_reach = std::move(check); }
    quint16 serverPort() const;
    QHostAddress serverAddress() const;

    // The reply as Latin-1 ('?' for other characters), as one line on the connection
    // being served. The reply's byte count; -1 when no connection is being served or it
    // has closed.
    int sendReply(const QString &reply);

signals:
    void messageSignal(const QString &command);

private:
    friend class RemoteListener;
    class PendingLine;

    void accept(qintptr descriptor);
    void open(qintptr descriptor);
    void lineReady(RemoteConnection *connection, const QByteArray &line);
    // Serves what is left of a line, in a turn given while a command waits or not.
    KelvaneApplication::Turn serve(PendingLine *line, bool waitsNow);
    void execute(const QString &command, bool atBound);
    // Whether a command met inside another may wait, with the rest of its line.
    bool mayWait(const QStringList &rest) const;
    CommandReach reach(const QString &command) const;
    void closed(RemoteConnection *connection);
    void drop(PendingLine *line);

    struct Serving
    {
        QPointer<RemoteConnection> connection;
        QString command;
        // Set while a command runs at the nesting bound.
        const kelvane::ModalDialogRefusal *refusal = nullptr;
    };

    RemoteListener *m_listener = nullptr;
    int m_open = 0;
    // Accepted while MaxConnections were open; opened as others close.
    QList<qintptr> m_pendingDescriptors;
    // The lines not done yet, in the order they came.
    QList<PendingLine *> m_lines;
    ReachCheck m_reach;
    // The requests being served, innermost last.
    QList<Serving> m_serving;
};

// The command server that the main window keeps: it listens from its construction on
// and relays each command to messageSignal; the receiver answers with sendReply.
class Server : public QObject
{
    Q_OBJECT

public:
    explicit Server(const ServerAddress &address = ServerAddress());
    ~Server() override;

    int sendReply(const QString &reply);
    void setReachCheck(ServerThread::ReachCheck check);
    bool isListening() const { return m_listening; }
    quint16 port() const;
    QHostAddress address() const;

signals:
    void messageSignal(const QString &command);

private:
    ServerThread *m_thread = nullptr;
    bool m_listening = false;
};
