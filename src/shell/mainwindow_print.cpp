// Printing: the printer found for the window, the print entry with its checks, the
// print-type page, the current label and the sequence and merge runs, and the dialogs.
#include "mainwindow.h"

#include "canvasitem.h"
#include "config.h"
#include "displayview.h"
#include "mergemenu.h"
#include "messages.h"
#include "numberfields.h"
#include "printer.h"
#include "printerdiscovery.h"
#include "printjob.h"
#include "printtype.h"
#include "printviews.h"
#include "scene.h"
#include "seqmenu.h"
#include "supplydialog.h"

#include <QLocale>
#include <QPrinterInfo>

namespace {

// The print dialog. A printer chosen there is the one whose status is watched from then
// on, whether or not the dialog went on to print.
bool choosePrinter(MainWindow *window, Printer *printer)
{
    const QByteArray before = printer->printerName;
    const bool accepted = printer->selectPrinter();
    if (printer->printerName != before)
        window->initPrinterStatus(QString::fromUtf8(printer->printerName));
    return accepted;
}

} // namespace

// The window's printing parts: the printer (made when one is found), the print-type page
// (a window of its own) and the print tiles over the scene. A child of the window, so it
// goes with it; the tiles' views go with the scene.
class PrintParts : public QObject
{
public:
    explicit PrintParts(QObject *parent) : QObject(parent) {}
    ~PrintParts() override
    {
        delete printType;
        delete printer;
    }

    Printer *printer = nullptr;
    PrintType *printType = nullptr;
    PrintViews *printViews = nullptr;
};

PrintParts *MainWindow::printParts()
{
    if (!m_printParts) {
        m_printParts = new PrintParts(this);
        m_printParts->printType = new PrintType;
        connect(m_printParts->printType, &PrintType::printCurrentSignal, this, &MainWindow::printCurrentSlot);
        connect(m_printParts->printType, &PrintType::printSequenceSignal, this, &MainWindow::printSequenceSlot);
        connect(m_printParts->printType, &PrintType::printMergeSignal, this, &MainWindow::printMergeSlot);
        m_printParts->printViews = new PrintViews(m_scene);
        m_printParts->printViews->setParent(m_printParts);
    }
    return m_printParts;
}

Printer *MainWindow::printer() const
{
    return m_printParts ? m_printParts->printer : nullptr;
}

QWidget *MainWindow::printTypePage() const
{
    return m_printParts ? m_printParts->printType : nullptr;
}

QList<PrintView *> MainWindow::printViews() const
{
    return m_printParts ? m_printParts->printViews->views() : QList<PrintView *>();
}

void MainWindow::detectPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return;
    PrintParts *parts = printParts();
    delete parts->printer;
    parts->printer = new Printer(info, this);
    parts->printer->setSource({m_scene, [this] { return printViews(); }, [this] { return m_fileName; }});
    applyDetectedPrinter(info.printerName());
}

// Each way into a print first finishes an entry in a number field: the print uses the
// number the field then shows.
void MainWindow::printSlot()
{
    finishNumberEntry();
    Config *config = Config::instance();
    if (!findUsbPrinters()) {
        showCritical(this, tr("Printer Error"),
                     tr("%1 device not found.\n\nPlease attach a Korvel printer\nand ensure the power is on.")
                         .arg(QStringLiteral("Orlix")));
        m_printAccepted = false;
        return;
    }
    if (!config->isDesktop()) {
        const double width = config->labelWidthDots() / config->printerDpiX();
        if (width > config->maxLabelWidth()) {
            showWarning(this, tr("Printer Warning"),
                        tr("Width %1\" too large for current default printer")
                            .arg(QString::number(width, 'g', QLocale::FloatingPointShortest)));
            m_printAccepted = false;
            return;
        }
    }
    if (!printer())
        detectPrinter();
    if (printer()) {
        const bool sequence = usesSequence();
        const bool merge = usesMergeData();
        if (!sequence && !merge)
            printCurrentSlot();
        else
            printParts()->printType->showChoices(sequence, merge);
    }
    restoreFocusSlot();
}

