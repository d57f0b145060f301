// The command server on 127.0.0.1 with a stand-in interpreter that answers "[command]":
// how request lines are read and cut, how replies leave, requests nested inside a
// running dialog, and clients that are slow, silent or send too much.

#include "remoteclient.h"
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
Exchange serve(quint16 port, const QByteArray &request, RequestOptions options = {})
{
    QFuture<Exchange> future = QtConcurrent::run([=] { return exchange(port, request, options); });
    while (!future.isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return future.result();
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

    // A client that shuts its side down after the request has it run at once; Qt's
    // socket closes on the peer's end of stream, so no reply can follow.
    void peerShutdownServesAtOnce()
    {
        Server server(loopback());
        Responder responder(server);
        RequestOptions options;
        options.shutdownWrite = true;
        const Exchange e = serve(server.port(), "VERSION;VERSION", options);
        QVERIFY(e.closedByServer);
        QCOMPARE(responder.received, QStringList({"VERSION", "VERSION"}));
        QVERIFY2(e.elapsedMs < ServerThread::ByteWaitMs, qPrintable(QString::number(e.elapsedMs)));
    }

    void settingsChooseTheAddress()
    {
        const QString ini = freshDir("settings") + "/Tessel.ini";
        ServerAddress address = ServerAddress::fromSettingsFile(ini);
        QCOMPARE(address.host, QHostAddress(QHostAddress::AnyIPv4));
        QCOMPARE(address.port, quint16(1100));
        {
            IniSettings settings(ini);
            settings.setValue("remote/loopbackOnly", true);
            settings.setValue("remote/port", 11100);
        }
        address = ServerAddress::fromSettingsFile(ini);
        QCOMPARE(address.host, QHostAddress(QHostAddress::LocalHost));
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

    // Nesting stops at its bound: a connection beyond it is closed unanswered.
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
                innermost << exchange(port, "VERSION\n");
        };
        responder.whileNested = deeper;
        const Exchange outer = serve(port, "NEST\n");
        QCOMPARE(outer.reply, QByteArray("NEST done\n"));
        QCOMPARE(depth, ServerThread::MaxNestedRequests);
        // The one that would have gone past the bound got no reply.
        QCOMPARE(innermost.first().reply, QByteArray());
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
        QVERIFY2(e.elapsedMs < ServerThread::LineDeadlineMs + 4000, qPrintable(QString::number(e.elapsedMs)));
        QCOMPARE(serve(server.port(), "VERSION\n").reply, QByteArray("[VERSION]\n"));
    }
};

QTEST_MAIN(TstServer)
#include "tst_server.moc"
