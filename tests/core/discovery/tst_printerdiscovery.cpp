/*
 * Checks printer detection against a made-up machine, and separately the texts of the units
 * button. Each data row becomes a temporary directory tree of USB ids plus a list of spooler
 * drivers, and both are plugged in through process-wide setters. The row's expected answer must
 * then come from findUsbPrinters() with the desktop flag passed in and again with it set in
 * Config. Since the setters outlast a test, cleanup() has to reset them.
 */
#include "config.h"
#include "printerdiscovery.h"
#include "spoolerprinters.h"
#include "testsupport.h"
#include "unitsbutton.h"
#include "usbdevices.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace kelvane::platform;

class TestPrinterDiscovery : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void discovery_data();
    void discovery();
    void unitsButton();
};

// Qt Test runs this after each data row, also after a failed one. The source installed by
// discovery() holds references to that row's locals, so it must be replaced before a later search
// can call it.
void TestPrinterDiscovery::cleanup()
{
    setUsbSysfsRoot(QString());
    setSpoolerPrinterSource({});
}

void TestPrinterDiscovery::discovery_data()
{
    QTest::addColumn<QStringList>("usb");       // vendor:product of each attached device
    QTest::addColumn<QStringList>("drivers");   // driver of each spooler queue
    QTest::addColumn<bool>("desktop");
    QTest::addColumn<bool>("found");

    const QStringList none;
    const QStringList hubOnly = {"1d6b:0002"};
    const QStringList printer = {"1d6b:0002", "3a5d:0413"};
    const QStringList orlix = {"Generic PostScript", "Orlix Pelix 300 dpi"};
    QTest::newRow("usb printer, touch screen") << printer << none << false << true;
    QTest::newRow("usb printer, desktop") << printer << none << true << true;
    // The vendor differs from the matching rows by one digit, 3a5e against 3a5d, and the matching
    // spooler driver must not help without desktop.
    QTest::newRow("other vendor's usb id") << QStringList{"3a5e:0411"} << orlix << false << false;
    QTest::newRow("spooler only, touch screen") << hubOnly << orlix << false << false;
    QTest::newRow("spooler only, desktop") << hubOnly << orlix << true << true;
    QTest::newRow("driver name case counts") << hubOnly << QStringList{"orlix pelix"} << true << false;
    QTest::newRow("nothing, desktop") << none << QStringList{"Generic PostScript", ""} << true << false;
}

void TestPrinterDiscovery::discovery()
{
    QFETCH(QStringList, usb);
    QFETCH(QStringList, drivers);
    QFETCH(bool, desktop);
    QFETCH(bool, found);

    const QString root = kelvane::test::freshDir(QStringLiteral("sysfs"));
    for (int i = 0; i < usb.size(); ++i) {
        const QString device = root + QStringLiteral("/1-%1").arg(i + 1);
        QDir().mkpath(device);
        // "3a5d:0413" gives "3a5d" and "0413"; a row entry without a colon would make ids[1] out
        // of range.
        const QStringList ids = usb[i].split(QLatin1Char(':'));
        for (const auto &[file, value] : {qMakePair(QStringLiteral("idVendor"), ids[0]),
                                          qMakePair(QStringLiteral("idProduct"), ids[1])}) {
            // The file closes at the end of each pass, so its contents are on disk before the
            // search reads them.
            QFile f(device + QLatin1Char('/') + file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(value.toLatin1() + '\n');
        }
    }
    setUsbSysfsRoot(root);
    // Counts over both searches below, so the zero check covers each of them.
    int spoolerAsked = 0;
    setSpoolerPrinterSource([&] {
        ++spoolerAsked;
        QList<SpoolerPrinter> printers;
        for (const QString &driver : drivers)
            printers.append({QStringLiteral("queue"), driver});
        return printers;
    });

    QCOMPARE(findUsbPrinters(desktop), found);
    Config::instance()->setDesktop(desktop);
    QCOMPARE(findUsbPrinters(), found);
    // The touch screen never asks the spooler; nor does anyone once USB has answered.
    if (!desktop)
        QCOMPARE(spoolerAsked, 0);
}

void TestPrinterDiscovery::unitsButton()
{
    UnitsButton button;
    QCOMPARE(button.sizeHint(), QSize(20, 20));
    QVERIFY(button.isCheckable());
    QCOMPARE(button.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);

    button.setUnits(1);
    QCOMPARE(button.text(), QStringLiteral("mm"));
    // The label names the current unit, while the tips name the one a click would switch to.
    QCOMPARE(button.toolTip(), QStringLiteral("Set Units to inches"));
    QCOMPARE(button.statusTip(), QStringLiteral("Set Units to inches"));
    button.setUnits(2); // not a unit: nothing changes
    QCOMPARE(button.text(), QStringLiteral("mm"));
    QCOMPARE(button.toolTip(), QStringLiteral("Set Units to inches"));
    button.setUnits(0);
    QCOMPARE(button.text(), QStringLiteral("in"));
    QCOMPARE(button.statusTip(), QStringLiteral("Set Units to millimeters"));
}

QTEST_MAIN(TestPrinterDiscovery)
#include "tst_printerdiscovery.moc"
