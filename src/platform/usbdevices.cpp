/*
 * Reads vendor, product and revision numbers from the id files of each device folder under a sysfs
 * root and formats them as Windows-style hardware ids. The root is a process-wide setting that the
 * overload without arguments looks up on each call. Matching is a separate substring test on
 * strings alone.
 */
#include "usbdevices.h"

#include <QDir>
#include <QFile>

namespace kelvane::platform {
namespace {

const char defaultRoot[] = "/sys/bus/usb/devices";
QString rootOverride;

// A sysfs id file holds a few hex digits and a newline ("3a5d\n"); anything else
// (missing, empty, not hex, wider than 16 bits) is no id.
bool readHexId(const QString &path, uint *value)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Four digits and a newline fit well within 16 bytes, so a longer file is not read whole.
    const QByteArray text = file.read(16).trimmed();
    bool ok = false;
    const uint id = text.toUInt(&ok, 16);
    if (!ok || text.isEmpty() || id > 0xFFFF)
        return false;
    *value = id;
    return true;
}

} // namespace

QStringList usbHardwareIds(const QString &sysfsRoot)
{
    QStringList ids;
    const QDir root(sysfsRoot);
    const QStringList entries =
        root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QString &entry : entries) {
        const QString device = root.filePath(entry);
        uint vendor = 0;
        uint product = 0;
        if (!readHexId(device + QLatin1String("/idVendor"), &vendor)
            || !readHexId(device + QLatin1String("/idProduct"), &product))
            continue;
        // Width 4 with zero fill keeps leading zeros: 0x411 becomes "0411".
        QString id = QStringLiteral("USB\\VID_%1&PID_%2")
                         .arg(vendor, 4, 16, QLatin1Char('0'))
                         .arg(product, 4, 16, QLatin1Char('0'));
        uint revision = 0;
        if (readHexId(device + QLatin1String("/bcdDevice"), &revision))
            id += QStringLiteral("&REV_%1").arg(revision, 4, 16, QLatin1Char('0'));
        // arg() writes hex digits in lower case; 3a5d becomes 3A5D here.
        ids.append(id.toUpper());
    }
    return ids;
}

QStringList usbHardwareIds()
{
    return usbHardwareIds(usbSysfsRoot());
}

void setUsbSysfsRoot(const QString &root)
{
    rootOverride = root;
}

QString usbSysfsRoot()
{
    return rootOverride.isEmpty() ? QString::fromLatin1(defaultRoot) : rootOverride;
}

bool hardwareIdMatches(const QString &hardwareId, const QStringList &wanted)
{
    for (const QString &id : wanted) {
        // Every string contains the empty string, so an empty wanted id would match any device.
        if (!id.isEmpty() && hardwareId.contains(id, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace kelvane::platform
