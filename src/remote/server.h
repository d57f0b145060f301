#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>

class QTcpServer;
class QTcpSocket;

// Where the command server listens: any IPv4 address on port 1100 unless the settings
// file says otherwise. "remote/loopbackOnly" = true keeps it to 127.0.0.1 (nobody else
// on the network can drive the program); "remote/port" moves it to another port.
struct ServerAddress
{
    QHostAddress host = QHostAddress(QHostAddress::AnyIPv4);
    quint16 port = 1100;

    static ServerAddress fromSettingsFile(const QString &iniFile);
};

// The listening half of the command server. Its name is that of the thread class it
// once was: nothing here runs on a thread of its own. Every request is read, cut into
// commands, executed (one messageSignal each, answered through sendReply before the
// emission returns) and closed inside newConnectionSlot, in the GUI thread.
//
// A command may run a modal dialog; connections that arrive meanwhile are served inside
// the dialog's event loop. Each serve pushes its connection on a stack and pops it when
// it ends, and replies go to the top: so every command is answered on its own
// connection, the outer one included once the dialog has closed.
//
// A client cannot hold the program for long: a request ends at '\n', after 1024 bytes,
// when no byte came for 1000 ms, or when the peer closes; and one that is not complete
// after 5000 ms is dropped without running anything. Connections waiting to be served
// and requests nested inside dialogs are bounded; a connection beyond the bound is
// closed at once.
class ServerThread : public QObject
{
    Q_OBJECT

public:
    static constexpr int ReadBufferSize = 1024;
    static constexpr int ByteWaitMs = 1000;
    static constexpr int LineDeadlineMs = 5000;
    static constexpr int ReplyWaitMs = 30000;
    static constexpr int MaxPendingConnections = 16;
    static constexpr int MaxNestedRequests = 8;

    explicit ServerThread(QObject *parent);
    ~ServerThread() override;

    // Starts listening; false when the address cannot be taken (nothing is reported).
    bool run(const ServerAddress &address);
    quint16 serverPort() const;

    // One request line of the connection being served into buffer, without its '\n'
    // (which becomes a 0 byte when there is room): the number of bytes read; 0 when
    // nothing came, or when the line missed its deadline; negative on a read error or
    // when no connection is being served.
    int readLine(char *buffer, int maximum);
    // One reply line: the bytes and a '\n' after them unless they end in one. Returns
    // the write's result, the added '\n' not counted; -1 without a connection.
    int writeLine(const char *data, int length);
    // The reply as Latin-1 ('?' for other characters) on the connection being served,
    // waiting up to 30000 ms for it to leave. -1 without a connection.
    int sendReply(const QString &reply);

signals:
    void messageSignal(const QString &command);

public slots:
    void newConnectionSlot();

private:
    QTcpSocket *connection() const { return m_connections.isEmpty() ? nullptr : m_connections.last(); }

    QTcpServer *m_server = nullptr;
    // The connections being served, innermost last.
    QList<QTcpSocket *> m_connections;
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

signals:
    void messageSignal(const QString &command);

private:
    ServerThread *m_thread = nullptr;
    bool m_listening = false;
};
