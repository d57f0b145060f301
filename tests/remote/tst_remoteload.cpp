// Kelvane-Remote under load and abuse, all on 127.0.0.1: 2,000 commands from 20
// clients one after the other and 5 at a time, every reply checked; a client that
// sends a 10 MB line and one that stops in mid-line are let go within the line's
// deadline; clients that send nothing, never read or half-close hold nobody up; a line
// of copy-and-paste doublings stops at the label's bound of items, one of large
// barcodes at the bound of their pictures, and fits of many barcodes at both bounds; the
// program keeps answering and its memory stays flat.

#include "remoteprogram.h"

#include <QTest>
#include <QtConcurrent>

#include <atomic>

using namespace kelvane::test;

namespace {

constexpr int CommandsPerRequest = 50;

// 50 commands of one request and the reply lines they must get.
QByteArray request(int client)
{
    QByteArray line;
    for (int i = 0; i < CommandsPerRequest; ++i) {
        switch (i % 5) {
        case 0: line += "VERSION"; break;
        case 1: line += "GET TYPE"; break;
        case 2: line += "NOPE" + QByteArray::number(client); break;
        case 3: line += "LIST ITEMS"; break;
        default: line += "GET EDIT nothing" + QByteArray::number(i); break;
        }
        line += ';';
    }
    return line + '\n';
}

QByteArray expected(int client, const QByteArray &type)
{
    QByteArray reply;
    for (int i = 0; i < CommandsPerRequest; ++i) {
        switch (i % 5) {
        case 0: reply += "VERSION=2.0.18.224\n"; break;
        case 1: reply += type + '\n'; break;
        case 2: reply += "NOPE" + QByteArray::number(client) + " invalid\n"; break;
        case 3: reply += "\n"; break;
        default: reply += "nothing" + QByteArray::number(i) + " not found\n"; break;
        }
    }
    return reply;
}

} // namespace

class TstRemoteLoad : public QObject
{
    Q_OBJECT

    RemoteProgram program;
    QByteArray type;

    // Returns the number of commands answered as expected.
    int clientsInTurn(int clients, int firstClient)
    {
        int answered = 0;
        for (int c = firstClient; c < firstClient + clients; ++c) {
            const Exchange e = exchange(program.port(), request(c));
            if (e.reply == expected(c, type))
                answered += CommandsPerRequest;
        }
        return answered;
    }

    int clientsAtOnce(int clients, int requestsEach)
    {
        QList<QFuture<int>> running;
        for (int c = 0; c < clients; ++c) {
            running << QtConcurrent::run([this, c, requestsEach] {
                int answered = 0;
                for (int r = 0; r < requestsEach; ++r) {
                    const int client = 100 + c * requestsEach + r;
                    if (exchange(program.port(), request(client)).reply == expected(client, type))
                        answered += CommandsPerRequest;
                }
                return answered;
            });
        }
        int answered = 0;
        for (QFuture<int> &f : running)
            answered += f.result();
        return answered;
    }

private slots:
    void initTestCase()
    {
        QThreadPool::globalInstance()->setMaxThreadCount(16);
        QVERIFY2(program.start(), "Kelvane-Remote did not answer");
        type = program.ask("GET TYPE").toLatin1();
        QVERIFY(type.startsWith("TYPE="));
    }
    void cleanupTestCase() { program.stop(); }

    void twoThousandCommands()
    {
        // A first round settles the program's caches before memory is measured.
        QCOMPARE(clientsInTurn(4, 0), 4 * CommandsPerRequest);
        const qint64 before = program.residentKb();

        QCOMPARE(clientsInTurn(20, 0), 20 * CommandsPerRequest);
        QCOMPARE(clientsAtOnce(5, 4), 5 * 4 * CommandsPerRequest);
        QVERIFY(program.isRunning());

        const qint64 after = program.residentKb();
        qInfo("resident memory: %lld kB before, %lld kB after 2,000 commands", before, after);
        QVERIFY2(after - before < 16 * 1024,
                 qPrintable(QString("resident %1 kB before, %2 kB after").arg(before).arg(after)));
    }

