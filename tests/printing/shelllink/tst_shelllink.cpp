// The shell link: binding the message library, the filter, the framing of replies, what
// requests and notifications do, the debug window, and a whole exchange with a stand-in
// for the printer's shell over the real library and bus.
#include "privatehome.h"
#include "folders.h"
#include "msgdialog.h"
#include "shellmessageendpoint.h"
#include "testsupport.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using kelvane::platform::ShellMessage;
using kelvane::platform::ShellMessageEndpoint;

// One object serves the whole run, and the link under test is the single MsgDialog instance.
// init() gives each test and each data row a new shell folder, and cleanup() destroys the
// instance, so no binding, reply or trace passes from one test to the next. Most tests take a
// bound link from boundDialog(), feed it messages through deliver() without a bus, and read the
// result from its getters, its signal or the text of its debug window. The last three tests use
// real endpoints, and two of them start quillet-peer.
class TestShellLink : public QObject
{
    Q_OBJECT

private:
    // Set by init(). The message library has to be copied here before the link is asked for, since
    // this is where the link looks for it.
    QString m_shellDir;
    // The time stamp of the last delivered message. It is never set back, so the first delivery
    // has 1001 and no two deliveries share a stamp; with equal stamps, two equal messages would
    // count as one (see repeatsAreHandledOnce).
    uint m_time = 1000;

    // A bound link with its debug window built (hidden), so that the trace can be read.
    MsgDialog *boundDialog()
    {
        // Comes before instance(), because a link that finds no library there stays unbound until
        // instance() is called again.
        QFile::copy(QStringLiteral(QUILLET_LIBRARY), m_shellDir + QLatin1String("/libquillet.so"));
        MsgDialog *d = MsgDialog::instance();
        d->setDebugWindowVisible(true);
        d->setDebugWindowVisible(false);
        return d;
    }

    // Needs the debug window to have been built, as the result of findChild is used unchecked. An
    // empty view gives a list with one empty string, so last() can be called on it.
    QStringList trace(MsgDialog *d)
    {
        return d->findChild<QTextEdit *>(QStringLiteral("messageView"))->toPlainText().split(QLatin1Char('\n'));
    }

    // Feeds a message to the filter as if it had come over the bus, each with a new time.
    bool deliver(MsgDialog *d, const char *name, uint wParam, qint64 lParam)
    {
        return d->filterMessage({uint(d->messageId(QLatin1String(name))), wParam, lParam, ++m_time});
    }

    // Frames text as the shell does: the start carries the total and the first byte, each further
    // byte the count still to come including itself, and the end carries nothing. "123" with total
    // 3 goes out as start 3 '1', continue 2 '2', continue 1 '3', end. The text must not be empty,
    // and total is given separately so that a test can announce more bytes than it sends.
    void deliverReply(MsgDialog *d, const QByteArray &text, uint total)
    {
        // The uchar keeps a byte above 0x7F from turning into a negative lParam.
        deliver(d, "MSG_ST", total, uchar(text[0]));
        for (int i = 1; i < text.size(); ++i)
            deliver(d, "MSG_CONT", total - uint(i), uchar(text[i]));
        deliver(d, "MSG_END", 0, 0);
    }

private slots:
    void initTestCase()
    {
        // Set before the first endpoint opens, and inherited by the peer processes, so that both
        // sides meet on a bus of this run's own.
        qputenv("QUILLET_BUS", kelvane::test::freshDir(QStringLiteral("bus")).toLocal8Bit());
    }

    void init()
    {
        m_shellDir = kelvane::test::freshDir(QStringLiteral("shell"));
        kelvane::setShellDirectoryOverride(m_shellDir);
    }

    // Runs after a failed test too, so a link left over from an early return does not reach the
    // next one.
    void cleanup()
    {
        MsgDialog::destroyInstance();
        kelvane::setShellDirectoryOverride(kelvane::test::privateShellDirectory());
    }

