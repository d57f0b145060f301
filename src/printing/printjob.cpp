// Sending the page images to the spooler: one document per run, each page prepared in
// the driver settings block and placed in one-bit tiles.
#include "config.h"
#include "messages.h"
#include "pagerender.h"
#include "printjob.h"
#include "printer.h"
#include "printerdriver.h"
#include "printprogress.h"
#include "rounding.h"
#include "spoolerjob.h"
#include "waitscope.h"

#include <QCoreApplication>

#include <memory>
#include <utility>

namespace {

using kelvane::platform::SpoolerJob;
using kelvane::platform::SpoolerPageSetup;

constexpr int TileSize = 3000;
// A run shows its box, and lets the window handle its events between labels, once it
// has gone on this long.
constexpr qint64 RunBoxAfterMs = 500;
// How often a spooler without room for the next document is asked again: soon at first,
// then at most once a second.
constexpr int FirstRetryMs = 50;
constexpr int LastRetryMs = 1000;

// What the driver tells the printer for the pages that follow, from the block.
SpoolerPageSetup pageSetup(const DriverSettingsBlock &block, int printerType, int driverFlag)
{
    const Config *c = Config::instance();
    SpoolerPageSetup s;
    s.paperWidth = block.paperWidth();
    s.paperLength = block.paperLength();
    // The block says landscape for the pages that the label's orientation turns a quarter.
    s.turn = pageTurn(PageRenderOptions::current());
    s.copies = block.copies();
    s.dpiX = roundHalfUp(c->printerDpiX());
    s.dpiY = roundHalfUp(c->printerDpiY());
#ifdef KELVANE_REMOTE
    s.driverMode = block.driverMode(printerType, true);
    s.driverFlag = block.driverFlag(driverFlag, true);
#else
    s.driverMode = block.driverMode(printerType);
    s.driverFlag = block.driverFlag(driverFlag);
#endif
    const int b = block.layoutBOffset();
    if (b >= 0) {
        s.command1 = block.commandText(b + DriverSettingsBlock::LayoutBCommand1);
        s.command2 = block.commandText(b + DriverSettingsBlock::LayoutBCommand2);
    } else if (block.hasLayoutA(printerType)) {
        s.command1 = block.commandText(DriverSettingsBlock::LayoutACommand);
    }
    return s;
}

// The dots of an image, row by row. A row is kept in whole 32-bit words, and what lies
// beyond its last dot (a one-bit row 600 dots wide has a byte more) is whatever the
// memory held: the same page made again may differ there.
size_t dotsKey(const QImage &image, size_t seed)
{
    const qsizetype bits = qsizetype(image.width()) * image.depth();
    const qsizetype whole = bits / 8;
    const int rest = int(bits % 8);
    // The dots of a last, partial byte: its high bits, or its low ones in a one-bit
    // image that keeps its first dot in the lowest bit.
    const uchar restMask = image.format() == QImage::Format_MonoLSB ? uchar((1u << rest) - 1)
                                                                     : uchar(0xFF00u >> rest);
    for (int y = 0; y < image.height(); ++y) {
        const uchar *row = image.constScanLine(y);
        seed = qHashBits(row, size_t(whole), seed);
        if (rest)
            seed = qHashMulti(seed, row[whole] & restMask);
    }
    return seed;
}

// What tells the pages of one label from those of another: their dots.
size_t pagesKey(const QList<PrintPage *> &pages)
{
    size_t key = 0;
    for (const PrintPage *page : pages) {
        const QImage &image = page->image;
        key = dotsKey(image, qHashMulti(key, image.width(), image.height(), image.format(), page->rotated));
    }
    return key;
}

} // namespace

bool Printer::CopiesDone::isSameLabel(const CopiesDone &other) const
{
    return done > 0 && printer == other.printer && label == other.label && copies == other.copies
           && pages == other.pages;
}