    // Only the first 1024 bytes of the line are read; the rest is refused with the
    // connection, and the program goes on.
    void tenMegabyteLine()
    {
        RequestOptions options;
        options.timeoutMs = 20000;
        const Exchange e = exchange(program.port(), QByteArray("VERSION;").repeated(10 * 1024 * 128) + '\n', options);
        QVERIFY(e.closedByServer);
        QVERIFY2(e.elapsedMs < 10000, qPrintable(QString::number(e.elapsedMs)));
        QVERIFY(e.reply.count('\n') <= 1024 / 8);
        QCOMPARE(program.ask("VERSION"), QString("VERSION=2.0.18.224"));
    }

    // A client that stops in mid-line has what it sent served a second later and is
    // let go; one that only connects is let go with nothing run.
    void clientStoppingMidLine()
    {
        RequestOptions options;
        options.timeoutMs = 20000;
        const Exchange partial = exchange(program.port(), "VERSION;GET TY", options);
        QVERIFY(partial.closedByServer);
        QCOMPARE(partial.reply, QByteArray("VERSION=2.0.18.224\nGET TY invalid\n"));
        QVERIFY2(partial.elapsedMs < 5000, qPrintable(QString::number(partial.elapsedMs)));

        const Exchange silent = exchange(program.port(), QByteArray(), options);
        QVERIFY(silent.closedByServer);
        QCOMPARE(silent.reply, QByteArray());

        // Several at once are served one after the other, none held past the deadline.
        QList<QFuture<Exchange>> slow;
        for (int i = 0; i < 3; ++i)
            slow << QtConcurrent::run([this, options] { return exchange(program.port(), "VERSI", options); });
        for (QFuture<Exchange> &f : slow) {
            QCOMPARE(f.result().reply, QByteArray("VERSI invalid\n"));
            QVERIFY(f.result().elapsedMs < 10000);
        }
        QCOMPARE(program.ask("VERSION"), QString("VERSION=2.0.18.224"));
    }

    // A client asking VERSION again and again is answered throughout, never held by
    // another client, while waves of 50 clients connect and send nothing, one client asks for the list of a
    // label's 512 items 93 times and never reads the replies, and one sends its
    // request and half-closes (and gets its replies).
    void misbehavingClientsHoldNobody()
    {
        // One text item, then select all, copy and paste, 9 times.
        QCOMPARE(program.ask("BUTTON=text"), QString("text pressed"));
        QVERIFY(program.ask("BUTTON=add").startsWith("add returned T"));
        QCOMPARE(program.ask("UNSELECT ALL"), QString("ALL unselected"));
        for (int i = 0; i < 9; ++i)
            QCOMPARE(program.ask("KEY=4000041;KEY=4000043;KEY=4000056").count("pressed"), 3);
        const QString items = program.ask("LIST ITEMS");
        QCOMPARE(items.count(',') + 1, 512);
        QCOMPARE(program.ask("LIST ITEMS"), items); // caches settled before measuring
        const qint64 before = program.residentKb();

        std::atomic<bool> done = false;
        struct Asked
        {
            int asked = 0;
            int answered = 0;
            qint64 slowestMs = 0;
            qint64 slowestConnectMs = 0;
        };
        QFuture<Asked> versions = QtConcurrent::run([this, &done] {
            Asked a;
            while (!done) {
                const Exchange e = exchange(program.port(), "VERSION\n");
                ++a.asked;
                a.answered += e.reply == "VERSION=2.0.18.224\n";
                a.slowestMs = std::max(a.slowestMs, e.elapsedMs);
                a.slowestConnectMs = std::max(a.slowestConnectMs, e.connectMs);
                QThread::msleep(20);
            }
            return a;
        });

        RawClient deaf(program.port());
        QVERIFY(deaf.send(QByteArray("LIST ITEMS;").repeated(93) + '\n'));
        RequestOptions halfClose;
        halfClose.shutdownWrite = true;
        QFuture<Exchange> halfClosed = QtConcurrent::run(
            [this, halfClose] { return exchange(program.port(), "VERSION;GET TYPE", halfClose); });
        qint64 slowestConnectMs = 0;
        for (int wave = 0; wave < 3; ++wave) {
            std::vector<std::unique_ptr<RawClient>> silent;
            for (int i = 0; i < 50; ++i) {
                QElapsedTimer connecting;
                connecting.start();
                silent.push_back(std::make_unique<RawClient>(program.port()));
                slowestConnectMs = std::max(slowestConnectMs, connecting.elapsed());
            }
            for (const auto &client : silent)
                QCOMPARE(client->readToEnd(5000), std::pair(QByteArray(), true));
        }
        done = true;

        const Asked a = versions.result();
        slowestConnectMs = std::max(slowestConnectMs, a.slowestConnectMs);
        qInfo("VERSION asked %d times, slowest answer %lld ms, slowest connection %lld ms", a.asked, a.slowestMs,
              slowestConnectMs);
        QCOMPARE(a.answered, a.asked);
        QVERIFY(a.asked >= 20);
        // The listen queue takes a whole wave: no connection is turned away to try again
        // a second later, as the kernel has it when the queue is full.
        QVERIFY2(slowestConnectMs < 1000, qPrintable(QString::number(slowestConnectMs)));
        // A VERSION may wait for the line being served (the deaf client's, up to 2 s on a
        // machine with every core busy), never for a client that holds its connection
        // (a line has 5 s to come, replies 30 s to be taken).
        QVERIFY2(a.slowestMs < 5000, qPrintable(QString::number(a.slowestMs)));
        QCOMPARE(halfClosed.result().reply, "VERSION=2.0.18.224\n" + type + '\n');
        // The deaf client was let go.
        QVERIFY(deaf.readToEnd(5000).second);

        QVERIFY(program.isRunning());
        const qint64 after = program.residentKb();
        qInfo("resident memory: %lld kB before, %lld kB after", before, after);
        QVERIFY2(after - before < 16 * 1024,
                 qPrintable(QString("resident %1 kB before, %2 kB after").arg(before).arg(after)));
    }

