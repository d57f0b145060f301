#pragma once

#include "printerblock.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QPrinter>
#include <QWidget>

#include <functional>
#include <memory>

class PrinterDriver;
class PrintProgress;
class PrintView;
class QPrinterInfo;
class Scene;

namespace kelvane::platform {
class SpoolerJob;
}

// One page image of a print, in print order.
struct PrintPage
{
    // 32-bit RGB as rendered, or already one bit per dot (black = index 1).
    QImage image;
    bool firstPage = true;
    bool lastPage = true;
    bool rotated = false;
};

// The frameless "printing" picture shown while a large label renders. It is modal: the
// window takes no input while it stands.
class PrintingMessage : public QWidget
{
public:
    PrintingMessage();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_pixmap;
};

// What the printer needs of the window that prints: the label scene with its print
// views, the label file's name for the document, and the window to lower when a second
// print dialog is asked for.
struct PrintSource
{
    Scene *scene = nullptr;
    std::function<QList<PrintView *>()> views;
    std::function<QString()> documentName;
};

// The print dialog's answer: the printer and copies the user chose. The paper is the
// label's own.
struct PrintDialogAnswer
{
    bool accepted = false;
    QString printerName;
    int copies = 1;
};

// The program's print device: a QPrinter bound to one spooler queue, with the driver
// settings block that carries paper, copies and the printer's commands. It renders the
// label into page images and sends them as one spooler document per run (pagerender.cpp,
// printjob.cpp), and runs the print dialog and the driver's page setup (printer.cpp).
class Printer : public QPrinter
{
public:
    // For the printer that info names, through the CUPS driver or the one given.
    Printer(const QPrinterInfo &info, QWidget *mainWindow);
    Printer(const QPrinterInfo &info, QWidget *mainWindow, std::unique_ptr<PrinterDriver> driver);
    ~Printer() override;

    void setSource(const PrintSource &source) { m_source = source; }

    // The settings block.
    int getDevMode();
    int fillDevMode();
    bool openPrinter();
    void setPaperSize();
    void paperSizeToLabel();
    bool updateDevMode(int widthPx, int heightPx, uint mode, bool copiesOne, bool rotated);
    const DriverSettingsBlock &devMode() const { return m_devMode; }
    void setDevMode(const DriverSettingsBlock &block);

    // Printer choice (modal). The print dialog runs through the runner, which tests
    // replace; by default it is a QPrintDialog on this printer.
    bool selectPrinter();
    bool pageSetupDialog();
    using PrintDialogRunner = std::function<PrintDialogAnswer(Printer *printer, int copies)>;
    using PageSetupRunner = std::function<bool(Printer *printer, DriverSettingsBlock &block)>;
    void setDialogRunners(PrintDialogRunner print, PageSetupRunner pageSetup);

    // Renders the label into pages and sends them. Both return true when every page went
    // to the spooler; false when nothing or not all of it did (no settings block, a
    // failed step, already reported in a message box, or a cancel).
    bool printScene();
    // Sends the pages of `pages`; always leaves the list empty.
    bool printImages();
    // A print in progress stops before its next page.
    void requestCancel() { cancelRequested = true; }

    // A run of labels, one print each. Before each label: its name ("sequence number
    // 12"), which a failure's message gives; once the run has gone on for a while a box
    // names the label under way, the window handles its events between labels, and the
    // box's Cancel stops the run. False when the user has stopped it. endRun() closes it.
    bool startRunLabel(const QString &name);
    void endRun();

    // The most copies the print dialog's box offers.
    static constexpr int MaxCopies = 999;

    QWidget *mainWindow = nullptr;
    PrintingMessage printingMessage;
    int copies = 1;
    bool dialogOpen = false;
    bool cancelRequested = false;
    bool labelSizeFromDriver = false;
    int savedCanvasHeight = 0;
    int savedCanvasWidth = 0;
    QList<PrintPage *> pages;
    QByteArray printerName;
    int driverFlag = 1;
    int savedPrinterType = 0;
    QByteArray previousPrinterName;

private:
    void clearPages();
    void closeHandle();
    // Points the QPrinter, the driver handle and the block at another queue.
    bool retarget(const QByteArray &name);
    DriverSettingsBlock::PageContext pageContext() const;
    // The page as one bit per dot (Qt's dithering for pages with grey).
    static QImage monoPage(const QImage &page);
    void renderView(PrintView *view, const QSize &canvas);
    // Starts a document, waiting while the spooler has no room for it; false when it
    // could not start (failed names the step) or the user cancelled the wait.
    bool startDocument(kelvane::platform::SpoolerJob &job, const QString &name, QString &failed);
    PrintProgress *progress();

    std::unique_ptr<PrinterDriver> m_driver;
    bool m_handleOpen = false;
    DriverSettingsBlock m_devMode;
    PrintSource m_source;
    PrintDialogRunner m_printDialog;
    PageSetupRunner m_pageSetup;
    // A label of several pages whose copies stopped part-way in a run: which copies went
    // out, so that the run, started again at that label, does not print them twice.
    struct CopiesDone
    {
        QByteArray printer;
        QString label;
        int copies = 0;
        size_t pages = 0; // the pages' key
        int done = 0;
        bool isSameLabel(const CopiesDone &other) const;
    };
    CopiesDone m_copiesDone;
    // The label of the run under way, and how long the run has been going.
    QString m_runLabel;
    QElapsedTimer m_runClock;
    QPointer<PrintProgress> m_progress;
    bool m_printing = false;
};
