// The main window's share of the printer's status and supply: the type and supply of
// the printer found at start-up, the status thread's reports (an offline printer in a
// box), the supply reports of the thread and the shell, and the supply-change notice.
#include "../files/desktopsettings.h"
#include "config.h"
#include "mainwindow.h"
#include "messages.h"
#include "printerstatussource.h"
#include "screen.h"
#include "statusthread.h"
#include "supply.h"
#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QMutex>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

using kelvane::platform::PrinterStatusHandle;
using kelvane::platform::PrinterStatusSource;

namespace {

// One printer whose values a test sets; every source the window makes reads it.
struct ScriptedPrinter
{
    QMutex mutex;
    QString name;
    QString driver;
    QString status;
    QString supply;
    int serial = 0;
    int polls = 0; // the status threads' looks at the spooler, one each poll
};
ScriptedPrinter g_printer;

int polls()
{
    QMutexLocker lock(&g_printer.mutex);
    return g_printer.polls;
}

class ScriptedHandle : public PrinterStatusHandle
{
public:
    ScriptedHandle() { refresh(); }
    bool refresh() override
    {
        QMutexLocker lock(&g_printer.mutex);
        const bool changed = m_serial != g_printer.serial;
        m_serial = g_printer.serial;
        m_status = g_printer.status;
        m_supply = g_printer.supply;
        m_name = g_printer.name;
        return changed;
    }
    QString statusCode() const override { return m_status; }
    QString supplyIdentifier() const override { return m_supply; }
    QString printerName() const override { return m_name; }

private:
    int m_serial = -1;
    QString m_status, m_supply, m_name;
};

class ScriptedSource : public PrinterStatusSource
{
public:
    bool spoolerRunning() override
    {
        QMutexLocker lock(&g_printer.mutex);
        ++g_printer.polls;
        return true;
    }
    std::unique_ptr<PrinterStatusHandle> openPrinter(const QString &name) override
    {
        QMutexLocker lock(&g_printer.mutex);
        if (name != g_printer.name)
            return nullptr;
        lock.unlock();
        return std::make_unique<ScriptedHandle>();
    }
    QString driverName(const QString &name) override
    {
        QMutexLocker lock(&g_printer.mutex);
        return name == g_printer.name ? g_printer.driver : QString();
    }
};

void setPrinter(const QString &name, const QString &driver, const QString &status, const QString &supply)
{
    QMutexLocker lock(&g_printer.mutex);
    g_printer.name = name;
    g_printer.driver = driver;
    g_printer.status = status;
    g_printer.supply = supply;
    ++g_printer.serial;
}

const QString Vonta = QStringLiteral("Korvel Vonta 300");
constexpr int Poll = 10;
// How long a report may take to arrive: a bound for a machine with every core busy.
constexpr int Budget = 30000;
const QByteArray WideStock = "0009908021004060"; // a 6 inch continuous roll

} // namespace

class TestPrinterStatusWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> m_window;

    QString barText() const { return m_window->statusBar()->currentMessage(); }

    void picture(const QString &name)
    {
        const QString folder = QDir::tempPath() + QLatin1String("/kelvane-status-pictures");
        QDir().mkpath(folder);
        m_window->grab().save(folder + QLatin1Char('/') + name + QLatin1String(".png"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(writeDesktopSettings());
        kelvane::platform::setStatusSourceFactory([] { return std::make_unique<ScriptedSource>(); });
    }

    void init()
    {
        setPrinter(Vonta, QStringLiteral("Orlix Vonta"), QStringLiteral("0"), QString());
        kelvane::setLargeScreenOverride(0);
        m_window = std::make_unique<MainWindow>();
        setMainWindowInstance(m_window.get());
        m_window->init();
    }

    void cleanup()
    {
        setMainWindowInstance(nullptr);
        m_window.reset();
        kelvane::setLargeScreenOverride(-1);
    }

    void detectedPrinterTypes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("supply");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("detected");
        QTest::addColumn<QByteArray>("supplyId");
        QTest::newRow("vonta with supply") << Vonta << "0" << "0009908021004060ABCD" << 64 << true
                                           << QByteArray("0009908021004060ABCD");
        QTest::newRow("vonta offline") << Vonta << "255,offline" << "0009908021004060ABCD" << 64 << true
                                       << QByteArray();
        QTest::newRow("vonta, identifier too short") << Vonta << "0" << "0009908021004060ABC" << 64 << true
                                                     << QByteArray();
        QTest::newRow("fendo") << "Korvel Fendo 203" << "0" << "0009908021004060ABCD" << 32 << false
                               << QByteArray();
        QTest::newRow("no brand") << "Office Vonta" << "0" << "0009908021004060ABCD" << -1 << false
                                  << QByteArray();
    }

    void detectedPrinterTypes()
    {
        QFETCH(QString, name);
        QFETCH(QString, status);
        QFETCH(QString, supply);
        QFETCH(int, type);
        QFETCH(bool, detected);
        QFETCH(QByteArray, supplyId);
        kelvane::test::MessageRecorder boxes; // the supply-change notice
        setPrinter(name, QStringLiteral("Orlix Vonta"), status, supply);
        Config *config = Config::instance();
        const QByteArray before = config->supplyId();
        m_window->applyDetectedPrinter(name);
        QCOMPARE(config->printerType(), type);
        QCOMPARE(config->supplyDetected(), detected);
        QCOMPARE(config->supplyId(), supplyId.isEmpty() ? before : supplyId);
    }

    // The status thread's reports leave the status bar to the window: the item hint stays
    // through a print. Only an offline printer is told, in a box.
    void statusReports()
    {
        kelvane::test::MessageRecorder boxes;
        m_window->statusMessageSlot(QStringLiteral("hint"));
        for (const char *status : {"50", "60", "0", "4", "12", "abc", "", "254"})
            m_window->updateStatusSlot(QString::fromLatin1(status));
        QCOMPARE(barText(), QStringLiteral("hint"));
        QCOMPARE(boxes.count(), 0);

        m_window->updateStatusSlot(QStringLiteral("255,cover"));
        QCOMPARE(boxes.titles(), QStringList{"Printer Status"});
        QCOMPARE(boxes.texts(), QStringList{"The current printer is offline, unable to retrieve supply"});
        QCOMPARE(barText(), QStringLiteral("hint"));

        // The state the printer's shell reports shows its text; a code without one leaves
        // the bar as it is.
        m_window->showPrinterStatus(60);
        QCOMPARE(barText(), QStringLiteral("Data in process"));
        m_window->showPrinterStatus(12);
        m_window->showPrinterStatus(255);
        QCOMPARE(barText(), QStringLiteral("Data in process"));
    }

    void supplyReports()
    {
        kelvane::test::MessageRecorder boxes;
        Config *config = Config::instance();
        const QByteArray before = config->supplyId();
        m_window->updateSupplySlot(QString());
        m_window->updateSupplySlot(QStringLiteral("00000000000000000000"));
        m_window->rfidSlot(QByteArray());
        m_window->rfidSlot("00000000000000000000");
        QCOMPARE(config->supplyId(), before);

        m_window->updateSupplySlot(QStringLiteral("0009908021004060ABCD"));
        QCOMPARE(config->supplyId(), QByteArray("0009908021004060ABCD"));
        m_window->rfidSlot(WideStock);
        QCOMPARE(config->supplyId(), WideStock);
        initTrimSupply(WideStock.constData(), int(WideStock.size()));
        QCOMPARE(getRollWidthInches(), 6);
    }

    void supplyChangeNotice()
    {
        kelvane::test::MessageRecorder boxes;
        m_window->rfidChangedSlot();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.records()[0].kind, kelvane::MessageKind::Information);
        QCOMPARE(boxes.titles(), QStringList{"Notification"});
        QCOMPARE(boxes.texts(), QStringList{"Supply Changed"});

        // On the touch screen the first change (the supply read at start) is not told.
        auto touch = std::make_unique<MainWindow>();
        Config::instance()->setDesktop(false);
        touch->rfidChangedSlot();
        QCOMPARE(boxes.count(), 1);
        touch->rfidChangedSlot();
        QCOMPARE(boxes.count(), 2);
        Config::instance()->setDesktop(true);
    }

    void theStatusThreadReachesTheWindow()
    {
        // The window's threads look every few milliseconds, so that a report the window
        // should no longer get would come within the test.
        StatusThread::setDefaultPollMs(Poll);
        const auto restorePoll = qScopeGuard([] { StatusThread::setDefaultPollMs(0); });
        kelvane::test::MessageRecorder boxes;
        setPrinter(Vonta, QStringLiteral("Orlix Vonta"), QStringLiteral("50"), QStringLiteral("0009908021004060ABCD"));
        m_window->initPrinterStatus(Vonta);
        QTRY_COMPARE_WITH_TIMEOUT(Config::instance()->supplyId(), QByteArray("0009908021004060ABCD"), Budget);
        setPrinter(Vonta, QStringLiteral("Orlix Vonta"), QStringLiteral("255"), QString());
        QTRY_COMPARE_WITH_TIMEOUT(boxes.count(), 1, Budget);
        // Another printer chosen: the last one's reports stop. The other printer's thread
        // polls as often as the last one's did; after a few of its polls, and the reports
        // of any thread delivered, the last printer going offline again has told nothing.
        m_window->initPrinterStatus(QStringLiteral("Korvel Fendo"));
        setPrinter(Vonta, QStringLiteral("Orlix Vonta"), QStringLiteral("1"), QString());
        setPrinter(Vonta, QStringLiteral("Orlix Vonta"), QStringLiteral("255,again"), QString());
        const int seen = polls();
        QVERIFY(QTest::qWaitFor([&] { return polls() >= seen + 5; }, Budget));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(boxes.count(), 1);
        m_window->stopStatusThread();
        m_window->stopStatusThread(); // once is enough; twice does no harm

        // A window that goes with its thread still running stops it first.
        m_window->initPrinterStatus(Vonta);
        m_window.reset();
    }

    void pictures()
    {
        // The status bar with the printer online, offline and after a supply change, with
        // the boxes the window shows, for a person to look at.
        const QString folder = QDir::tempPath() + QLatin1String("/kelvane-status-pictures");
        kelvane::test::RealBoxes realBoxes;
        int boxNumber = 0;
        QTimer boxGrabber;
        connect(&boxGrabber, &QTimer::timeout, this, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                box->grab().save(folder + QStringLiteral("/box-%1.png").arg(++boxNumber));
                box->done(QMessageBox::Ok);
            }
        });
        boxGrabber.start(50);
        m_window->resize(900, 500);
        m_window->show();
        m_window->updateStatusSlot(QStringLiteral("0"));
        picture(QStringLiteral("online"));
        m_window->updateStatusSlot(QStringLiteral("255"));
        picture(QStringLiteral("offline"));
        m_window->updateStatusSlot(QStringLiteral("20"));
        m_window->initPrinterStatus(Vonta);
        m_window->stopStatusThread();
        // The label follows the printer's supply (the label setup's choice).
        m_window->applyDetectedPrinter(Vonta);
        Config::instance()->setUserSelect(false);
        m_window->updateSupplySlot(QString::fromLatin1(WideStock) + QStringLiteral("ABCD"));
        picture(QStringLiteral("supply-changed"));
        QCOMPARE(boxNumber, 2);
    }
};

QTEST_MAIN(TestPrinterStatusWindow)
#include "tst_printerstatuswindow.moc"
