/*
 * Checks the byte format that carries an argument list over a local socket, and the reader that
 * collects it at the receiving end. encode() and decode() are tested on plain byte arrays, without
 * a connection. The reader tests open a real connection with connectPair(), write from the client
 * side and wait for the finished signal, whose arguments are a success flag and the decoded list.
 * Each wait has a time limit, so a reader that never ends fails the test and does not hang it.
 */
#include "handover.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>

class TestHandOver : public QObject
{
    Q_OBJECT
private slots:
    void goldenBytes();
    void fileArgumentsBecomeAbsolute();
    void cutBlockAsksForMore();
    void invalidBlocks_data();
    void invalidBlocks();
    void localEightBitNames();
    void readerGetsWholeMessage();
    void readerGivesUpOnEarlyClose();
    void readerGivesUpAfterTimeout();

private:
    // A connected pair: the client side and the server's side of one connection.
    struct Pair
    {
        QLocalServer server;
        QLocalSocket client;
        QLocalSocket *accepted = nullptr;
    };
    bool connectPair(Pair &pair);
};

// A block is a big-endian 32-bit count of strings, then for each string a 32-bit byte length and
// the bytes. The length includes the closing zero byte: "prog" has 5, "/file.cnv" has 10.
void TestHandOver::goldenBytes()
{
    // The program path is sent as it stands; an absolute file path too.
    QByteArray expected = QByteArray::fromHex("00000002" "00000005") + QByteArray("prog\0", 5)
                          + QByteArray::fromHex("0000000a") + QByteArray("/file.cnv\0", 10);
    QCOMPARE(HandOver::encode({QStringLiteral("prog"), QStringLiteral("/file.cnv")}), expected);
    QCOMPARE(HandOver::encode({QStringLiteral("prog")}),
             QByteArray::fromHex("00000001" "00000005") + QByteArray("prog\0", 5));

    QStringList arguments;
    QCOMPARE(HandOver::decode(expected, &arguments), HandOver::Status::Complete);
    QCOMPARE(arguments, QStringList({QStringLiteral("prog"), QStringLiteral("/file.cnv")}));
}

// After the round trip a relative file name is absolute, resolved against the current directory.
// The first argument, the program, keeps its form although it is relative too.
void TestHandOver::fileArgumentsBecomeAbsolute()
{
    QDir::setCurrent(QDir::homePath());
    QStringList arguments;
    QCOMPARE(HandOver::decode(HandOver::encode({QStringLiteral("kelvane"), QStringLiteral("labels/a.cnv")}),
                              &arguments),
             HandOver::Status::Complete);
    QCOMPARE(arguments.at(0), QStringLiteral("kelvane"));
    QCOMPARE(arguments.at(1), QDir::homePath() + QStringLiteral("/labels/a.cnv"));
}

void TestHandOver::cutBlockAsksForMore()
{
    const QByteArray block = HandOver::encode({QStringLiteral("prog"), QStringLiteral("/x/label.cnv")});
    // Tries each proper prefix, from no bytes at all to one byte short. The list must stay
    // untouched, so that a caller can try again once more bytes have come.
    for (int size = 0; size < block.size(); ++size) {
        QStringList arguments{QStringLiteral("untouched")};
        QCOMPARE(HandOver::decode(block.left(size), &arguments), HandOver::Status::Incomplete);
        QCOMPARE(arguments, QStringList{QStringLiteral("untouched")});
    }
}

void TestHandOver::invalidBlocks_data()
{
    QTest::addColumn<QByteArray>("block");
    // Read as a signed 32-bit number this is -1.
    QTest::newRow("negative count") << QByteArray::fromHex("ffffffff");
    // Refused from the count alone. The answer Incomplete would keep a reader waiting for strings
    // that never come.
    QTest::newRow("huge count") << QByteArray::fromHex("7fffffff");
    // The length 4 covers just the letters of "prog", so its last byte is not zero. A valid block
    // would say 5.
    QTest::newRow("string without its zero byte")
        << QByteArray::fromHex("00000001" "00000004") + QByteArray("prog");
    QTest::newRow("string longer than any path") << QByteArray::fromHex("00000001" "7fffffff");
}