    void missingLibraryLeavesTheLinkInertAndIsLookedForAgain()
    {
        QFile junk(m_shellDir + QLatin1String("/libquillet.so"));
        // The file exists but cannot be loaded as a library, which must leave the link unbound
        // just as a missing one does.
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a library");
        junk.close();
        MsgDialog *d = MsgDialog::instance();
        QVERIFY(!d->isBound());
        // Number 0 stands for "not registered" here; the filter check below relies on it.
        QCOMPARE(d->messageId(QStringLiteral("QT2S")), 0);
        QVERIFY(!d->postMsg(1, 1, 1));
        QVERIFY(!d->clearErrorReq());
        // A message numbered 0 is never taken for the link's while nothing is registered.
        QVERIFY(!d->filterMessage({0, 4, 1, 7}));

        d->setDebugWindowVisible(true);
        d->requestRfid(); // posts nothing and writes nothing
        const QStringList before = trace(d);
        // The one line comes from building the window, so requestRfid() has added none.
        QCOMPARE(before.size(), 1);
        QVERIFY(before[0].endsWith(QLatin1String("MsgDialog::windowInit: <Debug Window>")));

        // The next use looks again, and this time the library is there.
        QFile::remove(junk.fileName());
        // QFile::copy does not overwrite, which is why the junk file is removed first.
        QVERIFY(QFile::copy(QStringLiteral(QUILLET_LIBRARY), junk.fileName()));
        // The object stays the same; it is the call to instance() that makes an unbound link look
        // for the library again.
        QCOMPARE(MsgDialog::instance(), d);
        QVERIFY(d->isBound());
        const char *names[] = {"SRID", "QT2S", "S2QT", "MSG_ST", "MSG_CONT", "MSG_END"};
        QSet<int> ids;
        for (const char *name : names) {
            const int id = d->messageId(QLatin1String(name));
            QCOMPARE(id, ShellMessageEndpoint::messageNumber(name));
            // The range in which Windows hands out registered message numbers.
            QVERIFY(id >= 0xC000 && id <= 0xFFFF);
            ids.insert(id);
        }
        // Six different numbers: a shared one would make two kinds of message look the same to the
        // filter.
        QCOMPARE(ids.size(), 6);
        const QStringList lines = trace(d);
        // The window was already built when the second look took place, so the steps of the
        // binding can be read in it. One line of each kind shows that the binding ran once,
        // although instance() and messageId() were used several times.
        QVERIFY(lines.filter(QStringLiteral("MsgDialog::libSetup: path=") + junk.fileName()).size() == 1);
        QVERIFY(lines.filter(QStringLiteral("MsgDialog::libSetup: resolved symbol RegMsg =0x")).size() == 1);
        QVERIFY(lines.filter(QStringLiteral("MsgDialog::libSetup: resolved symbol PostMsg=0x")).size() == 1);
        // The trace pads the name to eight characters: SRID gets four spaces, while MSG_CONT below
        // fills the field by itself.
        QVERIFY(lines.filter(QStringLiteral("MsgDialog::regMsg(SRID    ) result=%1")
                                 .arg(d->messageId(QStringLiteral("SRID"))))
                    .size() == 1);
        QVERIFY(lines.filter(QStringLiteral("MsgDialog::regMsg(MSG_CONT) result=")).size() == 1);
    }

