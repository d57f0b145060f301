#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace kelvane::platform {

inline constexpr int SupplyIdentifierLength = 20;

// What the printer status thread reads of the spooler: whether the spooler runs, and for
// one printer its status code, the identifier of its loaded supply (label stock) and its
// name. All calls are made on the status thread.

// An open printer: the values as last read by refresh().
class PrinterStatusHandle
{
public:
    virtual ~PrinterStatusHandle() = default;

    // Reads the printer's values again; true when any of them changed since the last
    // read (the printer's change notification). A read that gets no answer changes
    // nothing: whether the spooler stopped is spoolerRunning()'s to tell.
    virtual bool refresh() = 0;

    // The status code as text, the first comma-separated field a decimal code: 0 ready,
    // 1 paper out, 2 paper jam, 3 ribbon out, 4 head up, 20 paused, 50 printing, 255
    // offline (not taking jobs). Empty when the printer could not be read.
    virtual QString statusCode() const = 0;
    // The supply identifier as the printer gives it, or empty. A valid one has exactly
    // SupplyIdentifierLength characters; callers refuse others.
    virtual QString supplyIdentifier() const = 0;
    // The printer's name as the spooler knows it, or empty.
    virtual QString printerName() const = 0;
};

class PrinterStatusSource
{
public:
    virtual ~PrinterStatusSource() = default;

    // Whether the spooler runs.
    virtual bool spoolerRunning() = 0;
    // Opens the named printer and reads it once; null when it cannot be opened (no
    // spooler, no such printer).
    virtual std::unique_ptr<PrinterStatusHandle> openPrinter(const QString &name) = 0;
    // The name of the driver the printer prints through; empty when unknown.
    virtual QString driverName(const QString &name) = 0;
};

// The CUPS scheduler named by the environment (CUPS_SERVER, or the system's): the
// spooler runs while the scheduler answers; a printer is a queue. The status code comes
// from the queue's state and reasons, the supply identifier from the queue's option
// "supply-identifier" (its default, set with lpadmin -p <queue> -o
// supply-identifier-default=<id>), the driver name from its make and model.
std::unique_ptr<PrinterStatusSource> createCupsStatusSource();

// The program's status source: the CUPS one, unless a test has put a factory of its own
// in place (an empty function restores CUPS).
std::unique_ptr<PrinterStatusSource> createStatusSource();
using StatusSourceFactory = std::function<std::unique_ptr<PrinterStatusSource>()>;
void setStatusSourceFactory(StatusSourceFactory factory);

// The status code that a CUPS queue's state (3 idle, 4 processing, 5 stopped), state
// reasons and acceptance of jobs come to.
QString cupsStatusCode(int state, const QStringList &reasons, bool acceptingJobs);

} // namespace kelvane::platform
