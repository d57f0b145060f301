// The status thread over a scripted spooler: what it reports, when, through which
// printer connection, and how it ends.
#include "statusthread.h"

#include <QMutex>
#include <QMutexLocker>
#include <QTest>

using kelvane::platform::PrinterStatusHandle;
using kelvane::platform::PrinterStatusSource;

namespace {

// The spooler's state as a test sets it; the thread reads it through the handles below.
struct Spooler
{
    QMutex mutex;
    bool running = true;
    bool printerExists = true;
    QString status;
    QString supply;
    QString name = QStringLiteral("Korvel Vonta 300");
    QString driver = QStringLiteral("Orlix Vonta");
    bool notifyAlways = false; // every poll is a change notification
    int opens = 0;             // printer connections opened
    int polls = 0;             // looks at the spooler: one each poll
    int serial = 0;            // bumped by every change a test makes
};

class FakeHandle : public PrinterStatusHandle
{
public:
    explicit FakeHandle(Spooler &s) : m_s(s) { read(); }

    bool refresh() override
    {
        QMutexLocker lock(&m_s.mutex);
        const bool changed = m_s.notifyAlways || m_seen != m_s.serial;
        lock.unlock();
        read();
        return changed;
    }
    QString statusCode() const override { return m_status; }
    QString supplyIdentifier() const override { return m_supply; }
    QString printerName() const override { return m_name; }

private:
    void read()
    {
        QMutexLocker lock(&m_s.mutex);
        const bool there = m_s.running && m_s.printerExists;
        m_status = there ? m_s.status : QString();
        m_supply = there ? m_s.supply : QString();
        m_name = there ? m_s.name : QString();
        m_seen = m_s.serial;
    }

    Spooler &m_s;
    QString m_status, m_supply, m_name;
    int m_seen = -1;
};

class FakeSource : public PrinterStatusSource
{
public:
    explicit FakeSource(Spooler &s) : m_s(s) {}
    bool spoolerRunning() override
    {
        QMutexLocker lock(&m_s.mutex);
        ++m_s.polls;
        return m_s.running;
    }
    std::unique_ptr<PrinterStatusHandle> openPrinter(const QString &) override
    {
        QMutexLocker lock(&m_s.mutex);
        if (!m_s.running || !m_s.printerExists)
            return nullptr;
        ++m_s.opens;
        lock.unlock();
        return std::make_unique<FakeHandle>(m_s);
    }
    QString driverName(const QString &) override
    {
        QMutexLocker lock(&m_s.mutex);
        return m_s.driver;
    }

private:
    Spooler &m_s;
};

constexpr int Poll = 40;
// How long a report may take to arrive: a bound for a machine with every core busy.
constexpr int Budget = 30000;

} // namespace

class TestStatusThread : public QObject
{
    Q_OBJECT

private:
    Spooler m_spooler;
    std::unique_ptr<StatusThread> m_thread;
    // The thread's reports as the window gets them: queued to this thread, in order.
    QStringList m_status, m_supply, m_name;

    void start()
    {
        m_thread = std::make_unique<StatusThread>(std::make_unique<FakeSource>(m_spooler), Poll);
        m_thread->setPrinterName(QStringLiteral("Korvel Vonta 300"));
        connect(m_thread.get(), &AbstractStatusThread::printerStatusChanged, this, [this](const QString &s) { m_status << s; });
        connect(m_thread.get(), &AbstractStatusThread::supplyIdChanged, this, [this](const QString &s) { m_supply << s; });
        connect(m_thread.get(), &AbstractStatusThread::printerNameChanged, this, [this](const QString &s) { m_name << s; });
        m_thread->start();
    }

    template<class F>
    void change(F f)
    {
        QMutexLocker lock(&m_spooler.mutex);
        f(m_spooler);
        ++m_spooler.serial;
    }

    int opens()
    {
        QMutexLocker lock(&m_spooler.mutex);
        return m_spooler.opens;
    }

    int polls()
    {
        QMutexLocker lock(&m_spooler.mutex);
        return m_spooler.polls;
    }

    // Lets the thread run three whole polls more and takes their reports, so that a
    // report too many would show.
    void settle()
    {
        const int target = polls() + 4;
        QVERIFY(QTest::qWaitFor([&] { return polls() >= target; }, Budget));
        QCoreApplication::sendPostedEvents();
    }

private slots:
    void init()
    {
        QMutexLocker lock(&m_spooler.mutex);
        m_spooler.running = true;
        m_spooler.printerExists = true;
        m_spooler.status = QStringLiteral("0");
        m_spooler.supply = QStringLiteral("00098C8021004040ABCD");
        m_spooler.notifyAlways = false;
        m_spooler.opens = 0;
    }

    void cleanup()
    {
        m_thread.reset(); // stops and waits
        m_status.clear();
        m_supply.clear();
        m_name.clear();
    }

    void firstReadReportsEverythingOnceAndRepeatsNothing()
    {
        change([](Spooler &s) { s.notifyAlways = true; });
        start();
        QTRY_COMPARE_WITH_TIMEOUT(m_status.size(), 1, Budget);
        settle();
        QCOMPARE(m_status, QStringList{"0"});
        QCOMPARE(m_supply, QStringList{"00098C8021004040ABCD"});
        QCOMPARE(m_name, QStringList{"Korvel Vonta 300"});
    }

