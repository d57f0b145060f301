#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>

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
// connection reads its request line as the bytes arrive (RemoteConnection); complete
// lines wait for their turn in the order they completed, and one line is served per
// turn of the event loop, so that the window goes on with its own work between the
// lines of a flood. A line is cut into commands, each executed by one messageSignal and
// answered through sendReply before the emission returns; the replies leave as the
// client takes them. Once its client is gone (it reset or closed, or it was closed for
// taking no replies), the rest of a line is dropped.
//
// A command may run a modal dialog; lines that have their turn meanwhile are served
// inside the dialog's event loop. Each serve pushes its connection on a stack and pops
// it when it ends, and replies go to the top: so every command is answered on its own
// connection, the outer one included once the dialog has closed. How deep such loops
// nest is bounded: a request served while MaxNestedRequests others wait inside them
// has every command served as usual, but no modal dialog opens for it, and a command
// that tried to open one is answered with the command and " failed" at once.
//
// At most MaxConnections connections are open at once; further clients wait in the
// listen queue, which holds as many, until one closes.
class ServerThread : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxConnections = 64;
    static constexpr int MaxNestedRequests = 8;

    explicit ServerThread(QObject *parent);
    ~ServerThread() override;

    // Starts listening; false when the address cannot be taken (nothing is reported).
    bool run(const ServerAddress &address);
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
    void accept(qintptr descriptor);
    void open(qintptr descriptor);
    void lineReady(RemoteConnection *connection, const QByteArray &line);
    void postTurn();
    void serveNext();
    void serve(RemoteConnection *connection, const QByteArray &line);
    void closed(RemoteConnection *connection);
    bool isServing(const RemoteConnection *connection) const;

    struct Request
    {
        RemoteConnection *connection;
        QByteArray line;
    };
    struct Serving
    {
        RemoteConnection *connection;
        QString command;
        // Set while a command runs at the nesting bound.
        const kelvane::ModalDialogRefusal *refusal = nullptr;
    };

    RemoteListener *m_listener = nullptr;
    int m_open = 0;
    // Accepted while MaxConnections were open; opened as others close.
    QList<qintptr> m_waiting;
    // Complete lines waiting for their turn, oldest first.
    QList<Request> m_ready;
    bool m_turnPosted = false;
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
    bool isListening() const { return m_listening; }
    quint16 port() const;
    QHostAddress address() const;

signals:
    void messageSignal(const QString &command);

private:
    ServerThread *m_thread = nullptr;
    bool m_listening = false;
};
