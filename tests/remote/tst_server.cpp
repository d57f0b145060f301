// The command server on 127.0.0.1 with a stand-in interpreter that answers "[command]":
// how request lines are read and cut, how replies leave, requests nested inside a
// running dialog, and clients that are slow, silent, half-closed, never read or send
// too much, none of which may hold the others up.

#include "remoteclient.h"
#include "remoteconnection.h"
#include "requestline.h"
#include "server.h"
#include "settingskeys.h"
#include "testsupport.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QTest>
#include <QtConcurrent>

using namespace kelvane::test;

namespace {

// Answers every command with "[command]", a few with something else.
class Responder : public QObject
{
public:
    explicit Responder(Server &server)
        : m_server(server)
    {
        connect(&server, &Server::messageSignal, this, &Responder::answer);
    }

    // Run inside "NEST" while its nested loop runs.
    std::function<void()> whileNested;
    QStringList received;

private:
    void answer(const QString &command)
    {
        received << command;
        if (command == "EURO")
            m_server.sendReply(QString::fromUtf8("a\u20acb"));
        else if (command == "NL")
            m_server.sendReply("x\n");
        else if (command == "EMPTY")
            m_server.sendReply(QString());
        else if (command == "NEST")
            nest();
        else if (command == "BIG")
            m_server.sendReply(QString(64 * 1024, 'b'));
        else
            m_server.sendReply('[' + command + ']');
    }

    // Like a command whose button opens a modal dialog: an event loop runs until the
    // nested work is done, and only then is the command answered.
    void nest()
    {
        QEventLoop loop;
        QFutureWatcher<void> watcher;
        connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(QtConcurrent::run(whileNested));
        loop.exec();
        m_server.sendReply("NEST done");
    }

    Server &m_server;
};

ServerAddress loopback()
{
    ServerAddress address;
    address.host = QHostAddress(QHostAddress::LocalHost);
    address.port = 0;
    return address;
}

// Runs a client on a worker while this thread serves.
template<typename Client>
auto whileServing(Client client)
{
    auto future = QtConcurrent::run(client);
    while (!future.isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return future.result();
}

Exchange serve(quint16 port, const QByteArray &request, RequestOptions options = {})
{
    return whileServing([=] { return exchange(port, request, options); });
}

} // namespace

class TstServer : public QObject
{
    Q_OBJECT

private slots:
    // Nested requests each hold a client thread while they wait.
    void initTestCase() { QThreadPool::globalInstance()->setMaxThreadCount(4 * ServerThread::MaxNestedRequests); }

    void cuttingRequestLines_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QStringList>("commands");
        QTest::newRow("two") << QByteArray("VERSION;VERSION") << QStringList{"VERSION", "VERSION"};
        QTest::newRow("escaped semicolon") << QByteArray("SET EDIT nameEdit a\\;b")
                                           << QStringList{"SET EDIT nameEdit a;b"};
        QTest::newRow("spaces and CR") << QByteArray("  VERSION \r") << QStringList{"VERSION"};
        QTest::newRow("final separator") << QByteArray("A;") << QStringList{"A"};
        QTest::newRow("leading separator") << QByteArray(";A") << QStringList{"", "A"};
        QTest::newRow("empty between") << QByteArray("A;;B") << QStringList{"A", "", "B"};
        QTest::newRow("blank") << QByteArray(" \t ") << QStringList{};
        QTest::newRow("zero byte ends a command") << QByteArray("A\0B;C", 5) << QStringList{"A", "C"};
        QTest::newRow("pieces trimmed") << QByteArray("A ; B") << QStringList{"A", "B"};
        QTest::newRow("Latin-1") << QByteArray("SET EDIT e \xe9") << QStringList{QString::fromUtf8("SET EDIT e é")};
    }

    void cuttingRequestLines()
    {
        QFETCH(QByteArray, line);
        QFETCH(QStringList, commands);
        QCOMPARE(splitRequestLine(line), commands);
    }

