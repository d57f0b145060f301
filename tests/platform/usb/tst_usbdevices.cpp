/*
 * Builds small fake sysfs trees out of ordinary folders and checks which hardware ids
 * usbHardwareIds reads from them, then checks hardwareIdMatches against a fixed list of wanted
 * ids. The sysfs test passes its root as an argument first and then through setUsbSysfsRoot, which
 * is process-wide state that it resets at its end. The matching test is driven by a table: each
 * row is one id and the answer expected for it.
 */
#include "testsupport.h"
#include "usbdevices.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace kelvane::platform;

namespace {

// One sysfs device folder: the files given (name, content) and nothing else.
void addDevice(const QString &root, const QString &name,
               const QList<QPair<QString, QByteArray>> &files)
{
    // QFile does not create folders, so the device's folder has to exist before its files are
    // opened. mkpath makes the parents too, which the name "usb3/3-2" needs.
    QDir(root).mkpath(name);
    for (const auto &[file, content] : files) {
        QFile f(root + QLatin1Char('/') + name + QLatin1Char('/') + file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
}

} // namespace

class TestUsbDevices : public QObject
{
    Q_OBJECT
private slots:
    void hardwareIdsFromFakeSysfs();
    void missingRootGivesNothing();
    void matching_data();
    void matching();
};

void TestUsbDevices::hardwareIdsFromFakeSysfs()
{
    const QString root = kelvane::test::freshDir(QStringLiteral("usb"));
    // A printer with a revision, a root hub, an interface folder (no ids), a device
    // without a revision, and two with damaged id files.
    addDevice(root, QStringLiteral("1-1"), {{"idVendor", "3a5d\n"}, {"idProduct", "0411\n"}, {"bcdDevice", "0100\n"}});
    addDevice(root, QStringLiteral("usb1"), {{"idVendor", "1d6b\n"}, {"idProduct", "0002\n"}, {"bcdDevice", "0601\n"}});
    addDevice(root, QStringLiteral("1-1:1.0"), {{"bInterfaceClass", "07\n"}});
    // No line ends, and a product of one digit: the id expected is PID_0001, so a short number is
    // padded to four digits.
    addDevice(root, QStringLiteral("2-3"), {{"idVendor", "3B09"}, {"idProduct", "1"}});
    // This folder and the next two are absent from the expected list: a vendor that is not
    // hexadecimal, one of six digits, and one with nothing but a line end.
    addDevice(root, QStringLiteral("2-4"), {{"idVendor", "zz\n"}, {"idProduct", "0411\n"}});
    addDevice(root, QStringLiteral("2-5"), {{"idVendor", "123456\n"}, {"idProduct", "0001\n"}});
    addDevice(root, QStringLiteral("2-6"), {{"idVendor", "\n"}, {"idProduct", "0001\n"}});
    // As in the real sysfs, where each entry links to the device's folder elsewhere.
    const QString elsewhere = kelvane::test::freshDir(QStringLiteral("usb-devices"));
    addDevice(elsewhere, QStringLiteral("usb3/3-2"), {{"idVendor", "3a5d\n"}, {"idProduct", "0417\n"}});
    QVERIFY(QFile::link(elsewhere + QStringLiteral("/usb3/3-2"), root + QStringLiteral("/3-2")));

    // The comparison covers the order as well: the ids follow the folder names 1-1, 2-3, 3-2,
    // usb1, not the order in which the folders were made.
    QCOMPARE(usbHardwareIds(root), QStringList({QStringLiteral("USB\\VID_3A5D&PID_0411&REV_0100"),
                                                QStringLiteral("USB\\VID_3B09&PID_0001"),
                                                QStringLiteral("USB\\VID_3A5D&PID_0417"),
                                                QStringLiteral("USB\\VID_1D6B&PID_0002&REV_0601")}));

    // The process-wide root follows the override and falls back to the real one.
    setUsbSysfsRoot(root);
    QCOMPARE(usbHardwareIds().size(), 4);
    setUsbSysfsRoot(QString());
    QCOMPARE(usbSysfsRoot(), QStringLiteral("/sys/bus/usb/devices"));
}

void TestUsbDevices::missingRootGivesNothing()
{
    QVERIFY(usbHardwareIds(kelvane::test::freshDir(QStringLiteral("usb-empty"))).isEmpty());
    QVERIFY(usbHardwareIds(QStringLiteral("/nonexistent/usb/devices")).isEmpty());
}

void TestUsbDevices::matching_data()
{
    QTest::addColumn<QString>("hardwareId");
    QTest::addColumn<bool>("found");
    QTest::newRow("exact") << "VID_3A5D&PID_0411" << true;
    QTest::newRow("text around") << "USB\\VID_3A5D&PID_0411&REV_0100" << true;
    QTest::newRow("lower case") << "usb\\vid_3a5d&pid_0411&rev_0100" << true;
    QTest::newRow("mixed case") << "Usb\\Vid_3a5D&Pid_0417" << true;
    QTest::newRow("last id") << "USB\\VID_3B09&PID_0001&REV_0002" << true;
    QTest::newRow("other product") << "USB\\VID_3A5D&PID_0412" << false;
    QTest::newRow("other vendor") << "USB\\VID_1D6B&PID_0411" << false;
    // The id is a beginning of a wanted one, not the other way round: the wanted text has to occur
    // whole.
    QTest::newRow("id cut short") << "USB\\VID_3A5D&PID_041" << false;
    QTest::newRow("empty") << "" << false;
}

void TestUsbDevices::matching()
{
    QFETCH(QString, hardwareId);
    QFETCH(bool, found);
    const QStringList wanted = {QStringLiteral("VID_3A5D&PID_0411"), QStringLiteral("VID_3A5D&PID_0413"),
                                QStringLiteral("VID_3A5D&PID_0417"), QStringLiteral("VID_3B09&PID_0001"),
                                QString()};
    QCOMPARE(hardwareIdMatches(hardwareId, wanted), found);
}

QTEST_GUILESS_MAIN(TestUsbDevices)
#include "tst_usbdevices.moc"