bool Printer::printImages()
{
    struct PagesGone
    {
        Printer *printer;
        ~PagesGone() { printer->clearPages(); }
    } pagesGone{this};

    // No block, no print: a block of garbage would reach the printer.
    if (!openPrinter())
        return false;

    Config *c = Config::instance();
    const QString document = m_source.documentName ? m_source.documentName() : QString();
    setDocName(document);
    const int labelClass = c->labelTypeClass(c->labelType());
    const bool withOffsets = labelClass == 0 || labelClass == 1;
    const int offsetH = withOffsets ? c->offsetH() : 0;
    const int offsetV = withOffsets ? c->offsetV() : 0;
    // The copies chosen go into the block: with one page the driver makes them, so a
    // block left at its old count would print that count instead of the one asked for.
    if (copies != m_devMode.copies())
        m_devMode.setCopies(copies);
#ifdef KELVANE_REMOTE
    constexpr bool olderRelease = true;
#else
    constexpr bool olderRelease = false;
#endif
    const int n = int(pages.size());
    const int runs = n > 1 ? copies : 1;
    const int printerType = c->printerType();
    const quint32 mode = m_devMode.driverMode(printerType, olderRelease);
    // The driver's own fields as the job found them: a job that ends before its last page
    // must not leave the pages-before-the-last mode behind for later jobs.
    const QByteArray driverFields = m_devMode.driverFields();

    std::unique_ptr<SpoolerJob> job = m_driver->createJob(QString::fromUtf8(printerName));
    QString failed;
    if (!job || !job->reset(pageSetup(m_devMode, printerType, driverFlag)))
        failed = QStringLiteral("CreateDC");

    // A label of several pages goes as one document a copy. A run that stopped after some
    // copies of a label and starts again at it prints only the copies that are missing.
    const CopiesDone resumed = std::exchange(m_copiesDone, CopiesDone());
    const CopiesDone thisLabel{printerName, m_runLabel, copies, runs > 1 ? pagesKey(pages) : 0, 0};
    const int firstRun = runs > 1 && !m_runLabel.isEmpty() && resumed.isSameLabel(thisLabel) ? resumed.done : 0;
    int run = firstRun;
    bool finished = false;
    for (; failed.isEmpty() && run < runs && !cancelRequested; ++run) {
        if (!startDocument(*job, document, failed))
            break;
        for (PrintPage *page : std::as_const(pages)) {
            if (cancelRequested)
                break;
            const int w = page->image.width(), h = page->image.height();
            if (updateDevMode(w, h, page->lastPage ? mode : 0, n > 1, page->rotated)
                && !job->reset(pageSetup(m_devMode, printerType, driverFlag))) {
                failed = QStringLiteral("ResetDC");
                break;
            }
            if (!job->startPage(w, h)) {
                failed = QStringLiteral("StartPage");
                break;
            }
            const QImage mono = monoImage(page->image);
            for (int y = 0; y < h && failed.isEmpty(); y += TileSize) {
                for (int x = 0; x < w; x += TileSize) {
                    const QRect tile(x, y, std::min(w - x, TileSize), std::min(h - y, TileSize));
                    if (!job->blit(x + offsetH, y + offsetV, mono.copy(tile))) {
                        failed = QStringLiteral("BitBlt");
                        break;
                    }
                }
            }
            if (failed.isEmpty() && !job->endPage())
                failed = QStringLiteral("EndPage");
            if (!failed.isEmpty())
                break;
        }
        if (!failed.isEmpty() || cancelRequested)
            break;
        if (!job->endDoc()) {
            failed = QStringLiteral("EndDoc");
            break;
        }
        finished = run + 1 == runs;
    }
    // The copies that went out whole before the job stopped.
    const int copiesPrinted = finished ? runs : run;
    if (!finished && copiesPrinted > 0 && !m_runLabel.isEmpty()) {
        m_copiesDone = thisLabel;
        m_copiesDone.done = copiesPrinted;
    }

    if (!finished) {
        if (job)
            job->abort();
        m_devMode.restoreDriverFields(driverFields);
    }
    // A box that stood only while this label waited for the queue goes with it.
    if (m_progress && m_runLabel.isEmpty())
        m_progress->finish();
    if (!failed.isEmpty()) {
        // The step, the spooler's reason, and in a run the label it stops at.
        QString text = QObject::tr("%1 failed").arg(failed);
        const QString reason = job ? job->errorString() : QString();
        if (!reason.isEmpty())
            text += QLatin1Char('\n') + reason;
        if (copiesPrinted > 0 && !m_runLabel.isEmpty())
            text += QStringLiteral("\n\n")
                + QObject::tr("The run stops at %1, of which %2 of %3 copies were printed.")
                      .arg(m_runLabel).arg(copiesPrinted).arg(runs);
        else if (copiesPrinted > 0)
            text += QStringLiteral("\n\n") + QObject::tr("%1 of %2 copies were printed.").arg(copiesPrinted).arg(runs);
        else if (!m_runLabel.isEmpty())
            text += QStringLiteral("\n\n")
                + QObject::tr("The run stops at %1, which was not printed.").arg(m_runLabel);
        qWarning("Printer: %s", qPrintable(text));
        showWarning(nullptr, QObject::tr("Printer"), text);
    }
    return finished;
}

bool Printer::startDocument(SpoolerJob &job, const QString &name, QString &failed)
{
    int pause = FirstRetryMs;
    while (!job.startDoc(name)) {
        if (!job.busy()) {
            failed = QStringLiteral("StartDoc");
            return false;
        }
        // The queue is full: the label waits its turn, never lost, unless the user stops it.
        if (!progress()->waitForQueue(m_runLabel, job.errorString(), job.queueStopped(), pause)) {
            cancelRequested = true;
            return false;
        }
        pause = std::min(2 * pause, LastRetryMs);
    }
    return true;
}

PrintProgress *Printer::progress()
{
    if (!m_progress)
        m_progress = new PrintProgress(mainWindow);
    return m_progress;
}

bool Printer::startRunLabel(const QString &name)
{
    m_runLabel = name;
    if (!m_runClock.isValid())
        m_runClock.start();
    if (!m_progress || !m_progress->isVisible()) {
        if (m_runClock.elapsed() < RunBoxAfterMs)
            return true;
        progress()->showLabel(name);
    } else {
        m_progress->showLabel(name);
    }
    // The box is modal: the window redraws, the label stays as it is.
    QCoreApplication::processEvents();
    return !m_progress->cancelled();
}

void Printer::endRun()
{
    m_runLabel.clear();
    m_runClock.invalidate();
    if (m_progress)
        m_progress->finish();
}

int runLabels(const LabelRun &run)
{
    // The run waits between its labels, with the window's events handled, as well as in
    // each print: nothing from outside changes the label before the run is over.
    const WaitScope wait;
    int position = run.first();
    int printed = 0;
    for (;;) {
        if (run.starting && !run.starting(position))
            break;
        run.prepare();
        if (!run.accepted() || !run.print(printed == 0))
            break;
        ++printed;
        if (!run.hasNext())
            break;
        const int next = run.next();
        if (next <= position)
            break;
        position = next;
    }
    return printed;
}