    void requestsAndReplies_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<bool>("shutdownWrite");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("one line per command") << QByteArray("VERSION;VERSION\n") << false
                                              << QByteArray("[VERSION]\n[VERSION]\n");
        QTest::newRow("empty command answered") << QByteArray("VERSION;;VERSION\n") << false
                                                << QByteArray("[VERSION]\n[]\n[VERSION]\n");
        QTest::newRow("CR LF") << QByteArray(" VERSION \r\nVERSION\n") << false << QByteArray("[VERSION]\n");
        QTest::newRow("white space only") << QByteArray("   \n") << false << QByteArray();
        QTest::newRow("outside Latin-1") << QByteArray("EURO\n") << false << QByteArray("a?b\n");
        QTest::newRow("reply ending in newline") << QByteArray("NL\n") << false << QByteArray("x\n");
        QTest::newRow("empty reply") << QByteArray("EMPTY\n") << false << QByteArray("\n");
        QTest::newRow("no newline, peer waits") << QByteArray("VERSION") << false << QByteArray("[VERSION]\n");
        QTest::newRow("half-closed after the line") << QByteArray("VERSION\n") << true << QByteArray("[VERSION]\n");
        QTest::newRow("half-closed, nothing sent") << QByteArray() << true << QByteArray();
        QTest::newRow("nothing") << QByteArray() << false << QByteArray();
        // 750 commands of two bytes: only the first 1024 bytes, 512 commands, are read.
        QTest::newRow("1500 bytes") << QByteArray("X;").repeated(750) << false
                                    << QByteArray("[X]\n").repeated(512);
    }

    void requestsAndReplies()
    {
        QFETCH(QByteArray, request);
        QFETCH(bool, shutdownWrite);
        QFETCH(QByteArray, reply);
        Server server(loopback());
        QVERIFY(server.isListening());
        Responder responder(server);
        RequestOptions options;
        options.shutdownWrite = shutdownWrite;
        const Exchange e = serve(server.port(), request, options);
        QVERIFY(e.connected);
        QVERIFY(e.closedByServer);
        QCOMPARE(e.reply, reply);
    }

    // A client that shuts its side down after the request has it served at once, not
    // after the wait for more bytes, and gets every reply.
    void halfClosedServedAtOnce()
    {
        Server server(loopback());
        Responder responder(server);
        RequestOptions options;
        options.shutdownWrite = true;
        const Exchange e = serve(server.port(), "VERSION;VERSION", options);
        QCOMPARE(e.reply, QByteArray("[VERSION]\n[VERSION]\n"));
        QVERIFY2(e.elapsedMs < RemoteConnection::ByteWaitMs, qPrintable(QString::number(e.elapsedMs)));
    }

    // Nobody on the network reaches the program unless the settings open it.
    void settingsChooseTheAddress()
    {
        const QString ini = freshDir("settings") + "/Tessel.ini";
        ServerAddress address = ServerAddress::fromSettingsFile(ini);
        QCOMPARE(address.host, QHostAddress(QHostAddress::LocalHost));
        QCOMPARE(address.port, quint16(1100));
        address.port = 0;
        Server fromDefaults(address);
        QVERIFY(fromDefaults.isListening());
        QCOMPARE(fromDefaults.address(), QHostAddress(QHostAddress::LocalHost));
        {
            IniSettings settings(ini);
            settings.setValue("remote/loopbackOnly", false);
            settings.setValue("remote/port", 11100);
        }
        address = ServerAddress::fromSettingsFile(ini);
        QCOMPARE(address.host, QHostAddress(QHostAddress::AnyIPv4));
        QCOMPARE(address.port, quint16(11100));
        IniSettings(ini).setValue("remote/port", 70000);
        QCOMPARE(ServerAddress::fromSettingsFile(ini).port, quint16(1100));
    }

    void portTakenRunsWithoutCommands()
    {
        Server first(loopback());
        QVERIFY(first.isListening());
        ServerAddress same = loopback();
        same.port = first.port();
        Server second(same);
        QVERIFY(!second.isListening());
        QCOMPARE(second.sendReply("x"), -1);
    }

    // A request served while another command's dialog runs answers on its own
    // connection, and the outer command's replies still reach its client afterwards.
    void nestedRequestsKeepTheirConnections()
    {
        Server server(loopback());
        Responder responder(server);
        const quint16 port = server.port();
        Exchange inner;
        responder.whileNested = [&] { inner = exchange(port, "INNER;AGAIN\n"); };
        const Exchange outer = serve(port, "NEST;AFTER\n");
        QCOMPARE(outer.reply, QByteArray("NEST done\n[AFTER]\n"));
        QVERIFY(outer.closedByServer);
        QCOMPARE(inner.reply, QByteArray("[INNER]\n[AGAIN]\n"));
        QCOMPARE(responder.received, QStringList({"NEST", "INNER", "AGAIN", "AFTER"}));
        QCOMPARE(server.sendReply("late"), -1);
    }

    // Nesting stops at its bound: a request beyond it runs nothing and has each command
    // answered at once with a failure (none for one that asks for no reply).
    void nestingIsBounded()
    {
        Server server(loopback());
        Responder responder(server);
        const quint16 port = server.port();
        int depth = 0;
        QList<Exchange> innermost;
        std::function<void()> deeper = [&] {
            ++depth;
            if (depth < ServerThread::MaxNestedRequests)
                innermost << exchange(port, "NEST\n");
            else
                innermost << exchange(port, "VERSION;!VERSION;GET TYPE\n");
        };
        responder.whileNested = deeper;
        const Exchange outer = serve(port, "NEST\n");
        QCOMPARE(outer.reply, QByteArray("NEST done\n"));
        QCOMPARE(depth, ServerThread::MaxNestedRequests);
        // The one that would have gone past the bound was refused, not kept waiting.
        QCOMPARE(innermost.first().reply, QByteArray("VERSION failed\nGET TYPE failed\n"));
        QVERIFY(innermost.first().closedByServer);
        QVERIFY(!responder.received.contains("VERSION"));
        // And the server goes on serving.
        QCOMPARE(serve(port, "VERSION\n").reply, QByteArray("[VERSION]\n"));
    }

    // A client that trickles a byte every 400 ms keeps within the per-byte wait but
    // not within the line's deadline: it is dropped without a command being run.
    void tricklingClientDropped()
    {
        Server server(loopback());
        Responder responder(server);
        RequestOptions options;
        options.byteDelayMs = 400;
        options.timeoutMs = 20000;
        const Exchange e = serve(server.port(), QByteArray(40, 'A') + '\n', options);
        QVERIFY(e.closedByServer);
        QCOMPARE(e.reply, QByteArray());
        QVERIFY(responder.received.isEmpty());
        QVERIFY2(e.elapsedMs < RemoteConnection::LineDeadlineMs + 4000, qPrintable(QString::number(e.elapsedMs)));
        QCOMPARE(serve(server.port(), "VERSION\n").reply, QByteArray("[VERSION]\n"));
    }

    // Connections that send nothing hold nobody up, even more of them than are served at
    // once: the others wait in the listen queue until the silent ones are let go.
    void silentClientsHoldNobody()
    {
        Server server(loopback());
        Responder responder(server);
        // Connected while the server accepts, as they would be.
        std::vector<std::unique_ptr<RawClient>> silent;
        const bool connected = whileServing([&silent, port = server.port()] {
            for (int i = 0; i < ServerThread::MaxConnections + 10; ++i)
                silent.push_back(std::make_unique<RawClient>(port));
            return std::all_of(silent.begin(), silent.end(), [](const auto &c) { return c->connected(); });
        });
        QVERIFY(connected);
        const Exchange e = serve(server.port(), "VERSION\n");
        QCOMPARE(e.reply, QByteArray("[VERSION]\n"));
        QVERIFY2(e.elapsedMs < 2 * RemoteConnection::ByteWaitMs + 1000, qPrintable(QString::number(e.elapsedMs)));
        // And every silent one is let go with nothing run.
        const int letGo = whileServing([&silent] {
            int n = 0;
            for (const auto &client : silent)
                n += client->readToEnd(5000) == std::pair(QByteArray(), true);
            return n;
        });
        QCOMPARE(letGo, int(silent.size()));
        QCOMPARE(responder.received, QStringList{"VERSION"});
    }

    // A client that sends a request and never reads its replies holds nobody up: its
    // replies queue until they pass their limit, and then it is closed.
    void clientThatNeverReads()
    {
        Server server(loopback());
        Responder responder(server);
        constexpr int Replies = 200; // 12.5 MB of replies
        RawClient deaf(server.port());
        QVERIFY(deaf.send(QByteArray("BIG;").repeated(Replies) + '\n'));
        const Exchange e = serve(server.port(), "VERSION\n");
        QCOMPARE(e.reply, QByteArray("[VERSION]\n"));
        QVERIFY2(e.elapsedMs < 2000, qPrintable(QString::number(e.elapsedMs)));
        // Every command ran; the client was closed short of its replies.
        QTRY_COMPARE(responder.received.count("BIG"), Replies);
        const auto [received, closed] = whileServing([&deaf] { return deaf.readToEnd(5000); });
        QVERIFY(closed);
        QVERIFY2(received.size() < Replies * (64 * 1024 + 1), qPrintable(QString::number(received.size())));
    }
};

QTEST_MAIN(TstServer)
#include "tst_server.moc"
