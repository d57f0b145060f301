#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace kelvane::platform {

// A printer queue the spooler knows, with the driver it prints through (for CUPS the
// queue's make and model, which names the driver: "Orlix Pelix 300").
struct SpoolerPrinter
{
    QString name;
    QString driverName;
};

// The spooler's local queues (CUPS destinations, instances left out). An unreachable
// spooler gives an empty list.
QList<SpoolerPrinter> spoolerPrinters();

// Tests replace the spooler with a list of their own; an empty function restores it.
using SpoolerPrinterSource = std::function<QList<SpoolerPrinter>()>;
void setSpoolerPrinterSource(SpoolerPrinterSource source);

} // namespace kelvane::platform
