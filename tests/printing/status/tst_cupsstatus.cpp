// The status thread watching a queue of a private CUPS scheduler: each change of the
// queue, and the scheduler stopping, is seen once within a poll.
#include "printerstatussource.h"
#include "privatecupsd.h"

#include <QFile>
#include "statusthread.h"

#include <QSignalSpy>
#include <QTest>

using kelvane::test::PrivateCupsd;

namespace {

constexpr int Poll = 150;
const QString Queue = QString::fromUtf8("Korvel_Vonta_Büro");
const QString Supply = QStringLiteral("00098C8021004040ABCD");

QStringList values(const QSignalSpy &spy)
{
    QStringList out;
    for (const QList<QVariant> &args : spy)
        out << args[0].toString();
    return out;
}

} // namespace

class TestCupsStatus : public QObject
{
    Q_OBJECT

private slots:
    void theThreadSeesEachChangeOnce()
    {
        if (!QFile::exists(QStringLiteral("/usr/sbin/cupsd")))
            QSKIP("cupsd is not installed");
        PrivateCupsd cupsd;
        QVERIFY2(cupsd.start(), qPrintable(cupsd.error()));
        QVERIFY(cupsd.addRasterQueue(Queue, {"-o", "supply-identifier-default=" + Supply}));

        StatusThread thread(nullptr, Poll);
        thread.setPrinterName(Queue);
        QSignalSpy status(&thread, &AbstractStatusThread::printerStatusChanged);
        QSignalSpy supply(&thread, &AbstractStatusThread::supplyIdChanged);
        QSignalSpy name(&thread, &AbstractStatusThread::printerNameChanged);
        thread.start();
        QTRY_COMPARE(status.size(), 1);
        QCOMPARE(values(supply), QStringList{Supply});
        QCOMPARE(values(name), QStringList{Queue});

        // Each step is seen within a poll or two, and once.
        const auto step = [&](const QString &program, const QStringList &args, QSignalSpy &spy,
                              const QString &expected) {
            const qsizetype before = spy.size();
            cupsd.run(program, args);
            QTRY_COMPARE_WITH_TIMEOUT(spy.size(), before + 1, 4 * Poll + 5000);
            QCOMPARE(spy.last()[0].toString(), expected);
            QTest::qWait(3 * Poll);
            QCOMPARE(spy.size(), before + 1);
        };
        step("cupsdisable", {Queue}, status, "20");
        step("cupsenable", {Queue}, status, "0");
        step("cupsreject", {Queue}, status, "255");
        step("cupsaccept", {Queue}, status, "0");
        step("lpadmin", {"-p", Queue, "-o", "supply-identifier-default=00098C8021004040ABCE"}, supply,
             "00098C8021004040ABCE");
        step("lpadmin", {"-p", Queue, "-o", "supply-identifier-default=short"}, supply, "");
        QCOMPARE(name.size(), 1);

        // The scheduler stops: 254, once.
        const qsizetype before = status.size();
        cupsd.stop();
        QTRY_COMPARE_WITH_TIMEOUT(status.size(), before + 1, 4 * Poll + 8000);
        QCOMPARE(status.last()[0].toString(), QStringLiteral("254"));
        QTest::qWait(3 * Poll);
        QCOMPARE(status.size(), before + 1);

        thread.stop();
        QVERIFY(thread.wait(5000));
    }

    void aQueueThatIsNotThereReadsEmpty()
    {
        if (!QFile::exists(QStringLiteral("/usr/sbin/cupsd")))
            QSKIP("cupsd is not installed");
        PrivateCupsd cupsd;
        QVERIFY2(cupsd.start(), qPrintable(cupsd.error()));
        auto source = kelvane::platform::createCupsStatusSource();
        QVERIFY(source->spoolerRunning());
        QVERIFY(!source->openPrinter(QStringLiteral("nothing")));
        QCOMPARE(source->driverName(QStringLiteral("nothing")), QString());
        QVERIFY(cupsd.addRasterQueue(QStringLiteral("plain")));
        auto handle = source->openPrinter(QStringLiteral("plain"));
        QVERIFY(handle);
        QCOMPARE(handle->statusCode(), QStringLiteral("0"));
        QCOMPARE(handle->supplyIdentifier(), QString());
        QVERIFY(!handle->refresh());
        // The queue goes away while watched: everything reads empty.
        cupsd.run("lpadmin", {"-x", "plain"});
        QVERIFY(handle->refresh());
        QCOMPARE(handle->statusCode(), QString());
        QCOMPARE(handle->printerName(), QString());
        cupsd.stop();
        QVERIFY(!source->spoolerRunning());
    }
};

QTEST_MAIN(TestCupsStatus)
#include "tst_cupsstatus.moc"
