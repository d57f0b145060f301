#pragma once

#include <QString>
#include <QStringList>

namespace kelvane::platform {

// The USB devices the kernel lists under sysfs, each named by the hardware id Windows
// would give it: "USB\VID_3A5D&PID_0411&REV_0100" (upper-case hex, the revision only
// when the device reports one). Folders without a vendor and product id (hubs'
// interfaces, the root folder's own links) are skipped; an unreadable or missing root
// gives an empty list.
QStringList usbHardwareIds(const QString &sysfsRoot);

// The same under the process-wide root: "/sys/bus/usb/devices" unless a test has
// pointed it elsewhere with setUsbSysfsRoot (an empty path restores the real one).
QStringList usbHardwareIds();
void setUsbSysfsRoot(const QString &root);
QString usbSysfsRoot();

// True when hardwareId contains one of the wanted ids ("VID_3A5D&PID_0411"),
// compared without regard to case.
bool hardwareIdMatches(const QString &hardwareId, const QStringList &wanted);

} // namespace kelvane::platform
