// The printer object: construction, the settings block from the driver, and the two
// dialogs (print dialog and the driver's page setup).
#include "printer.h"

#include "config.h"
#include "dialogbuttons.h"
#include "messages.h"
#include "numberfields.h"
#include "printerdriver.h"
#include "printermodel.h"
#include "printprogress.h"
#include "rounding.h"
#include "scene.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QTabWidget>

namespace {

constexpr int ErrorInvalidData = 13;

// The older release's printer: layout A on the Pelix only, no printer change handling.
#ifdef KELVANE_REMOTE
constexpr bool OlderRelease = true;
#else
constexpr bool OlderRelease = false;
#endif

// The longest label of the printer type in force, in tenths of a millimetre.
int maxLengthTenths()
{
    return roundHalfUp(Config::instance()->maxLabelLength() * 25.4 * 10.0);
}

// Sets a flag for the life of the scope and clears it on every way out.
class FlagGuard
{
public:
    explicit FlagGuard(bool &flag) : m_flag(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = false; }

private:
    bool &m_flag;
};

void warnCannotOpen()
{
    showWarning(nullptr, QObject::tr("Printer"), QObject::tr("Could not open printer"));
}

// Offers the block's paper to the page setup dialog; the page size it starts from.
QPageSize offerPaper(Printer *printer, const DriverSettingsBlock &block)
{
    printer->setPageSize(QPageSize(QSizeF(block.paperWidth() / 10.0, block.paperLength() / 10.0),
                                   QPageSize::Millimeter));
    return printer->pageLayout().pageSize();
}

// A paper's width and length in tenths of a millimetre, as the paper itself is defined.
// The layout's orientation turns the page on the paper, not the paper: its oriented
// rectangle would give a landscape page's paper with width and length swapped.
QSize paperTenths(const QPageSize &paper)
{
    const QSizeF mm = paper.size(QPageSize::Millimeter);
    return QSize(roundHalfUp(mm.width() * 10.0), roundHalfUp(mm.height() * 10.0));
}

void hideChildren(QWidget *parent, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (QWidget *child = parent->findChild<QWidget *>(QLatin1String(name)))
            child->hide();
}

// Of the dialog's tabs, only the one whose page is named `page` stays.
void keepOnlyTab(QWidget *dialog, const char *page)
{
    if (auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("tabs")))
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setTabVisible(i, tabs->widget(i)->objectName() == QLatin1String(page));
}

// Qt's print dialog, offering only what a print of this program honours: the printer and
// the copies. A label is one page and a run's range is the sequence or merge page's own;
// the paper is the label's own, and the pages go to the queue as one-bit images of their
// own, so what Qt's dialog offers a CUPS queue for the scheduler to apply to a document
// (page ranges, a page set, reverse order, collation, colour, both sides, the properties
// with their paper and job options, and a PDF file instead of the queue) would be
// ignored, and is put away.
class LabelPrintDialog : public QPrintDialog
{
public:
    LabelPrintDialog(QPrinter *printer, QWidget *parent) : QPrintDialog(printer, parent)
    {
        // No PrintToFile: no "Print to File" printer nor file name; no PrintShowPageSize:
        // no properties button.
        setOptions({});
        if (auto *copies = findChild<QSpinBox *>(QStringLiteral("copies")))
            copies->setRange(1, Printer::MaxCopies);
        // Its copies box under the rule: the dialog goes on reading Qt's, which follows.
        numberFieldsByTheRule(this);
        nameDialogButtons(this);
    }

    // The copies typed count once their entry is finished.
    void accept() override
    {
        finishNumberEntry();
        QPrintDialog::accept();
    }

    void setVisible(bool visible) override
    {
        // Qt shows its range and page set again each time the dialog opens.
        QPrintDialog::setVisible(visible);
        if (visible) {
            hideChildren(this, {"gbPrintRange", "pageSetLabel", "pageSetCombo", "reverse",
                                "collate", "colorMode", "duplex"});
            // The options tab holds only colour and both sides.
            keepOnlyTab(this, "copiesTab");
        }
    }
};

PrintDialogAnswer runQtPrintDialog(Printer *printer, int copies)
{
    PrintDialogAnswer answer;
    printer->setCopyCount(copies);
    LabelPrintDialog dialog(printer, printer->mainWindow);
    if (execDialog(&dialog) != QDialog::Accepted)
        return answer;
    answer.accepted = true;
    answer.printerName = printer->QPrinter::printerName();
    answer.copies = printer->copyCount();
    return answer;
}

bool runQtPageSetup(Printer *printer, DriverSettingsBlock &block)
{
    const QPageSize offered = offerPaper(printer, block);
    QPageSetupDialog dialog(printer, printer->mainWindow);
    nameDialogButtons(&dialog);
    if (execDialog(&dialog) != QDialog::Accepted)
        return false;
    // A paper the dialog kept (perhaps under the name of the printer's own size of those
    // measures) leaves the block's paper exactly as it was: an OK that changes nothing
    // changes nothing.
    const QPageSize chosen = printer->pageLayout().pageSize();
    if (!chosen.isEquivalentTo(offered)) {
        const QSize paper = paperTenths(chosen);
        block.setPaperWidth(paper.width());
        block.setPaperLength(paper.height());
    }
    block.setFields(block.fields() | DriverSettingsBlock::FieldPaperWidth
                    | DriverSettingsBlock::FieldPaperLength);
    return true;
}

} // namespace