    void framing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<uint>("total");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("three bytes") << QByteArray("123") << 3u << QByteArray("123");
        const QByteArray full(64, 'x');
        QTest::newRow("64 fill the buffer") << full << 64u << full;
        // The a's alone fill the 64 bytes, so any of the letters b to f in the result would show
        // that the cut came too late.
        const QByteArray seventy = QByteArray(64, 'a') + "bcdef";
        QTest::newRow("70 are cut to 64") << seventy << 70u << QByteArray(64, 'a');
    }

    void framing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(uint, total);
        QFETCH(QByteArray, text);
        MsgDialog *d = boundDialog();
        QSignalSpy spy(d, &MsgDialog::rfidSignal);
        // Kind 1 announces a supply identifier. Without the announcement the frames would only be
        // traced, as replies() shows.
        deliver(d, "S2QT", 4, 1);
        deliverReply(d, bytes, total);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy[0][0].toByteArray(), text);
        QCOMPARE(d->rfid(), text);
        // The end frame has to use up the collected text, so that nothing waits for a later reply.
        QCOMPARE(d->pendingReply(), QString());
    }

    void strayFramesCarryNothingOld()
    {
        MsgDialog *d = boundDialog();
        QSignalSpy spy(d, &MsgDialog::rfidSignal);
        deliver(d, "S2QT", 4, 1);
        deliver(d, "MSG_ST", 2, 'A');
        deliver(d, "MSG_CONT", 5, 'Z'); // counts beyond the total: dropped
        // Byte i travels with the count total - i, so count 1 of 2 is index 1 and completes "AB".
        // The count 5 above would be index -3.
        deliver(d, "MSG_CONT", 1, 'B');
        deliver(d, "MSG_END", 0, 0);
        QCOMPARE(spy.last()[0].toByteArray(), QByteArray("AB"));
        // An end with no new start after an announcement gives an empty reply, not "AB".
        deliver(d, "S2QT", 4, 1);
        deliver(d, "MSG_CONT", 1, 'C');
        deliver(d, "MSG_END", 0, 0);
        // The signal is still sent for the empty reply; a receiver has to cope with an empty
        // identifier.
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.last()[0].toByteArray(), QByteArray());
    }

    void replies()
    {
        MsgDialog *d = boundDialog();
        QSignalSpy spy(d, &MsgDialog::rfidSignal);

        deliver(d, "S2QT", 4, 2);
        deliverReply(d, "7", 1);
        QCOMPARE(d->status(), 7);
        deliver(d, "S2QT", 4, 2);
        // Text that does not start with a number leaves the old status in place.
        deliverReply(d, "x7", 2);
        QCOMPARE(d->status(), 7);
        deliver(d, "S2QT", 4, 0);
        // Only the leading number counts: "12,mm" gives 12.
        deliverReply(d, "12,mm", 5);
        QCOMPARE(d->length(), 12);

        // A door notification clears the announcement: the reply is only traced.
        deliver(d, "S2QT", 4, 0);
        deliver(d, "S2QT", 1, 0);
        deliverReply(d, "99", 2);
        QCOMPARE(d->length(), 12);
        // Replies about status and length, and the unannounced one, must not reach receivers of
        // the identifier.
        QCOMPARE(spy.size(), 0);
        QVERIFY(trace(d).last().endsWith(QLatin1String("MsgDialog::updateMsg: Msg: 99")));

        const QByteArray id = "00098C8021004040ABCD";
        deliver(d, "S2QT", 4, 1);
        deliverReply(d, id, 20);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy[0][0].toByteArray(), id);
        QVERIFY(trace(d).last().endsWith(QLatin1String("MsgDialog::updateMsg: RFID Msg: ") + QLatin1String(id)));
    }

    // An empty info means that the notification has no text of its own, and the raw shell2Qt line
    // is expected in its place. The rows "reply 3", "print 4" and "code 6" are values the link
    // does not know; they must be traced as "Unknown".
    void notificationTraces_data()
    {
        QTest::addColumn<uint>("code");
        QTest::addColumn<qint64>("detail");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("info");
        QTest::newRow("done") << 0u << qint64(9) << "Job Done Msg" << "Msg: shell2Qt -> <Done>";
        QTest::newRow("open") << 1u << qint64(0) << "Door Opened Msg" << "Msg: shell2Qt -> <Open>";
        QTest::newRow("close") << 2u << qint64(0) << "Door Closed Msg" << "Msg: shell2Qt -> <Close>";
        QTest::newRow("error") << 3u << qint64(0) << "Error Msg Update" << "Msg: shell2Qt -> <Error>";
        QTest::newRow("supply") << 4u << qint64(1) << "Supply Info Msg Update" << "";
        QTest::newRow("reply 3") << 4u << qint64(3) << "Unknown" << "";
        QTest::newRow("print 3") << 5u << qint64(3) << "Print P3 Req" << "";
        QTest::newRow("print 4") << 5u << qint64(4) << "Unknown" << "";
        QTest::newRow("code 6") << 6u << qint64(0) << "Unknown" << "";
    }

    void notificationTraces()
    {
        QFETCH(uint, code);
        QFETCH(qint64, detail);
        QFETCH(QString, line);
        QFETCH(QString, info);
        MsgDialog *d = boundDialog();
        // The filter takes a message with the link's number even when its code is unknown.
        QVERIFY(deliver(d, "S2QT", code, detail));
        const QStringList lines = trace(d);
        QCOMPARE(lines.last(), line); // no time tag
        // The line before the last one. For code 5 with detail 3 it ends with "wParam=0x00000005
        // lParam=0x00000003".
        QVERIFY(lines[lines.size() - 2].endsWith(
            info.isEmpty() ? QStringLiteral("MsgDialog::shell2Qt: wParam=0x%1 lParam=0x%2")
                                 .arg(code, 8, 16, QLatin1Char('0'))
                                 .arg(detail, 8, 16, QLatin1Char('0'))
                           : QStringLiteral("MsgDialog::updateMsg: ") + info));
    }

    void repeatsAreHandledOnce()
    {
        MsgDialog *d = boundDialog();
        const uint s2qt = uint(d->messageId(QStringLiteral("S2QT")));
        QVERIFY(d->filterMessage({s2qt, 5, 3, 42}));
        // The same stamp makes this a repeat: the filter still claims it, but handles it no second
        // time.
        QVERIFY(d->filterMessage({s2qt, 5, 3, 42}));
        QCOMPARE(trace(d).filter(QStringLiteral("Print P3 Req")).size(), 1);
        QVERIFY(d->filterMessage({s2qt, 5, 3, 43})); // posted again later: a new message
        QCOMPARE(trace(d).filter(QStringLiteral("Print P3 Req")).size(), 2);
        // Messages of other numbers are not the link's and are left alone.
        QVERIFY(!d->filterMessage({s2qt + 1 == uint(d->messageId(QStringLiteral("QT2S"))) ? s2qt + 2 : s2qt + 1,
                                   0, 0, 44}));
    }

    void messagesDuringABusyReplyWaitTheirTurn()
    {
        // A receiver of the supply identifier that opens a box runs a nested event loop;
        // the shell's messages that come meanwhile are handled after it, in order.
        MsgDialog *d = boundDialog();
        QList<QByteArray> seen;
        // The -1 tells a receiver that never ran from one that saw the untouched status 0.
        int statusDuringBox = -1;
        connect(d, &MsgDialog::rfidSignal, this, [&](const QByteArray &id) {
            seen.append(id);
            // Only the first identifier opens the "box"; a later one is just recorded.
            if (seen.size() > 1)
                return;
            deliver(d, "S2QT", 4, 2); // arrives while the box is open
            deliverReply(d, "3", 1);
            // Read while the first reply is still being handled, so the status message delivered
            // just before must not have taken effect yet.
            statusDuringBox = d->status();
        });
        deliver(d, "S2QT", 4, 1);
        deliverReply(d, "FIRST", 5);
        QCOMPARE(statusDuringBox, 0); // waited
        QCOMPARE(d->status(), 3);     // and was not lost
        QCOMPARE(seen, QList<QByteArray>{"FIRST"});
    }

    void traceFormats()
    {
        MsgDialog *d = boundDialog();
        const uint qt2s = uint(d->messageId(QStringLiteral("QT2S")));
        // The hex fields are at least eight digits wide, but a negative lParam shows all 64 bits:
        // -2 ends in fffffffffffffffe. No peer runs in this test, hence result=0.
        d->postMsg(qt2s, 0x1f, -2);
        QVERIFY(trace(d).last().endsWith(
            QStringLiteral("MsgDialog::postMsg(msgId=%1,wParam=0x0000001f,lParam=0xfffffffffffffffe) result=0")
                .arg(qt2s)));
        d->filterMessage({qt2s, 3, -1, ++m_time});
        QVERIFY(trace(d).last().endsWith(
            QLatin1String("MsgDialog::qt2Shell: wParam=0x00000003 lParam=0xffffffffffffffff")));
        // The time tag has the form 2001-Feb-03 04:05:06.789, followed by a colon and the name of
        // the method.
        QVERIFY(trace(d).last().contains(QRegularExpression(
            QStringLiteral("^\\d{4}-[A-Z][a-z]{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3}: MsgDialog::"))));
    }

    void debugWindow()
    {
        MsgDialog *d = boundDialog();
        auto *group = d->findChild<QComboBox *>(QStringLiteral("groupCombo"));
        auto *item = d->findChild<QComboBox *>(QStringLiteral("itemCombo"));
        QCOMPARE(group->count(), 4);
        QCOMPARE(item->itemText(1), QStringLiteral("Soft Reset Req"));
        // Choosing a group refills the item box, so the item has to be chosen after it.
        group->setCurrentIndex(3);
        QStringList items;
        for (int i = 0; i < item->count(); ++i)
            items << item->itemText(i);
        QCOMPARE(items, (QStringList{"Reflective Req", "Transparent Req", "Auto Req"}));
        item->setCurrentIndex(2);
        d->findChild<QPushButton *>(QStringLiteral("qt2ShButton"))->click();
        // The indexes of the two boxes are sent as they are: group 3 becomes wParam and item 2
        // becomes lParam. contains() is used because the result follows in the same line.
        QVERIFY(trace(d).last().contains(
            QStringLiteral("MsgDialog::postMsg(msgId=%1,wParam=0x00000003,lParam=0x00000002)")
                .arg(d->messageId(QStringLiteral("QT2S")))));

        d->findChild<QPushButton *>(QStringLiteral("genIdButton"))->click();
        const int genId = ShellMessageEndpoint::messageNumber("RS232");
        QVERIFY(trace(d).last().endsWith(QStringLiteral("MsgDialog::genIdSlot: regMsgFunc normal result=%1").arg(genId)));
        // The number registered by the button now belongs to the link as well, so the filter
        // claims it.
        QVERIFY(d->filterMessage({uint(genId), 0, 0, ++m_time}));
        QVERIFY(trace(d).last().endsWith(QStringLiteral("GenId Msg: %1").arg(genId)));

        // A picture to look at.
        QDir().mkpath(QDir::tempPath() + QLatin1String("/kelvane-status-pictures"));
        d->grab().save(QDir::tempPath() + QLatin1String("/kelvane-status-pictures/shell-link-debug-window.png"));

        d->findChild<QPushButton *>(QStringLiteral("clearButton"))->click();
        QCOMPARE(d->findChild<QTextEdit *>(QStringLiteral("messageView"))->toPlainText(), QString());
        QCOMPARE(d->windowTitle(), QStringLiteral("MsgDialog"));
        QCOMPARE(d->width(), 650);
    }

    void aBusFolderThatIsALinkIsRefused()
    {
        const QByteArray bus = qgetenv("QUILLET_BUS");
        const QString real = kelvane::test::freshDir(QStringLiteral("elsewhere"));
        const QString link = kelvane::test::freshDir(QStringLiteral("links")) + QLatin1String("/bus");
        QVERIFY(QFile::link(real, link));
        qputenv("QUILLET_BUS", link.toLocal8Bit());
        ShellMessageEndpoint endpoint([](const ShellMessage &) {});
        const bool posted = ShellMessageEndpoint::post({1, 2, 3, 4});
        // Put back before the checks, because a failing QVERIFY returns at once and would leave
        // the later tests on the link.
        qputenv("QUILLET_BUS", bus);
        QVERIFY(!endpoint.isOpen());
        QVERIFY(!posted);
        // QDir::System makes the listing include sockets, so one created through the link would be
        // seen.
        QCOMPARE(QDir(real).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), QStringList());
    }

    // The bus folder is there while a party listens: posting to nobody makes none, and
    // the last endpoint to close, or a post that finds only endpoints of parties that
    // are gone, takes it away.
    void theBusFolderLastsAsLongAsItsEndpoints()
    {
        const QByteArray bus = qgetenv("QUILLET_BUS");
        // Only the parent is created here; the bus folder itself must not exist yet.
        const QString folder = kelvane::test::freshDir(QStringLiteral("listeners")) + QLatin1String("/bus");
        qputenv("QUILLET_BUS", folder.toLocal8Bit());
        // A guard, since any of the many checks below may return early.
        const auto restore = qScopeGuard([&] { qputenv("QUILLET_BUS", bus); });
        QVERIFY(!ShellMessageEndpoint::post({1, 2, 3, 4}));
        QVERIFY(!QFileInfo::exists(folder));
        {
            ShellMessageEndpoint first([](const ShellMessage &) {});
            {
                ShellMessageEndpoint second([](const ShellMessage &) {});
                QVERIFY(first.isOpen() && second.isOpen());
            }
            // The inner endpoint has closed and taken its own socket away, but the folder stays
            // for the one still open.
            QCOMPARE(QDir(folder).entryList(QDir::System | QDir::NoDotAndDotDot).size(), 1);
        }
        QVERIFY(!QFileInfo::exists(folder));

        // A party that was killed leaves its endpoint behind.
        QProcess peer;
        peer.start(QStringLiteral(QUILLET_PEER));
        // The peer prints "ready" only once its endpoint is open, so from here on the folder
        // exists.
        QVERIFY(peer.waitForReadyRead(10000));
        // A killed process runs no destructors, so its socket stays behind.
        peer.kill();
        QVERIFY(peer.waitForFinished(5000));
        QVERIFY(QFileInfo::exists(folder));
        // The post finds only the dead socket, reports that it reached nobody, and clears away
        // both socket and folder.
        QVERIFY(!ShellMessageEndpoint::post({1, 2, 3, 4}));
        QVERIFY(!QFileInfo::exists(folder));
    }

    void exchangeWithTheShell()
    {
        QProcess peer;
        peer.start(QStringLiteral(QUILLET_PEER),
                   {"--rfid", "00098C8021004040PEER", "--status", "21", "--length", "6"});
        // The peer must be listening before the first request is posted, or that request would
        // reach nobody.
        QVERIFY(peer.waitForReadyRead(10000));
        QCOMPARE(peer.readLine().trimmed(), QByteArray("ready"));

        QFile::copy(QStringLiteral(QUILLET_LIBRARY), m_shellDir + QLatin1String("/libquillet.so"));
        installShellMessageFilter(false);
        MsgDialog *d = MsgDialog::instance();
        QVERIFY(d->isBound());
        QSignalSpy spy(d, &MsgDialog::rfidSignal);
        d->requestRfid();
        // wait() runs the event loop, through which the messages from the bus come in.
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy[0][0].toByteArray(), QByteArray("00098C8021004040PEER"));

        d->setDebugWindowVisible(true);
        auto *group = d->findChild<QComboBox *>(QStringLiteral("groupCombo"));
        auto *item = d->findChild<QComboBox *>(QStringLiteral("itemCombo"));
        group->setCurrentIndex(1);
        item->setCurrentIndex(2); // "Status Req"
        // Sends QT2S with wParam 1 and lParam 2, which the peer answers with its --status text,
        // 21.
        d->findChild<QPushButton *>(QStringLiteral("qt2ShButton"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(d->status(), 21, 5000);
        // Our own request came back over the bus as well.
        QVERIFY(!trace(d).filter(QStringLiteral("MsgDialog::qt2Shell: wParam=0x00000001 lParam=0x00000002")).isEmpty());
        QVERIFY(trace(d).filter(QStringLiteral("postMsg(")).last().endsWith(QLatin1String("result=1")));

        // The shell goes away: posting reaches nobody, and nothing comes back.
        peer.kill();
        QVERIFY(peer.waitForFinished(5000));
        // The link's own endpoint still listens here, but it does not count as somebody reached.
        QVERIFY(!d->postMsg(uint(d->messageId(QStringLiteral("QT2S"))), 1, 1));
        // Passes only after the full 300 ms without a signal.
        QVERIFY(!spy.wait(300));
        QCOMPARE(spy.size(), 1);
        // The dead peer's endpoint was cleared away; ours is still there.
        QCOMPARE(QDir(qEnvironmentVariable("QUILLET_BUS")).entryList({"*.sock"}, QDir::System).size(), 1);
    }
};

// The debug window is made of widgets, so this test needs the application object that
// QTEST_GUILESS_MAIN would not give it.
QTEST_MAIN(TestShellLink)
#include "tst_shelllink.moc"
