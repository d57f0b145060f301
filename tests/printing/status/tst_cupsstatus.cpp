// The status thread watching a queue of a private CUPS scheduler: each change of the
// queue, and the scheduler stopping, is seen once within a poll.
#include "printerstatussource.h"
#include "privatecupsd.h"
#include "statusthread.h"

#include <QFile>
#include <QSemaphore>
#include <QTest>

#include <atomic>

using kelvane::platform::PrinterStatusHandle;
using kelvane::platform::PrinterStatusSource;
using kelvane::test::PrivateCupsd;

namespace {

constexpr int Poll = 150;
// How long a change may take to be seen: a bound for a machine with every core busy,
// never waited out when things go well.
constexpr int Budget = 60000;
const QString Queue = QString::fromUtf8("Korvel_Vonta_Büro");
const QString Supply = QStringLiteral("00098C8021004040ABCD");

// The CUPS source, counting the thread's looks at the scheduler (one each poll); a test
// may hold the thread right after a look that found it running.
class CountedCupsSource : public PrinterStatusSource
{
public:
    struct Hold
    {
        std::atomic_bool wanted{false};
        QSemaphore held, released;
    };

    CountedCupsSource(std::atomic_int &polls, Hold &hold) : m_polls(polls), m_hold(hold) {}
    bool spoolerRunning() override
    {
        ++m_polls;
        const bool running = m_cups->spoolerRunning();
        if (running && m_hold.wanted.exchange(false)) {
            m_hold.held.release();
            m_hold.released.acquire();
        }
        return running;
    }
    std::unique_ptr<PrinterStatusHandle> openPrinter(const QString &name) override
    {
        return m_cups->openPrinter(name);
    }
    QString driverName(const QString &name) override { return m_cups->driverName(name); }

private:
    std::unique_ptr<PrinterStatusSource> m_cups = kelvane::platform::createCupsStatusSource();
    std::atomic_int &m_polls;
    Hold &m_hold;
};

} // namespace

class TestCupsStatus : public QObject
{
    Q_OBJECT

private:
    std::atomic_int m_polls{0};
    CountedCupsSource::Hold m_hold;
    // The thread's reports as the window gets them: queued to this thread, in order.
    QStringList m_status, m_supply, m_name;

    // Waits until the thread has made two more whole polls and their reports are here.
    bool settled()
    {
        const int target = m_polls + 3;
        const bool polled = QTest::qWaitFor([&] { return m_polls >= target; }, Budget);
        QCoreApplication::sendPostedEvents();
        return polled;
    }

private slots:
    void theThreadSeesEachChangeOnce()
    {
        if (!QFile::exists(QStringLiteral("/usr/sbin/cupsd")))
            QSKIP("cupsd is not installed");
        PrivateCupsd cupsd;
        QVERIFY2(cupsd.start(), qPrintable(cupsd.error()));
        QVERIFY(cupsd.addRasterQueue(Queue, {"-o", "supply-identifier-default=" + Supply}));

        StatusThread thread(std::make_unique<CountedCupsSource>(m_polls, m_hold), Poll);
        thread.setPrinterName(Queue);
        connect(&thread, &AbstractStatusThread::printerStatusChanged, this, [this](const QString &s) { m_status << s; });
        connect(&thread, &AbstractStatusThread::supplyIdChanged, this, [this](const QString &s) { m_supply << s; });
        connect(&thread, &AbstractStatusThread::printerNameChanged, this, [this](const QString &s) { m_name << s; });
        thread.start();
        QTRY_COMPARE_WITH_TIMEOUT(m_name.size(), 1, Budget);
        QVERIFY(settled());
        QCOMPARE(m_status, QStringList{"0"});
        QCOMPARE(m_supply, QStringList{Supply});
        QCOMPARE(m_name, QStringList{Queue});

        // Each step is seen, and once.
        const auto step = [&](const QString &program, const QStringList &args, const QStringList &reports,
                              const QString &expected) {
            const qsizetype before = reports.size();
            cupsd.run(program, args);
            QTRY_VERIFY_WITH_TIMEOUT(reports.size() > before, Budget);
            QVERIFY(settled());
            QCOMPARE(reports.mid(before), QStringList{expected});
        };
        step("cupsdisable", {Queue}, m_status, "20");
        step("cupsenable", {Queue}, m_status, "0");
        step("cupsreject", {Queue}, m_status, "255");
        step("cupsaccept", {Queue}, m_status, "0");
        step("lpadmin", {"-p", Queue, "-o", "supply-identifier-default=00098C8021004040ABCE"}, m_supply,
             "00098C8021004040ABCE");
        step("lpadmin", {"-p", Queue, "-o", "supply-identifier-default=short"}, m_supply, "");
        QCOMPARE(m_name.size(), 1);

        // The scheduler stops right after the thread found it running, before it reads
        // the queue: 254, once, and never first a printer that cannot be read.
        const qsizetype before = m_status.size();
        m_hold.wanted = true;
        QVERIFY(m_hold.held.tryAcquire(1, Budget));
        cupsd.stop();
        m_hold.released.release();
        QTRY_VERIFY_WITH_TIMEOUT(m_status.size() > before, Budget);
        QVERIFY(settled());
        QCOMPARE(m_status.mid(before), QStringList{"254"});

        thread.stop();
        QVERIFY(thread.wait(Budget));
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
        QVERIFY(cupsd.addRasterQueue(QStringLiteral("kept")));
        auto handle = source->openPrinter(QStringLiteral("plain"));
        auto kept = source->openPrinter(QStringLiteral("kept"));
        QVERIFY(handle && kept);
        QCOMPARE(handle->statusCode(), QStringLiteral("0"));
        QCOMPARE(handle->supplyIdentifier(), QString());
        QVERIFY(!handle->refresh());
        // The queue goes away while watched: everything reads empty.
        cupsd.run("lpadmin", {"-x", "plain"});
        QVERIFY(handle->refresh());
        QCOMPARE(handle->statusCode(), QString());
        QCOMPARE(handle->printerName(), QString());
        // The scheduler stops: no answer is no news.
        cupsd.stop();
        QVERIFY(!source->spoolerRunning());
        QVERIFY(!kept->refresh());
        QCOMPARE(kept->statusCode(), QStringLiteral("0"));
        QCOMPARE(kept->printerName(), QStringLiteral("kept"));
    }
};

QTEST_MAIN(TestCupsStatus)
#include "tst_cupsstatus.moc"