    // One line of 21 copy-and-paste doublings from one item: the label doubles up to its
    // bound of 1,000 items, and every paste past it is refused whole, said in a box and
    // answered failed; the undo history gives its old copies up, so memory stays bounded.
    void doublingsStopAtTheBound()
    {
        RemoteProgram doubling;
        QVERIFY2(doubling.start(), "Kelvane-Remote did not answer");
        QCOMPARE(doubling.ask("BUTTON=text"), QString("text pressed"));
        QVERIFY(doubling.ask("BUTTON=add").startsWith("add returned T"));
        const qint64 before = doubling.residentKb();

        const QStringList replies =
            doubling.send(QString("SELECT ALL;BUTTON=copyItems;BUTTON=pasteItems;").repeated(21));
        QCOMPARE(replies.size(), 63);
        for (int i = 0; i < 21; ++i)
            QCOMPARE(replies.at(3 * i + 2), QString(i < 9 ? "pasteItems pressed" : "pasteItems failed"));
        QCOMPARE(doubling.ask("LIST ITEMS").count(',') + 1, 512);
        QFile log(doubling.messageLog());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(log.readAll(),
                 QByteArray("Warning\tA label holds at most 1000 items: it has 512, and 512 more do not fit.\n")
                     .repeated(12));

        const qint64 after = doubling.residentKb();
        qInfo("resident memory: %lld kB before, %lld kB after", before, after);
        QVERIFY2(after - before < 128 * 1024,
                 qPrintable(QString("resident %1 kB before, %2 kB after").arg(before).arg(after)));
    }

