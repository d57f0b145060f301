// The command server on 127.0.0.1 with a stand-in interpreter that answers "[command]":
// how request lines are read and cut, how replies leave, requests nested inside a
// running dialog and at the bound of such nesting, changes waiting for a command that
// waits in a dialog or in passes of the event loop, lines taking turns, and clients
// that are slow, silent, half-closed, closed, reset, never read or send too much, none
// of which may hold the others up, and each of whose lines is served whole.

#include "messages.h"
#include "kelvaneapplication.h"
#include "remoteclient.h"
#include "remoteconnection.h"
#include "requestline.h"
#include "server.h"
#include "settingskeys.h"
#include "testsupport.h"
#include "waitscope.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QTest>
#include <QTimer>
#include <QtConcurrent>

#include <atomic>
#include <optional>
#include <tuple>

using namespace kelvane::test;

namespace {

// Answers every command with "[command]", a few with something else. Commands that
// begin with CHANGE change the label; BUTTON= and OPEN act on the open dialog (OPEN like
// a dialog's button that opens another); the rest only read.
class Responder : public QObject
{
public:
    explicit Responder(Server &server)
        : m_server(server)
    {
        connect(&server, &Server::messageSignal, this, &Responder::answer);
        server.setReachCheck([](const QString &message) {
            const QString command = asksNoReply(message) ? message.mid(1) : message;
            if (command.startsWith("CHANGE"))
                return CommandReach::Label;
            if (command == "BUTTON=" || command == "OPEN")
                return CommandReach::OpenDialog;
            return CommandReach::Reads;
        });
    }

    // Run inside "NEST" while its nested loop runs.
    std::function<void()> whileNested;
    // "PASS" runs passes of the event loop until passEnds is set.
    std::atomic<bool> passing = false;
    std::atomic<bool> passEnds = false;
    // The commands in the order they ran, with "/OPEN" and "/PASS" where those returned.
    QStringList received;
    // Open while "SHOW" stands.
    std::optional<WaitScope> shown;
    // The turn of the event loop in which each "TICK" ran.
    QList<int> tickTurns;
    int turns = 0;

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
        else if (command == "OPEN")
            open();
        else if (command == "SHOW")
            show();
        else if (command == "BUTTON=")
            closeDialog();
        else if (command == "TICK")
            tick();
        else if (command == "PASS")
            pass();
        else if (command == "NAP")
            nap();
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

    // Like a button that opens a modal dialog: answered once the dialog has closed.
    void open()
    {
        QDialog dialog;
        execDialog(&dialog);
        received << "/OPEN";
        m_server.sendReply("[OPEN]");
    }

    // Like a print, which waits in a pass of the event loop before it renders.
    void pass()
    {
        const WaitScope wait;
        passing = true;
        while (!passEnds)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        received << "/PASS";
        m_server.sendReply("[PASS]");
    }

    // Like a button that shows the label setup, which waits without a loop of its own
    // until it is closed.
    void show()
    {
        shown.emplace();
        m_server.sendReply("[SHOW]");
    }

    // Like BUTTON= on the innermost dialog's button that closes it, or on the shown
    // window's.
    void closeDialog()
    {
        if (auto *dialog = qobject_cast<QDialog *>(currentModalDialog()))
            dialog->accept();
        else
            shown.reset();
        m_server.sendReply("[BUTTON=]");
    }

    // Answered, then busy for a moment, as a print is: a client that closed has its
    // reset back by then.
    void nap()
    {
        m_server.sendReply("[NAP]");
        QThread::msleep(300);
    }