    void changesAreReportedAsTheyCome()
    {
        start();
        QTRY_COMPARE_WITH_TIMEOUT(m_status.size(), 1, Budget);
        const QString longStatus = QStringLiteral("1,") + QString(126, QLatin1Char('x'));
        change([&](Spooler &s) { s.status = longStatus; });
        QTRY_COMPARE_WITH_TIMEOUT(m_status.size(), 2, Budget);
        // An identifier of 19 or 21 characters reads empty.
        change([](Spooler &s) { s.supply = QStringLiteral("00098C8021004040ABC"); });
        QTRY_COMPARE_WITH_TIMEOUT(m_supply.size(), 2, Budget);
        change([](Spooler &s) { s.supply = QStringLiteral("00098C8021004040ABCDE"); });
        settle();
        change([](Spooler &s) { s.supply = QStringLiteral("00098C8021004040ABCE"); });
        QTRY_COMPARE_WITH_TIMEOUT(m_supply.size(), 3, Budget);
        settle();
        QCOMPARE(m_status, (QStringList{"0", longStatus})); // whole, never split
        QCOMPARE(m_supply, (QStringList{"00098C8021004040ABCD", "", "00098C8021004040ABCE"}));
        QCOMPARE(m_name.size(), 1);
    }

    void anOfflinePrinterIsReadThroughAFreshConnection()
    {
        change([](Spooler &s) { s.status = QStringLiteral("255"); });
        start();
        QTRY_COMPARE_WITH_TIMEOUT(m_status.size(), 1, Budget);
        QTRY_COMPARE_WITH_TIMEOUT(opens(), 2, Budget); // the watch and the first read's own
        change([](Spooler &s) { s.status = QStringLiteral("0"); });
        QTRY_COMPARE_WITH_TIMEOUT(m_status.size(), 2, Budget);
        QCOMPARE(opens(), 3);
        change([](Spooler &s) { s.status = QStringLiteral("20"); });
        QTRY_COMPARE_WITH_TIMEOUT(m_status.size(), 3, Budget);
        settle();
        QCOMPARE(opens(), 3); // after any other status, the watched one serves
    }

    void theSpoolerStoppingIsReportedAtEveryChange()
    {
        start();
        QTRY_COMPARE_WITH_TIMEOUT(m_status.size(), 1, Budget);
        change([](Spooler &s) { s.running = false; });
        QTRY_COMPARE_WITH_TIMEOUT(m_status.size(), 2, Budget);
        QCOMPARE(m_status.last(), QStringLiteral("254"));
        // Back, but the printer is gone: 254 again, though 254 was the last report.
        change([](Spooler &s) {
            s.running = true;
            s.printerExists = false;
        });
        QTRY_COMPARE_WITH_TIMEOUT(m_status.size(), 3, Budget);
        QCOMPARE(m_status.last(), QStringLiteral("254"));
        change([](Spooler &s) { s.running = false; });
        QTRY_COMPARE_WITH_TIMEOUT(m_status.size(), 4, Budget);
        // Back with the printer: opened and read again.
        change([](Spooler &s) {
            s.running = true;
            s.printerExists = true;
            s.status = QStringLiteral("50");
        });
        QTRY_COMPARE_WITH_TIMEOUT(m_status.size(), 5, Budget);
        settle();
        QCOMPARE(m_status, (QStringList{"0", "254", "254", "254", "50"}));
    }

    void aPrinterThatCannotBeOpenedReportsNothing()
    {
        change([](Spooler &s) { s.printerExists = false; });
        start();
        settle();
        QCOMPARE(m_status.size() + m_supply.size() + m_name.size(), 0);
        // Nothing but a change of the spooler opens it again.
        change([](Spooler &s) { s.printerExists = true; });
        settle();
        QCOMPARE(m_status.size(), 0);
    }

    void stopEndsTheThreadWithinOneWait()
    {
        // A poll of ten minutes: the thread ends long before its wait would.
        StatusThread thread(std::make_unique<FakeSource>(m_spooler), 600000);
        thread.start();
        QVERIFY(QTest::qWaitFor([&] { return polls() >= 1; }, Budget)); // about to wait
        thread.stop();
        QVERIFY(thread.wait(Budget));
    }

    void supportedPrintersHaveAVontaDriver_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<bool>("supported");
        QTest::newRow("vonta") << "Orlix Vonta 300" << true;
        QTest::newRow("other case") << "Orlix VONTA 300" << false;
        QTest::newRow("other model") << "Orlix Pelix" << false;
        QTest::newRow("unknown") << "" << false;
    }

    void supportedPrintersHaveAVontaDriver()
    {
        QFETCH(QString, driver);
        QFETCH(bool, supported);
        change([&](Spooler &s) { s.driver = driver; });
        StatusThread thread(std::make_unique<FakeSource>(m_spooler), Poll);
        QCOMPARE(thread.isSupportedPrinter(QStringLiteral("q")), supported);
    }
};

QTEST_MAIN(TestStatusThread)
#include "tst_statusthread.moc"
