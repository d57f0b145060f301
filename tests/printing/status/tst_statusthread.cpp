// The status thread over a scripted spooler: what it reports, when, through which
// printer connection, and how it ends.
#include "statusthread.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QSignalSpy>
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

} // namespace

class TestStatusThread : public QObject
{
    Q_OBJECT

private:
    Spooler m_spooler;
    std::unique_ptr<StatusThread> m_thread;
    std::unique_ptr<QSignalSpy> m_status, m_supply, m_name;

    void start()
    {
        m_thread = std::make_unique<StatusThread>(std::make_unique<FakeSource>(m_spooler), Poll);
        m_thread->setPrinterName(QStringLiteral("Korvel Vonta 300"));
        m_status = std::make_unique<QSignalSpy>(m_thread.get(), &AbstractStatusThread::printerStatusChanged);
        m_supply = std::make_unique<QSignalSpy>(m_thread.get(), &AbstractStatusThread::supplyIdChanged);
        m_name = std::make_unique<QSignalSpy>(m_thread.get(), &AbstractStatusThread::printerNameChanged);
        m_thread->start();
    }

    template<class F>
    void change(F f)
    {
        QMutexLocker lock(&m_spooler.mutex);
        f(m_spooler);
        ++m_spooler.serial;
    }

    static QStringList values(const QSignalSpy &spy)
    {
        QStringList out;
        for (const QList<QVariant> &args : spy)
            out << args[0].toString();
        return out;
    }

    int opens()
    {
        QMutexLocker lock(&m_spooler.mutex);
        return m_spooler.opens;
    }

    // Lets the thread run a few polls more, so that a report too many would show.
    void settle() { QTest::qWait(4 * Poll); }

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
        m_status.reset();
        m_supply.reset();
        m_name.reset();
        m_thread.reset(); // stops and waits
    }

    void firstReadReportsEverythingOnceAndRepeatsNothing()
    {
        change([](Spooler &s) { s.notifyAlways = true; });
        start();
        QTRY_COMPARE(m_status->size(), 1);
        settle();
        QCOMPARE(values(*m_status), QStringList{"0"});
        QCOMPARE(values(*m_supply), QStringList{"00098C8021004040ABCD"});
        QCOMPARE(values(*m_name), QStringList{"Korvel Vonta 300"});
    }

    void changesAreReportedAsTheyCome()
    {
        start();
        QTRY_COMPARE(m_status->size(), 1);
        const QString longStatus = QStringLiteral("1,") + QString(126, QLatin1Char('x'));
        change([&](Spooler &s) { s.status = longStatus; });
        QTRY_COMPARE(m_status->size(), 2);
        // An identifier of 19 or 21 characters reads empty.
        change([](Spooler &s) { s.supply = QStringLiteral("00098C8021004040ABC"); });
        QTRY_COMPARE(m_supply->size(), 2);
        change([](Spooler &s) { s.supply = QStringLiteral("00098C8021004040ABCDE"); });
        settle();
        change([](Spooler &s) { s.supply = QStringLiteral("00098C8021004040ABCE"); });
        QTRY_COMPARE(m_supply->size(), 3);
        settle();
        QCOMPARE(values(*m_status), (QStringList{"0", longStatus})); // whole, never split
        QCOMPARE(values(*m_supply), (QStringList{"00098C8021004040ABCD", "", "00098C8021004040ABCE"}));
        QCOMPARE(m_name->size(), 1);
    }

    void anOfflinePrinterIsReadThroughAFreshConnection()
    {
        change([](Spooler &s) { s.status = QStringLiteral("255"); });
        start();
        QTRY_COMPARE(m_status->size(), 1);
        QTRY_COMPARE(opens(), 2); // the watch and the first read's own
        change([](Spooler &s) { s.status = QStringLiteral("0"); });
        QTRY_COMPARE(m_status->size(), 2);
        QCOMPARE(opens(), 3);
        change([](Spooler &s) { s.status = QStringLiteral("20"); });
        QTRY_COMPARE(m_status->size(), 3);
        settle();
        QCOMPARE(opens(), 3); // after any other status, the watched one serves
    }

    void theSpoolerStoppingIsReportedAtEveryChange()
    {
        start();
        QTRY_COMPARE(m_status->size(), 1);
        change([](Spooler &s) { s.running = false; });
        QTRY_COMPARE(m_status->size(), 2);
        QCOMPARE(m_status->last()[0].toString(), QStringLiteral("254"));
        // Back, but the printer is gone: 254 again, though 254 was the last report.
        change([](Spooler &s) {
            s.running = true;
            s.printerExists = false;
        });
        QTRY_COMPARE(m_status->size(), 3);
        QCOMPARE(m_status->last()[0].toString(), QStringLiteral("254"));
        change([](Spooler &s) { s.running = false; });
        QTRY_COMPARE(m_status->size(), 4);
        // Back with the printer: opened and read again.
        change([](Spooler &s) {
            s.running = true;
            s.printerExists = true;
            s.status = QStringLiteral("50");
        });
        QTRY_COMPARE(m_status->size(), 5);
        settle();
        QCOMPARE(values(*m_status), (QStringList{"0", "254", "254", "254", "50"}));
    }

    void aPrinterThatCannotBeOpenedReportsNothing()
    {
        change([](Spooler &s) { s.printerExists = false; });
        start();
        settle();
        QCOMPARE(m_status->size() + m_supply->size() + m_name->size(), 0);
        // Nothing but a change of the spooler opens it again.
        change([](Spooler &s) { s.printerExists = true; });
        settle();
        QCOMPARE(m_status->size(), 0);
    }

    void stopEndsTheThreadWithinOneWait()
    {
        StatusThread thread(std::make_unique<FakeSource>(m_spooler), 60000);
        thread.start();
        QTest::qWait(100); // in its wait by now
        QElapsedTimer timer;
        timer.start();
        thread.stop();
        QVERIFY(thread.wait(5000));
        QVERIFY(timer.elapsed() < 2000);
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