void MainWindow::printCurrentSlot()
{
    finishNumberEntry();
    printWithDialog();
}

bool MainWindow::printWithDialog()
{
    // The printer first: the dialog needs one.
    if (!printer())
        detectPrinter();
    if (!printer()) {
        m_printAccepted = false;
        return false;
    }
    // A label that cannot take its values, or holds an item it cannot draw, is not
    // offered to the dialog.
    bool refused = false;
    mergeAll(&refused);
    if (refused || !labelDrawable()) {
        m_printAccepted = false;
        return false;
    }
    m_printAccepted = choosePrinter(this, printer());
    return m_printAccepted && printNow();
}

bool MainWindow::labelDrawable()
{
    const CanvasItem *item = m_scene->undrawnItem();
    if (!item)
        return true;
    m_scene->countFailure();
    showWarning(this, tr("Print"),
                tr("The label is not printed: %1 cannot be drawn: %2").arg(item->description(), item->drawProblem()));
    return false;
}

void MainWindow::printNoConfirmSlot()
{
    finishNumberEntry();
    printNow();
}

bool MainWindow::printNow()
{
    if (!printer())
        detectPrinter();
    Printer *p = printer();
    if (!p)
        return false;
    // A label that cannot take its values is not printed with the ones it had.
    bool refused = false;
    mergeAll(&refused);
    if (refused || !labelDrawable())
        return false;
    const bool printed = p->printScene();

    Config *config = Config::instance();
    if (config->isDesktop() && p->savedPrinterType != 0 && p->savedPrinterType != config->printerType()) {
        // Another type of printer: its limits apply to the label from now on.
        const QSizeF size = config->userLabelSize();
        QSizeF shorter = size;
        if (config->isWidthHorizontal())
            shorter.rheight() -= 0.1;
        else
            shorter.rwidth() -= 0.1;
        config->setUserLabelSize(shorter);
        config->setUserLabelSize(size);
        m_view->zoomOut();
        m_view->zoomIn();
    }
    return printed;
}

void MainWindow::printRun(LabelRun run, const std::function<QString(int)> &labelName)
{
    run.starting = [this, labelName](int position) {
        Printer *p = printer();
        return !p || p->startRunLabel(labelName(position));
    };
    run.accepted = [this] { return m_printAccepted; };
    // A label that did not print stops the run there: the next would go out of order.
    run.print = [this](bool withDialog) {
        if (!(withDialog ? printWithDialog() : printNow()))
            m_printAccepted = false;
        return m_printAccepted;
    };
    m_printAccepted = true;
    runLabels(run);
    if (Printer *p = printer())
        p->endRun();
}

void MainWindow::printSequenceSlot()
{
    finishNumberEntry();
    if (!m_seqMenu->checkRun(this))
        return;
    LabelRun run;
    run.first = [this] { return m_seqMenu->first(); };
    run.hasNext = [this] { return m_seqMenu->hasNext(); };
    run.next = [this] { return m_seqMenu->next(); };
    run.prepare = [this] { seqPreviewSlot(true); };
    printRun(run, [](int number) { return tr("sequence number %1").arg(number); });
}

void MainWindow::printMergeSlot()
{
    finishNumberEntry();
    LabelRun run;
    run.first = [this] {
        m_mergeMenu->firstRow();
        return m_mergeMenu->currentRowNumber();
    };
    run.hasNext = [this] { return m_mergeMenu->hasNextRow(); };
    run.next = [this] {
        m_mergeMenu->nextRow();
        return m_mergeMenu->currentRowNumber();
    };
    run.prepare = [this] { mergePreviewSlot(true); };
    printRun(run, [](int row) { return tr("merge row %1").arg(row); });
}

void MainWindow::printDialogSlot()
{
    if (!printer())
        detectPrinter();
    if (printer())
        choosePrinter(this, printer());
    restoreFocusSlot();
}

void MainWindow::pageSetupDialogSlot()
{
    if (!printer())
        detectPrinter();
    if (printer())
        printer()->pageSetupDialog();
    restoreFocusSlot();
}

void MainWindow::supplyInfoDialog()
{
    runSupplyDialog(*Config::instance());
}