    void tick()
    {
        tickTurns << turns;
        m_server.sendReply("[TICK]");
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

// Waits on a client thread for something the serving thread does; false only when it
// never happens.
bool waitFor(const std::function<bool()> &condition)
{
    QDeadlineTimer giveUp(20000);
    while (!condition()) {
        if (giveUp.hasExpired())
            return false;
        QThread::msleep(2);
    }
    return true;
}

// Real modal dialogs, counted: how many are open and how many ever opened.
struct Dialogs
{
    Dialogs()
    {
        kelvane::setDialogHook([this](QDialog *dialog) {
            ++opened;
            ++open;
            const int result = dialog->exec();
            --open;
            return result;
        });
    }
    ~Dialogs() { kelvane::setDialogHook({}); }

    std::atomic<int> open = 0;
    std::atomic<int> opened = 0;
};

// A server whose first client has opened a dialog, which stands until a BUTTON= closes
// it.
struct DialogOpened
{
    DialogOpened() { opener.send("OPEN\n"); }

    Server server{loopback()};
    Responder responder{server};
    Dialogs dialogs;
    const quint16 port = server.port();
    RawClient opener{port};
};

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
    // after the wait for more bytes, and gets every reply: before one that sent its
    // request first and waits.
    void halfClosedServedAtOnce()
    {
        Server server(loopback());
        Responder responder(server);
        RawClient waiting(server.port());
        QVERIFY(waiting.send("FIRST"));
        RawClient halfClosed(server.port());
        QVERIFY(halfClosed.send("VERSION;VERSION"));
        halfClosed.shutdownWrite();
        const auto [reply, closed] = whileServing([&halfClosed] { return halfClosed.readToEnd(15000); });
        QCOMPARE(reply, QByteArray("[VERSION]\n[VERSION]\n"));
        QVERIFY(closed);
        QCOMPARE(responder.received, QStringList({"VERSION", "VERSION"}));
        QCOMPARE(whileServing([&waiting] { return waiting.readToEnd(15000); }), std::pair(QByteArray("[FIRST]\n"), true));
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

    // Requests that open dialogs nest up to the bound. A request served there has every
    // command served, but no dialog opens: a command that would open one fails at once.
    // BUTTON= closes the innermost dialog, and once they are all closed every opener has
    // its replies.
    void nestingIsBounded_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("closes");
        QTest::newRow("opening fails at once") << QByteArray("OPEN") << QByteArray("OPEN failed\n") << 0;
        QTest::newRow("others served") << QByteArray("VERSION;GET TYPE") << QByteArray("[VERSION]\n[GET TYPE]\n") << 0;
        QTest::newRow("BUTTON= closes the innermost") << QByteArray("BUTTON=") << QByteArray("[BUTTON=]\n") << 1;
        QTest::newRow("all in one line") << QByteArray("OPEN;VERSION;BUTTON=")
                                         << QByteArray("OPEN failed\n[VERSION]\n[BUTTON=]\n") << 1;
    }

    void nestingIsBounded()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, reply);
        QFETCH(int, closes);
        Server server(loopback());
        Responder responder(server);
        Dialogs dialogs;
        const quint16 port = server.port();
        constexpr int Bound = ServerThread::MaxNestedRequests;

        struct Outcome
        {
            QList<Exchange> openers;
            bool allOpen = false;
            Exchange atBound;
            int openAfter = -1;
            bool allClosed = false;
        };
        const Outcome outcome = whileServing([&] {
            Outcome o;
            QList<QFuture<Exchange>> openers;
            const auto finish = [&] {
                // Whatever went wrong, no dialog is left to hold the test.
                if (!o.allClosed) {
                    QMetaObject::invokeMethod(&server, [] {
                        for (QWidget *w : QApplication::topLevelWidgets()) {
                            if (auto *dialog = qobject_cast<QDialog *>(w))
                                dialog->reject();
                        }
                    });
                }
                for (QFuture<Exchange> &f : openers)
                    o.openers << f.result();
                return o;
            };
            // Each opener is served inside the dialog of the one before.
            for (int i = 1; i <= Bound; ++i) {
                openers << QtConcurrent::run([port] { return exchange(port, "OPEN;VERSION\n"); });
                if (!waitFor([&] { return dialogs.open == i; }))
                    return finish();
            }
            o.allOpen = true;
            o.atBound = exchange(port, line + '\n');
            o.openAfter = dialogs.open;
            // Then a dialog at a time until none is left.
            for (int left = Bound - closes; left > 0; --left) {
                if (!waitFor([&] { return dialogs.open == left; }))
                    return finish();
                exchange(port, "BUTTON=\n");
            }
            o.allClosed = waitFor([&] { return dialogs.open == 0; });
            return finish();
        });
        QVERIFY(outcome.allOpen);
        QCOMPARE(outcome.atBound.reply, reply);
        QVERIFY(outcome.atBound.closedByServer);
        // No dialog opened beyond the bound (the one closed may not have gone yet).
        QVERIFY(outcome.openAfter <= Bound);
        QCOMPARE(int(dialogs.opened), Bound);
        QVERIFY(outcome.allClosed);
        QCOMPARE(outcome.openers.size(), Bound);
        for (const Exchange &e : outcome.openers)
            QCOMPARE(e.reply, QByteArray("[OPEN]\n[VERSION]\n"));
        // And the server goes on serving.
        QCOMPARE(serve(port, "VERSION\n").reply, QByteArray("[VERSION]\n"));
    }

