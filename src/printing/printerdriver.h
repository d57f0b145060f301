#pragma once

#include <QString>

#include <memory>

class DriverSettingsBlock;

namespace kelvane::platform {
class SpoolerJob;
}

// The printer driver as the printer object sees it: opening the printer, the size of its
// settings block and filling a block with the driver's defaults, and a print document
// for the printer. Errors are the spooler's classic codes: 0 for success, 55 for a
// printer that does not exist, 13 for a block the driver cannot describe.
class PrinterDriver
{
public:
    virtual ~PrinterDriver() = default;
    virtual int open(const QString &printerName) = 0;
    virtual void close() = 0;
    // Total size of the printer's settings block; below 1 on failure.
    virtual int blockSize(const QString &printerName) = 0;
    // Fills a block of blockSize() bytes whose dmSize and dmDriverExtra are set.
    virtual int fill(const QString &printerName, DriverSettingsBlock &block) = 0;
    // A print document for the printer; null when the printer cannot take one.
    virtual std::unique_ptr<kelvane::platform::SpoolerJob> createJob(const QString &printerName) = 0;
};

// The driver for CUPS queues. A queue of the maker's printers (a printer type found in
// its name or its make and model) has a private part with the signed sub-block that
// keeps the driver's mode, flag and command texts; other queues have none. The paper
// size starts from the queue's default media.
std::unique_ptr<PrinterDriver> makeCupsPrinterDriver();
