#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>

class RemoteConnection;
class RemoteListener;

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
// connection reads its request line as the bytes arrive (RemoteConnection); a complete
// line is cut into commands, each executed by one messageSignal and answered through
// sendReply before the emission returns; the replies leave as the client takes them.
//
// A command may run a modal dialog; connections that complete their lines meanwhile
// are served inside the dialog's event loop. Each serve pushes its connection on a
// stack and pops it when it ends, and replies go to the top: so every command is
// answered on its own connection, the outer one included once the dialog has closed.
// Nesting is bounded: a request that comes in at the bound has each of its commands
// answered at once with the command and " failed", and runs nothing.
//
// At most MaxConnections connections are open at once; further clients wait in the
// listen queue until one closes.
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
    void serve(RemoteConnection *connection, const QByteArray &line);
    void closed(RemoteConnection *connection);

    RemoteListener *m_listener = nullptr;
    int m_open = 0;
    // Accepted while MaxConnections were open; opened as others close.
    QList<qintptr> m_waiting;
    // The connections being served, innermost last.
    QList<RemoteConnection *> m_serving;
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