    // One line of 893 bytes: a barcode scaled up 25 times to 4,246 x 2,089 dots, then
    // doubled by copy and paste and turned. Its pictures, one bit a dot, fit in the
    // label's bound up to 256 copies, but not with copies of them all in the clipboard:
    // that copy is refused, said in one box and answered failed, the paste after it
    // pastes the 128 copied before, every other command is answered as done, and the
    // program answers on.
    void barcodesStopAtThePictureBound()
    {
        RemoteProgram big;
        QVERIFY2(big.start(), "Kelvane-Remote did not answer");
        const QString line = "BUTTON=linear;BUTTON=add;" + QString("BUTTON=scalePlus;").repeated(25)
                             + QString("SELECT ALL;BUTTON=copyItems;BUTTON=pasteItems;").repeated(9)
                             + "SELECT ALL;BUTTON=rotateItems";
        QCOMPARE(line.size(), 893);
        // Some 260 large pictures drawn and turned: time to spare on a busy machine.
        const QStringList replies = big.send(line, 180000);
        QCOMPARE(replies.size(), 2 + 25 + 27 + 2);
        QCOMPARE(replies.at(0), QString("linear pressed"));
        QVERIFY(replies.at(1).startsWith("add returned L"));
        for (int i = 2; i < 27; ++i)
            QCOMPARE(replies.at(i), QString("scalePlus pressed"));
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(replies.at(27 + 3 * i + 1), QString(i < 8 ? "copyItems pressed" : "copyItems failed"));
            QCOMPARE(replies.at(27 + 3 * i + 2), QString("pasteItems pressed"));
        }
        QCOMPARE(replies.last(), QString("rotateItems pressed"));
        QCOMPARE(big.ask("VERSION"), QString("VERSION=2.0.18.224"));
        QCOMPARE(big.ask("LIST ITEMS").count(',') + 1, 384);
        QFile log(big.messageLog());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(log.readAll(), QByteArray("Warning\tThe pictures of a label take at most 512 MB: this edit "
                                           "would take them from 271.3 MB to 542.7 MB.\n"));
        qInfo("resident memory: %lld kB", big.residentKb());
    }

    // Fitting many barcodes to the length of a 4 x 40 in label (along the window's width):
    // 16 that would each pass 100 square inches are refused whole, in one box (not one a
    // barcode), and 512 whose pictures would pass their bound together likewise; each fit
    // is answered failed, and the barcodes keep their sizes.
    void fitsPastTheBoundsAreRefusedWhole()
    {
        RemoteProgram fit;
        const QVariantMap label = {
            {"config/dynamicLength", false}, {"config/userLabelWidth", 4.0}, {"config/userLabelLength", 40.0}};
        QVERIFY2(fit.start({}, label), "Kelvane-Remote did not answer");
        QVERIFY(fit.addItem("linear").startsWith("L"));
        // Ctrl+D shows the dimension page for the selection.
        const QString dimensions = QString("SELECT ALL;KEY=4000044;");
        const QString doublings = QString("SELECT ALL;BUTTON=copyItems;BUTTON=pasteItems;");
        const QStringList large = fit.send(dimensions + "SET EDIT widthText 1;SET EDIT heightText 3;"
                                           + doublings.repeated(4) + dimensions + "BUTTON=fitWidth");
        QCOMPARE(large.last(), QString("fitWidth failed"));
        QCOMPARE(fit.ask("LIST ITEMS").count(',') + 1, 16);

        const QStringList many = fit.send(dimensions + "SET EDIT heightText 2.5;" + doublings.repeated(5)
                                              + dimensions + "BUTTON=fitWidth",
                                          120000);
        QCOMPARE(many.count("pasteItems pressed"), 5);
        QCOMPARE(many.last(), QString("fitWidth failed"));
        QCOMPARE(fit.ask("LIST ITEMS").count(',') + 1, 512);
        QCOMPARE(fit.ask("KEY=4000044;GET EDIT widthText").section('\n', 1), QString("widthText=1.000"));

        QFile log(fit.messageLog());
        QVERIFY(log.open(QIODevice::ReadOnly));
        // 305 x 750 dots, and 12,192 x 750 (304.8 dpi along the length), at one bit a dot:
        // 40 and 1,524 bytes a row.
        const double before = 512 * 40 * 750 / 1048576.0, after = 512 * 1524 * 750 / 1048576.0;
        QCOMPARE(log.readAll(), QString("Barcode\tRequested size 40.000x3.000 is too large.\n"
                                        "Warning\tThe pictures of a label take at most 512 MB: this edit would "
                                        "take them from %1 MB to %2 MB.\n")
                                    .arg(before, 0, 'f', 1)
                                    .arg(after, 0, 'f', 1)
                                    .toUtf8());
        QCOMPARE(fit.ask("VERSION"), QString("VERSION=2.0.18.224"));
    }
};

QTEST_MAIN(TstRemoteLoad)
#include "tst_remoteload.moc"