PrintingMessage::PrintingMessage()
    : QWidget(nullptr, Qt::FramelessWindowHint)
    , m_pixmap(QStringLiteral(":/b/print-job-processing2.png"))
{
    // The window takes no input while the print it stands for runs its pass of the event
    // loop: a key or click there could take away an item that the print still holds.
    setWindowModality(Qt::ApplicationModal);
    resize(m_pixmap.size());
    move((1024 - width()) / 2, (600 - height()) / 2);
}

void PrintingMessage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_pixmap);
}

Printer::Printer(const QPrinterInfo &info, QWidget *window)
    : Printer(info, window, makeCupsPrinterDriver())
{
}

Printer::Printer(const QPrinterInfo &info, QWidget *window, std::unique_ptr<PrinterDriver> driver)
    : QPrinter(info, QPrinter::HighResolution)
    , m_driver(driver ? std::move(driver) : makeCupsPrinterDriver())
{
    setFullPage(true);
    setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
    setResolution(roundHalfUp(Config::instance()->printerDpiX()));
    mainWindow = window;
    printerName = info.printerName().toUtf8();
    m_printDialog = runQtPrintDialog;
    m_pageSetup = runQtPageSetup;
    getDevMode();
}

Printer::~Printer()
{
    delete m_progress;
    clearPages();
    closeHandle();
}

void Printer::setDialogRunners(PrintDialogRunner print, PageSetupRunner pageSetup)
{
    m_printDialog = print ? std::move(print) : runQtPrintDialog;
    m_pageSetup = pageSetup ? std::move(pageSetup) : runQtPageSetup;
}

void Printer::setDevMode(const DriverSettingsBlock &block)
{
    m_devMode = block;
}

void Printer::closeHandle()
{
    if (m_handleOpen)
        m_driver->close();
    m_handleOpen = false;
}

void Printer::clearPages()
{
    qDeleteAll(pages);
    pages.clear();
}

int Printer::getDevMode()
{
    const QString name = QString::fromUtf8(printerName);
    closeHandle();
    int error = m_driver->open(name);
    if (error)
        return error;
    m_handleOpen = true;
    const int size = m_driver->blockSize(name);
    if (size < 1) {
        error = ErrorInvalidData;
    } else {
        m_devMode = DriverSettingsBlock::zeroed(size);
        error = fillDevMode();
        if (error) {
            showWarning(nullptr, QObject::tr("Printer"), QObject::tr("%1 failed").arg(QStringLiteral("getDevMode")));
            // A block the driver did not fill is no block: the next openPrinter tries again.
            m_devMode = DriverSettingsBlock();
        }
    }
    if (error)
        closeHandle();
    return error;
}

int Printer::fillDevMode()
{
    m_devMode.normalizeSizes();
    m_devMode.setFields(0);
    return m_driver->fill(QString::fromUtf8(printerName), m_devMode);
}

bool Printer::openPrinter()
{
    if (!m_devMode.isNull())
        return true;
    if (getDevMode() == 0 && !m_devMode.isNull())
        return true;
    warnCannotOpen();
    return false;
}

void Printer::setPaperSize()
{
    const Config *c = Config::instance();
    m_devMode.setPaperSizeDots(c->labelWidthDots(), c->labelLengthDots(), c->printerDpiX(),
                               c->printerDpiY());
}

void Printer::paperSizeToLabel()
{
    Config *c = Config::instance();
    const quint32 fields = m_devMode.fields();
    if (fields & (DriverSettingsBlock::FieldPaperLength | DriverSettingsBlock::FieldPaperWidth)) {
        const QSize start = c->userCanvasSize();
        QSize size = start;
        const bool horizontal = c->isWidthHorizontal();
        if (fields & DriverSettingsBlock::FieldPaperWidth) {
            const int w = DriverSettingsBlock::tenthsMmToDots(m_devMode.paperWidth(), c->printerDpiX());
            horizontal ? size.setWidth(w) : size.setHeight(w);
        }
        if (fields & DriverSettingsBlock::FieldPaperLength) {
            const int l = DriverSettingsBlock::tenthsMmToDots(m_devMode.paperLength(), c->printerDpiY());
            horizontal ? size.setHeight(l) : size.setWidth(l);
        }
        if (size != start) {
            c->setUserCanvasSize(size);
            labelSizeFromDriver = true;
        }
    }
    driverFlag = m_devMode.driverFlag(driverFlag, OlderRelease);
}

DriverSettingsBlock::PageContext Printer::pageContext() const
{
    const Config *c = Config::instance();
    DriverSettingsBlock::PageContext context;
    context.printerType = c->printerType();
    context.dpiX = c->printerDpiX();
    context.dpiY = c->printerDpiY();
    context.backDots = c->backDots();
    context.tileOverlap = c->tileOverlap();
    context.driverFlag = driverFlag;
    context.olderRelease = OlderRelease;
    return context;
}

