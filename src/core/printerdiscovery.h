#pragma once

#include <QStringList>

// The maker's printers as USB hardware ids, in the order they are tried.
const QStringList &printerHardwareIds();

// True when one of the maker's printers is attached: a USB device whose hardware id
// holds one of printerHardwareIds() (any case), or, on a desktop PC, a spooler queue
// whose driver names the maker ("Orlix", case counts). A spooler that cannot be
// reached counts as "not found" for that step; nothing is reported.
bool findUsbPrinters(bool isDesktop);
// The same for the setting the program runs in (Config::isDesktop).
bool findUsbPrinters();