void TestHandOver::invalidBlocks()
{
    QFETCH(QByteArray, block);
    QCOMPARE(HandOver::decode(block, nullptr), HandOver::Status::Invalid);
}

// The lengths have to count bytes, not characters: in UTF-8 "ñ" takes two. The name survives only
// where the local 8-bit encoding has all its characters, as UTF-8 does.
void TestHandOver::localEightBitNames()
{
    const QString name = QStringLiteral("/home/ana/Etiquetas/señal – Größe.cnv");
    QStringList arguments;
    QCOMPARE(HandOver::decode(HandOver::encode({QStringLiteral("prog"), name}), &arguments),
             HandOver::Status::Complete);
    QCOMPARE(arguments.at(1), name);
}

// Returns false as soon as one side fails, and the caller must check that before using
// pair.accepted. The accepted socket is a child of the server, so it lives no longer than the
// Pair.
bool TestHandOver::connectPair(Pair &pair)
{
    // The process id keeps test runs at the same time from meeting on one name.
    const QString name = QStringLiteral("tst_handover-%1").arg(QCoreApplication::applicationPid());
    // On Unix a run that crashed can leave its socket file behind, and listen() would then fail.
    QLocalServer::removeServer(name);
    if (!pair.server.listen(name))
        return false;
    pair.client.connectToServer(name);
    if (!pair.client.waitForConnected(2000) || !pair.server.waitForNewConnection(2000))
        return false;
    pair.accepted = pair.server.nextPendingConnection();
    return pair.accepted != nullptr;
}

void TestHandOver::readerGetsWholeMessage()
{
    Pair pair;
    QVERIFY(connectPair(pair));
    auto *reader = new HandOverReader(pair.accepted);
    QSignalSpy finished(reader, &HandOverReader::finished);
    const QByteArray block = HandOver::encode({QStringLiteral("prog"), QStringLiteral("/x/a.cnv")});
    // In two pieces, as a slow peer would send it.
    pair.client.write(block.left(7));
    // Seven bytes are the count and three bytes of the first length, so the cut falls inside a
    // number.
    pair.client.flush();
    // Runs the event loop so that the reader meets the first piece alone. Otherwise both pieces
    // could arrive as one.
    QTest::qWait(50);
    QCOMPARE(finished.size(), 0);
    pair.client.write(block.mid(7));
    pair.client.flush();
    QVERIFY(finished.wait(2000));
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QCOMPARE(finished.at(0).at(1).toStringList(), QStringList({QStringLiteral("prog"), QStringLiteral("/x/a.cnv")}));
}

void TestHandOver::readerGivesUpOnEarlyClose()
{
    Pair pair;
    QVERIFY(connectPair(pair));
    auto *reader = new HandOverReader(pair.accepted);
    QSignalSpy finished(reader, &HandOverReader::finished);
    // Ten bytes hold the count, the first length and "pr", so the peer closes in the middle of a
    // string.
    pair.client.write(HandOver::encode({QStringLiteral("prog"), QStringLiteral("/x/a.cnv")}).left(10));
    pair.client.flush();
    pair.client.disconnectFromServer();
    QVERIFY(finished.wait(2000));
    // A reader reports its end once, even though the data ran short and the connection closed as
    // well.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), false);
}

void TestHandOver::readerGivesUpAfterTimeout()
{
    Pair pair;
    QVERIFY(connectPair(pair));
    // The second argument is the time limit in milliseconds, far below the 3000 that the test
    // waits.
    auto *reader = new HandOverReader(pair.accepted, 200);
    QSignalSpy finished(reader, &HandOverReader::finished);
    pair.client.write(QByteArray::fromHex("0000"));
    pair.client.flush();
    // The peer stays connected and silent; the reader ends by itself.
    QVERIFY(finished.wait(3000));
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    // Giving up also closes the connection, which the client sees from its own side.
    QTRY_COMPARE(pair.client.state(), QLocalSocket::UnconnectedState);
}

QTEST_MAIN(TestHandOver)
#include "tst_handover.moc"
