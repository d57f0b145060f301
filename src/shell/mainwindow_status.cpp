// The printer's type, status and supply: the type from the printer's name, the supply of
// a Vonta read at start-up, the status thread's reports on a desktop PC, the supply the
// shell reports on the printer's touch screen, and the notice of a supply change.
#include "mainwindow.h"

#include "config.h"
#include "kelvaneapplication.h"
#include "messages.h"
#include "msgdialog.h"
#include "printermodel.h"
#include "printerstatussource.h"
#include "scene.h"
#include "statusthread.h"
#include "supply.h"

#include <QApplication>
#include <QDebug>
#include <QStatusBar>

namespace {

// The identifier a printer reports without a supply.
const QByteArray NoSupply(kelvane::platform::SupplyIdentifierLength, '0');

} // namespace

void MainWindow::applyDetectedPrinter(const QString &printerName)
{
    Config *config = Config::instance();
    const int type = printerTypeForName(printerName);
    // A printer of a higher resolution draws the label's pictures larger: one they would
    // take past their bound is not taken, and the label keeps the printer it has.
    if (m_scene && !m_scene->hasRoomForPrinterType(type))
        return;
    if (type == printerTypeForModel(QLatin1String(SupplyReportingModel)) && config->isDesktop()) {
        config->setPrinterType(type);
        readPrinterSupply(printerName);
    }
    config->setPrinterType(type);
}

void MainWindow::readPrinterSupply(const QString &printerName)
{
    auto source = kelvane::platform::createStatusSource();
    const auto printer = source->openPrinter(printerName);
    if (!printer)
        return;
    if (!source->driverName(printerName).contains(QLatin1String(SupplyReportingModel), Qt::CaseSensitive))
        return;
    Config::instance()->setSupplyDetected(true);
    const QString status = printer->statusCode();
    if (!status.isEmpty() && printerStatusCode(status) == PrinterOfflineStatus)
        return;
    const QString id = printer->supplyIdentifier();
    if (id.size() != kelvane::platform::SupplyIdentifierLength) {
        // Not the printer's identifier: left alone.
        qDebug("Error: SupplyIdentifier type/length mismatch!!\n");
        return;
    }
    updateSupplySlot(id);
}

// Called again with another printer, it watches that one instead.
void MainWindow::initPrinterStatus(const QString &printerName)
{
    Config *config = Config::instance();
    MsgDialog *link = MsgDialog::instance();
    connect(link, &MsgDialog::rfidSignal, this, &MainWindow::rfidSlot, Qt::UniqueConnection);
    connect(config, &Config::rfidChangedSignal, this, &MainWindow::rfidChangedSlot, Qt::UniqueConnection);

#ifndef KELVANE_REMOTE // Kelvane-Remote has no status thread.
    // Another printer: its own thread, so that the last printer's reports stop. No
    // printer: nothing to watch.
    if (m_statusThread && m_statusThread->printerName() != printerName)
        stopStatusThread();
    if (config->isDesktop() && !m_statusThread && !printerName.isEmpty()) {
        // A child of the window, so that it is stopped and deleted with it at the latest.
        auto *thread = new StatusThread;
        thread->setParent(this);
        connect(thread, &AbstractStatusThread::supplyIdChanged, this, &MainWindow::updateSupplySlot);
        connect(thread, &AbstractStatusThread::printerStatusChanged, this, &MainWindow::updateStatusSlot);
        thread->setPrinterName(printerName);
        m_statusThread = thread;
        thread->start();
    }
#endif
    link->requestRfid();
}

void MainWindow::stopStatusThread()
{
    if (!m_statusThread)
        return;
    m_statusThread->stop();
    m_statusThread->wait();
    delete m_statusThread;
    m_statusThread = nullptr;
}

// Only the states the table names reach the status bar; any other code leaves it as it is.
void MainWindow::showPrinterStatus(int code)
{
    const QString text = printerStatusText(code);
    if (!text.isNull())
        statusMessageSlot(text);
}

// The status thread's reports: an offline printer is told in a box. The bar keeps what
// the window shows there (the item hint, a barcode's trial), so the reports do not
// rewrite it. A report that comes while a command waits (a print waiting for the queue,
// a box) is told once that command is over, unless a later report has overtaken it.
void MainWindow::updateStatusSlot(const QString &status)
{
    if (status.isEmpty())
        return;
    const quint64 report = ++m_statusReports;
    KelvaneApplication::whenNothingWaits(this, [this, status, report] {
        if (report == m_statusReports && printerStatusCode(status) == PrinterOfflineStatus)
            showWarning(nullptr, tr("Printer Status"), tr("The current printer is offline, unable to retrieve supply"));
    });
}

// A new supply may change the label's size and colours: never under a command that
// waits, which still uses them.
void MainWindow::updateSupplySlot(const QString &id)
{
    const QByteArray bytes = id.toLatin1();
    if (bytes.isEmpty() || bytes == NoSupply)
        return;
    KelvaneApplication::whenNothingWaits(this, [bytes] {
        initTrimSupply(bytes.constData(), int(bytes.size()));
        Config::instance()->updateSupply(bytes.constData());
    });
}

void MainWindow::rfidSlot(const QByteArray &id)
{
    // As from the status thread: no identifier, or the printer's "no supply", changes
    // nothing.
    if (id.isEmpty() || id == NoSupply)
        return;
    KelvaneApplication::whenNothingWaits(this, [id] { Config::instance()->updateSupply(id.constData()); });
}

void MainWindow::rfidChangedSlot()
{
    // On the touch screen the supply read at start-up is not announced.
    if (!Config::instance()->isDesktop() && !m_supplyNoticeArmed) {
        m_supplyNoticeArmed = true;
        return;
    }
    QApplication::beep();
    showInformation(this, tr("Notification"), tr("Supply Changed"), 200);
}