bool Printer::updateDevMode(int widthPx, int heightPx, uint mode, bool copiesOne, bool rotated)
{
    return m_devMode.updateForPage(widthPx, heightPx, mode, copiesOne, rotated, pageContext());
}

bool Printer::retarget(const QByteArray &name)
{
    const QByteArray oldName = printerName;
    const DriverSettingsBlock old = m_devMode;
    printerName = name;
    if (getDevMode() != 0 || m_devMode.isNull()) {
        // No block for the new printer: the old one stays in force, its handle open again.
        printerName = oldName;
        m_devMode = old;
        closeHandle();
        m_handleOpen = m_driver->open(QString::fromUtf8(oldName)) == 0;
        return false;
    }
    previousPrinterName = oldName;
    setPrinterName(QString::fromUtf8(name));
    // The new printer's own block, with the paper and copies chosen in the dialog.
    m_devMode.setFields(old.fields());
    m_devMode.setPaperSize(old.paperSize());
    m_devMode.setPaperWidth(old.paperWidth());
    m_devMode.setPaperLength(old.paperLength());
    m_devMode.setOrientation(old.orientation());
    m_devMode.setCopies(old.copies());
    return true;
}

bool Printer::selectPrinter()
{
    if (dialogOpen) {
        if (mainWindow)
            mainWindow->lower();
        return false;
    }
    FlagGuard open(dialogOpen);
    if (!openPrinter())
        return false;
    setPaperSize();

    Config *config = Config::instance();
    DriverSettingsBlock input = m_devMode;
    input.normalizeSizes();
    input.setFields(DriverSettingsBlock::DialogFields);
    input.setPaperSize(DriverSettingsBlock::PaperUser);
    // The dialog offers the copies chosen last (a several-page job leaves 1 in the block).
    input.setCopies(copies);

    int origLength = input.paperLength();
    const QSize canvas = config->canvasSize();
    savedCanvasWidth = canvas.width();
    savedCanvasHeight = canvas.height();
    if (origLength > maxLengthTenths())
        input.setPaperLength(maxLengthTenths());

    const DriverSettingsBlock before = m_devMode;
    // A change of printer that is refused or fails leaves the old printer in every
    // respect: its type, its block, and the name the dialog's QPrinter holds.
    const auto keepOldPrinter = [&] {
        config->setPrinterType(savedPrinterType);
        m_devMode = before;
        setPrinterName(QString::fromUtf8(printerName));
    };
    m_devMode = input;
    const PrintDialogAnswer answer = m_printDialog(this, copies);
    if (!answer.accepted) {
        m_devMode = before;
        return false;
    }
    copies = std::max(answer.copies, 1);
    m_devMode.setCopies(copies);
    // The paper is the label's, whatever the queue's own default.
    setPaperSize();

    // The older release keeps the printer it has: no change of printer is taken.
    if (config->isDesktop() && !OlderRelease) {
        const QByteArray name = answer.printerName.isEmpty() ? printerName : answer.printerName.toUtf8();
        savedPrinterType = config->printerType();
        if (name != printerName) {
            // A printer of a higher resolution draws the label's pictures larger: one
            // they would take past their bound is not taken.
            const int type = printerTypeForModel(answer.printerName);
            if (m_source.scene && !m_source.scene->hasRoomForPrinterType(type)) {
                keepOldPrinter();
                return false;
            }
            config->setPrinterType(type);
            if (origLength > maxLengthTenths()) {
                QMessageBox box(QMessageBox::Warning, QObject::tr("Printer"),
                                QObject::tr("Printer has been changed!"),
                                QMessageBox::Ok | QMessageBox::Cancel, mainWindow);
                box.setInformativeText(QObject::tr("Changing printers will truncate the resulting label to fit the acceptable length for the printer."));
                box.button(QMessageBox::Ok)->setText(QObject::tr("Ok"));
                box.button(QMessageBox::Cancel)->setText(QObject::tr("Cancel"));
                box.setDefaultButton(QMessageBox::Cancel);
                if (execDialog(&box) != QMessageBox::Ok) {
                    keepOldPrinter();
                    return false;
                }
                origLength = maxLengthTenths();
            }
            if (!retarget(name)) {
                keepOldPrinter();
                warnCannotOpen();
                return false;
            }
            setPaperSize();
        }
    }

    if (roundHalfUp(m_devMode.paperLength() / 25.4 / 10.0) > 29)
        m_devMode.setPaperLength(origLength);
    paperSizeToLabel();
    return true;
}

bool Printer::pageSetupDialog()
{
    if (!openPrinter())
        return false;
    setPaperSize();
    m_devMode.normalizeSizes();
    m_devMode.setFields(DriverSettingsBlock::DialogFields);
    m_devMode.setPaperSize(DriverSettingsBlock::PaperUser);
    if (!m_pageSetup(this, m_devMode))
        return false;
    paperSizeToLabel();
    return true;
}