    // While a command waits, in a dialog or in passes of the event loop (as a print
    // does), a line runs as far as its commands read or act on the dialog; a change
    // waits, with the rest of its line, until the command has returned; a change before
    // a command for the dialog fails at once, since waiting would keep the dialog open.
    void changesWaitForTheWaitingCommand_data()
    {
        QTest::addColumn<QByteArray>("waiting");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("now");
        QTest::addColumn<QByteArray>("later");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("reading runs") << QByteArray("OPEN") << QByteArray("VERSION;GET TYPE")
                                      << QByteArray("[VERSION]\n[GET TYPE]\n") << QByteArray()
                                      << QStringList{"OPEN", "VERSION", "GET TYPE", "BUTTON=", "/OPEN"};
        QTest::newRow("a change waits for the dialog")
            << QByteArray("OPEN") << QByteArray("VERSION;CHANGE;VERSION") << QByteArray("[VERSION]\n")
            << QByteArray("[CHANGE]\n[VERSION]\n")
            << QStringList{"OPEN", "VERSION", "BUTTON=", "/OPEN", "CHANGE", "VERSION"};
        QTest::newRow("a change before closing the dialog fails")
            << QByteArray("OPEN") << QByteArray("CHANGE;BUTTON=;CHANGE") << QByteArray("CHANGE failed\n[BUTTON=]\n")
            << QByteArray("[CHANGE]\n") << QStringList{"OPEN", "BUTTON=", "/OPEN", "CHANGE"};
        QTest::newRow("a change waits for the pass")
            << QByteArray("PASS") << QByteArray("VERSION;CHANGE") << QByteArray("[VERSION]\n")
            << QByteArray("[CHANGE]\n") << QStringList{"PASS", "VERSION", "/PASS", "CHANGE"};
    }

    void changesWaitForTheWaitingCommand()
    {
        QFETCH(QByteArray, waiting);
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, now);
        QFETCH(QByteArray, later);
        QFETCH(QStringList, order);
        Server server(loopback());
        Responder responder(server);
        Dialogs dialogs;
        const quint16 port = server.port();

