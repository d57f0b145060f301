/*
 * Tells whether a known printer is present, matching USB hardware ids first and, only when the
 * desktop flag is set, the spooler's driver names after them.
 */
#include "printerdiscovery.h"

#include "config.h"

#include "spoolerprinters.h"
#include "usbdevices.h"

const QStringList &printerHardwareIds()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QStringList ids = {
        QStringLiteral("VID_3A5D&PID_0411"),
        QStringLiteral("VID_3A5D&PID_0413"),
        QStringLiteral("VID_3A5D&PID_0417"),
        QStringLiteral("VID_3B09&PID_0001"),
    };
    return ids;
}

bool findUsbPrinters(bool isDesktop)
{
    using namespace kelvane::platform;
    const QStringList devices = usbHardwareIds();
    for (const QString &device : devices) {
        if (hardwareIdMatches(device, printerHardwareIds()))
            return true;
    }
    if (!isDesktop)
        return false;
    const QList<SpoolerPrinter> printers = spoolerPrinters();
    for (const SpoolerPrinter &printer : printers) {
        // Found anywhere in the driver name, but only in this exact letter case.
        if (printer.driverName.contains(QLatin1String("Orlix"), Qt::CaseSensitive))
            return true;
    }
    return false;
}

bool findUsbPrinters()
{
    return findUsbPrinters(Config::instance()->isDesktop());
}