        RawClient waiter(port);
        QVERIFY(waiter.send(waiting + '\n'));
        const auto [before, after, waiterReply] = whileServing([&] {
            const bool opens = waiting == "OPEN";
            waitFor([&] { return opens ? dialogs.open == 1 : bool(responder.passing); });
            RawClient client(port);
            client.send(line + '\n');
            const QByteArray before = client.readUntil(now, 15000);
            if (!opens)
                responder.passEnds = true;
            else if (dialogs.open == 1 && !line.contains("BUTTON="))
                exchange(port, "BUTTON=\n");
            return std::tuple(before, client.readToEnd(15000).first, waiter.readToEnd(15000).first);
        });
        // What ran inside came before the command returned; the rest may have come in
        // the same read.
        QVERIFY2(before.startsWith(now), before.constData());
        QCOMPARE(before + after, now + later);
        QCOMPARE(waiterReply, '[' + waiting + "]\n");
        QCOMPARE(responder.received, order);
    }

    // A wait that a command opens without a loop of its own (as the label setup does)
    // holds the rest of its own line as it holds any other: a change waits until the
    // wait has ended, or fails at once where a later command of the line ends it.
    void aLineWaitsForTheWaitItOpened_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("now");
        QTest::addColumn<QByteArray>("later");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("a change waits") << QByteArray("SHOW;VERSION;CHANGE;VERSION")
                                        << QByteArray("[SHOW]\n[VERSION]\n") << QByteArray("[CHANGE]\n[VERSION]\n")
                                        << QStringList{"SHOW", "VERSION", "BUTTON=", "CHANGE", "VERSION"};
        QTest::newRow("a change before ending it fails")
            << QByteArray("SHOW;CHANGE;BUTTON=;CHANGE") << QByteArray("[SHOW]\nCHANGE failed\n[BUTTON=]\n[CHANGE]\n")
            << QByteArray() << QStringList{"SHOW", "BUTTON=", "CHANGE"};
    }

    void aLineWaitsForTheWaitItOpened()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, now);
        QFETCH(QByteArray, later);
        QFETCH(QStringList, order);
        Server server(loopback());
        Responder responder(server);
        const quint16 port = server.port();
        RawClient client(port);
        QVERIFY(client.send(line + '\n'));
        const auto [before, after] = whileServing([&] {
            const QByteArray before = client.readUntil(now, 15000);
            if (!later.isEmpty())
                exchange(port, "BUTTON=\n");
            return std::pair(before, client.readToEnd(15000).first);
        });
        QCOMPARE(before, now);
        QCOMPARE(after, later);
        QCOMPARE(responder.received, order);
        QVERIFY(!responder.shown);
    }

    // Lines wait for a command in a dialog only up to a bound, so that connections stay
    // free for the clients that close it: past it, a change fails at once.
    void waitingLinesAreBounded()
    {
        DialogOpened opened;
        const quint16 port = opened.port;
        Dialogs &dialogs = opened.dialogs;
        std::vector<std::unique_ptr<RawClient>> waiting;
        const auto [refused, replies] = whileServing([&] {
            waitFor([&] { return dialogs.open == 1; });
            for (int i = 0; i < ServerThread::MaxWaitingLines; ++i) {
                waiting.push_back(std::make_unique<RawClient>(port));
                waiting.back()->send("CHANGE" + QByteArray::number(i) + '\n');
            }
            // Each has been met inside the dialog once a later line has been answered.
            exchange(port, "VERSION\n");
            const QByteArray refused = exchange(port, "CHANGE;VERSION\n").reply;
            exchange(port, "BUTTON=\n");
            int replies = 0;
            for (int i = 0; i < ServerThread::MaxWaitingLines; ++i)
                replies += waiting[i]->readToEnd(15000).first == "[CHANGE" + QByteArray::number(i) + "]\n";
            return std::pair(refused, replies);
        });
        QCOMPARE(refused, QByteArray("CHANGE failed\n[VERSION]\n"));
        QCOMPARE(replies, ServerThread::MaxWaitingLines);
        QCOMPARE(opened.opener.readToEnd(15000).first, QByteArray("[OPEN]\n"));
    }

    // A line sent is a line done: a line that waits for a command in a dialog is served
    // whole, whatever its client does after sending it. A client that closes, or shuts
    // its sending side seconds later while it reads, has its line served, with every
    // reply for one that still reads; one that resets after its line has begun has the
    // rest of it run too. Only a line whose client reset before any of it ran is dropped,
    // and frees its place under the bound.
    void linesOfClientsThatLeftAreServed()
    {
        DialogOpened opened;
        const quint16 port = opened.port;
        Dialogs &dialogs = opened.dialogs;
        RawClient closed(port), quiet(port), reset(port), halfClosed(port), takenBack(port);
        constexpr int Held = 4; // the lines that hold a place until the dialog closes
        std::vector<std::unique_ptr<RawClient>> waiting;
        const auto [firstReplies, replies, halfClosedReply] = whileServing([&] {
            waitFor([&] { return dialogs.open == 1; });
            closed.send("READ1;CHANGE1;CHANGE2\n");
            quiet.send("READ2;!CHANGE3;!CHANGE4\n");
            reset.send("READ3;CHANGE5\n");
            halfClosed.send("CHANGE6;CHANGE7\n");
            takenBack.send("CHANGE8\n");
            // Each line ran up to its change, which waits.
            const QByteArray firstReplies = closed.readUntil("[READ1]\n", 15000)
                                            + quiet.readUntil("[READ2]\n", 15000)
                                            + reset.readUntil("[READ3]\n", 15000);
            exchange(port, "VERSION\n");
            // Clients that leave well after their lines.
            QThread::msleep(2000);
            closed.close();
            quiet.close();
            reset.reset();
            halfClosed.shutdownWrite();
            takenBack.reset();
            exchange(port, "VERSION\n");
            // The place of the line taken back is free again.
            for (int i = 0; i < ServerThread::MaxWaitingLines - Held; ++i) {
                waiting.push_back(std::make_unique<RawClient>(port));
                waiting.back()->send("CHANGE" + QByteArray::number(10 + i) + '\n');
            }
            exchange(port, "VERSION\n");
            exchange(port, "BUTTON=\n");
            int replies = 0;
            for (int i = 0; i < ServerThread::MaxWaitingLines - Held; ++i)
                replies += waiting[i]->readToEnd(15000).first == "[CHANGE" + QByteArray::number(10 + i) + "]\n";
            return std::tuple(firstReplies, replies, halfClosed.readToEnd(15000).first);
        });
        QCOMPARE(firstReplies, QByteArray("[READ1]\n[READ2]\n[READ3]\n"));
        QCOMPARE(replies, ServerThread::MaxWaitingLines - Held);
        QCOMPARE(halfClosedReply, QByteArray("[CHANGE6]\n[CHANGE7]\n"));
        const QStringList &received = opened.responder.received;
        for (const char *served : {"CHANGE1", "CHANGE2", "!CHANGE3", "!CHANGE4", "CHANGE5", "CHANGE6", "CHANGE7"})
            QVERIFY2(received.contains(served), served);
        QVERIFY(!received.contains("CHANGE8"));
        QCOMPARE(opened.opener.readToEnd(15000).first, QByteArray("[OPEN]\n"));
    }

    // A client that closes at once after its line, as a script does, has every command
    // of it run, also once the replies meet the closed socket.
    void closedAtOnceServedWhole()
    {
        Server server(loopback());
        Responder responder(server);
        RawClient(server.port()).send("NAP;NAP;VERSION\n");
        QVERIFY(QTest::qWaitFor([&] { return responder.received.size() == 3; }, 15000));
        QCOMPARE(responder.received, QStringList({"NAP", "NAP", "VERSION"}));
        QCOMPARE(serve(server.port(), "VERSION\n").reply, QByteArray("[VERSION]\n"));
    }

    // Complete lines take turns: one line per pass of the event loop, oldest first, so
    // that the window's own events run between the lines of a flood. A line whose client
    // reset before it began is dropped: a VERSION sent after many clients that each sent
    // a line of commands and reset is answered after at most two lines' worth of them,
    // not after all.
    void floodsTakeTurns()
    {
        Server server(loopback());
        Responder responder(server);
        const quint16 port = server.port();
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&responder] { ++responder.turns; });
        ticker.start(0);

        // Lines that all came in before the server looked.
        constexpr int Lines = 4;
        std::vector<std::unique_ptr<RawClient>> clients;
        for (int i = 0; i < Lines; ++i) {
            clients.push_back(std::make_unique<RawClient>(port));
            QVERIFY(clients.back()->send("TICK;TICK;TICK\n"));
        }
        const int answered = whileServing([&clients] {
            int n = 0;
            for (const auto &client : clients)
                n += client->readToEnd(15000) == std::pair(QByteArray("[TICK]\n[TICK]\n[TICK]\n"), true);
            return n;
        });
        QCOMPARE(answered, Lines);
        QCOMPARE(responder.tickTurns.size(), 3 * Lines);
        for (int line = 0; line < Lines; ++line) {
            const QList<int> turns = responder.tickTurns.mid(3 * line, 3);
            QVERIFY2(turns.count(turns.first()) == 3, "a line runs in one turn");
            if (line > 0)
                QVERIFY2(turns.first() > responder.tickTurns.at(3 * line - 1), "one line per turn");
        }

        constexpr int Flood = 16;
        constexpr int PerLine = 20;
        clients.clear();
        for (int i = 0; i < Flood; ++i) {
            clients.push_back(std::make_unique<RawClient>(port));
            QVERIFY(clients.back()->send(QByteArray("SLOW;").repeated(PerLine) + '\n'));
        }
        for (const auto &client : clients)
            client->reset();
        responder.received.clear();
        QCOMPARE(serve(port, "VERSION\n").reply, QByteArray("[VERSION]\n"));
        const int slowFirst = responder.received.mid(0, responder.received.indexOf("VERSION")).count("SLOW");
        QVERIFY2(slowFirst <= 2 * PerLine, qPrintable(QString::number(slowFirst)));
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
        const QByteArray request = QByteArray(40, 'A') + '\n';
        const Exchange e = serve(server.port(), request, options);
        QVERIFY(e.closedByServer);
        QCOMPARE(e.reply, QByteArray());
        QVERIFY(responder.received.isEmpty());
        // Let go while it was still sending.
        QVERIFY2(e.sent < request.size(), qPrintable(QString::number(e.sent)));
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
        // Let in once the silent ones had waited for their first byte, not held until
        // their line's deadline.
        QVERIFY2(e.elapsedMs < RemoteConnection::LineDeadlineMs, qPrintable(QString::number(e.elapsedMs)));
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
    // replies queue until they pass their limit, and then it is closed and the rest of
    // its replies dropped, while its line runs to its end.
    void clientThatNeverReads()
    {
        Server server(loopback());
        Responder responder(server);
        constexpr int Replies = 200; // 12.5 MB of replies
        RawClient deaf(server.port());
        QVERIFY(deaf.send(QByteArray("BIG;").repeated(Replies) + '\n'));
        const Exchange e = serve(server.port(), "VERSION\n");
        QCOMPARE(e.reply, QByteArray("[VERSION]\n"));
        QCOMPARE(int(responder.received.count("BIG")), Replies);
        const auto [received, closed] = whileServing([&deaf] { return deaf.readToEnd(15000); });
        QVERIFY(closed);
        QVERIFY2(received.size() < Replies * (64 * 1024 + 1), qPrintable(QString::number(received.size())));
    }
};

// The server tells the event loop's own turns apart through the application object.
int main(int argc, char **argv)
{
    KelvaneApplication app(argc, argv);
    TstServer test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_server.moc"
