// Printing for real into a private CUPS scheduler: labels go through the printer object
// (page images, the driver block, a CUPS raster job) into a raster queue whose backend
// captures each job; the raster is read back with cupsRasterOpen (page size, resolution,
// header fields, pixels) and the barcodes are decoded from the printed pages.
#include "barcodeitem.h"
#include "config.h"
#include "cupsjob.h"
#include "linearstate.h"
#include "printer.h"
#include "printerdriver.h"
#include "printviews.h"
#include "privatecupsd.h"
#include "scene.h"
#include "testsupport.h"
#include "twodstate.h"
#include "allfields.h"

#include <QPrinterInfo>
#include <QtTest>

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <cups/cups.h>
#include <cups/raster.h>
#include <fcntl.h>
#include <unistd.h>

using namespace kelvane::test;

namespace {

const QString Queue = QStringLiteral("Korvel-Pelix-300");

struct RasterPage
{
    cups_page_header2_t header;
    QImage image; // one bit per dot, black = 1
};

QList<RasterPage> readRaster(const QString &path)
{
    QList<RasterPage> pages;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return pages;
    cups_raster_t *raster = cupsRasterOpen(fd, CUPS_RASTER_READ);
    RasterPage page;
    while (raster && cupsRasterReadHeader2(raster, &page.header)) {
        const auto &h = page.header;
        page.image = QImage(int(h.cupsWidth), int(h.cupsHeight), QImage::Format_Mono);
        page.image.setColorTable({0xFFFFFFFF, 0xFF000000});
        QByteArray row(int(h.cupsBytesPerLine), '\0');
        for (unsigned y = 0; y < h.cupsHeight; ++y) {
            if (cupsRasterReadPixels(raster, reinterpret_cast<uchar *>(row.data()), h.cupsBytesPerLine)
                != h.cupsBytesPerLine)
                break;
            memcpy(page.image.scanLine(int(y)), row.constData(),
                   std::min<size_t>(size_t(row.size()), size_t(page.image.bytesPerLine())));
        }
        pages << page;
    }
    if (raster)
        cupsRasterClose(raster);
    ::close(fd);
    return pages;
}

// What ZXing reads in one part of a page, as "format:text" (empty when nothing).
QString decodeOne(const QImage &page, const QRect &part)
{
    const QImage crop = page.copy(part).convertToFormat(QImage::Format_Grayscale8);
    QImage grey(crop.width() + 40, crop.height() + 40, QImage::Format_Grayscale8);
    grey.fill(255);
    QPainter p(&grey);
    p.drawImage(20, 20, crop);
    p.end();
    const ZXing::Result r = ZXing::ReadBarcode(
        {grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum, int(grey.bytesPerLine())});
    if (!r.isValid())
        return {};
    return QString::fromStdString(ZXing::ToString(r.format())) + ":" + QString::fromStdString(r.text());
}

// The label's two barcodes: the Code 128 on the left, the Data Matrix on the right.
QStringList decodeAll(const QImage &page)
{
    const int split = 820;
    return {decodeOne(page, QRect(0, 0, split, page.height())),
            decodeOne(page, QRect(split, 0, page.width() - split, page.height()))};
}

int jobState(int jobId)
{
    cups_job_t *jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, Queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    int state = 0;
    for (int i = 0; i < n; ++i)
        if (jobs[i].id == jobId)
            state = jobs[i].state;
    cupsFreeJobs(n, jobs);
    return state;
}

} // namespace

class TestPrintCups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void currentLabel();
    void mergeOfThreeRows();
    void sequenceOfThree();
    void longLabelInTiles();
    void abortedDocumentIsCancelled();

private:
    QList<QStringList> printRun(const QString &key, const QStringList &values);

    PrivateCupsd m_cupsd;
    std::unique_ptr<Scene> m_scene;
    std::unique_ptr<PrintViews> m_views;
    std::unique_ptr<Printer> m_printer;
    int m_seen = 0;
};

void TestPrintCups::initTestCase()
{
    QVERIFY2(m_cupsd.start(), qPrintable(m_cupsd.error()));
    QVERIFY2(m_cupsd.addRasterQueue(Queue), qPrintable(m_cupsd.error()));
    const auto info = kelvane::platform::cupsPrinterInfo(Queue);
    QVERIFY(info.found);
    QCOMPARE(info.makeAndModel, QString("Orlix Korvel Pelix, test raster"));
    QCOMPARE(info.defaultMedia, QSize(1016, 1524));

    Config *c = Config::instance();
    c->setDesktop(true);
    c->setPrinterType(8); // 300 x 300 dpi
    c->setUserSelect(true);
    c->setOrientation(2);
    c->setUserLabelSize(QSizeF(4, 2));

    m_scene = std::make_unique<Scene>();
    auto *code128 = new BarcodeItem;
    LinearState linear;
    linear.type = 20;
    linear.data = QStringLiteral("X");
    linear.fontFamily = QStringLiteral("Liberation Sans");
    linear.fontSize = 8;
    code128->setLinearState(&linear, AllFields);
    code128->scale(Fraction(2, 1), Fraction());
    code128->setMergeKey(QStringLiteral("Code"));
    code128->setPos(30, 30);
    m_scene->addCanvasItem(code128);
    auto *matrix = new BarcodeItem;
    TwoDState twoD;
    twoD.type = 71;
    twoD.data = QStringLiteral("X");
    twoD.ecLevel = 1;
    matrix->setTwoDState(&twoD, AllFields);
    matrix->setMergeKey(QStringLiteral("_SEQUENCE"));
    matrix->setPos(850, 200);
    m_scene->addCanvasItem(matrix);

    m_views = std::make_unique<PrintViews>(m_scene.get());
    m_printer = std::make_unique<Printer>(QPrinterInfo::printerInfo(Queue), nullptr);
    QCOMPARE(m_printer->printerName, Queue.toUtf8());
    QVERIFY(!m_printer->devMode().isNull());
    QVERIFY(m_printer->devMode().layoutBOffset() > 0); // a queue of the maker's printers
    PrintViews *views = m_views.get();
    m_printer->setSource({m_scene.get(), [views] { return views->views(); },
                          [] { return QStringLiteral("labels.cnv"); }});
}

void TestPrintCups::cleanupTestCase()
{
    m_printer.reset();
    m_views.reset();
    m_scene.reset();
    m_cupsd.stop();
}

void TestPrintCups::init()
{
    m_seen = int(m_cupsd.capturedJobs(0).size());
}

// Prints one label per value of the key, each its own job; the barcodes of each job.
QList<QStringList> TestPrintCups::printRun(const QString &key, const QStringList &values)
{
    for (const QString &value : values) {
        m_scene->mergeAll(key, value);
        m_printer->printScene();
    }
    const QStringList jobs = m_cupsd.capturedJobs(m_seen + int(values.size()));
    QList<QStringList> decoded;
    for (const QString &job : jobs.mid(m_seen)) {
        const QList<RasterPage> pages = readRaster(job);
        decoded << (pages.size() == 1 ? decodeAll(pages.first().image) : QStringList{"pages"});
    }
    m_seen = int(jobs.size());
    return decoded;
}

void TestPrintCups::currentLabel()
{
    MessageRecorder boxes;
    m_scene->mergeAll(QStringLiteral("Code"), QStringLiteral("KV-0001"));
    m_scene->mergeAll(QStringLiteral("_SEQUENCE"), QStringLiteral("17"));
    m_printer->printScene();
    QVERIFY2(boxes.count() == 0, qPrintable(boxes.texts().join(" ")));
    const QStringList jobs = m_cupsd.capturedJobs(m_seen + 1);
    QCOMPARE(jobs.size(), m_seen + 1);
    const QList<RasterPage> pages = readRaster(jobs.last());
    QCOMPARE(pages.size(), 1);
    const cups_page_header2_t &h = pages[0].header;
    QCOMPARE(h.cupsWidth, 1200u);
    QCOMPARE(h.cupsHeight, 600u);
    QCOMPARE(h.HWResolution[0], 300u);
    QCOMPARE(h.HWResolution[1], 300u);
    QCOMPARE(h.PageSize[0], 288u); // 4 in
    QCOMPARE(h.PageSize[1], 144u); // 2 in
    QCOMPARE(h.cupsBitsPerColor, 1u);
    QCOMPARE(h.cupsColorSpace, CUPS_CSPACE_K);
    QCOMPARE(h.NumCopies, 1u);
    // One page is the last page: it carries the driver's mode and flag and their texts.
    QCOMPARE(h.cupsInteger[0], 1u);
    QCOMPARE(h.cupsInteger[1], 1u);
    QCOMPARE(QByteArray(h.cupsString[0]), QByteArray("^BD10\r\n^O0\r\n^BD0\r\n^R0\r\n"));
    QCOMPARE(QByteArray(h.cupsString[1]), QByteArray("^E30\r\n^D1\r\n"));
    // Pixels: white margins round the label's items, ink where the barcode is.
    const QImage &image = pages[0].image;
    QCOMPARE(image.pixelIndex(5, 5), 0);
    QCOMPARE(image.pixelIndex(1195, 595), 0);
    QCOMPARE(decodeAll(image), QStringList({"Code128:KV-0001", "DataMatrix:17"}));
}

void TestPrintCups::mergeOfThreeRows()
{
    const QList<QStringList> labels =
        printRun(QStringLiteral("Code"), {"ROW-A1", "ROW-B2", "ROW-C3"});
    QCOMPARE(labels.size(), 3);
    const QStringList expected{"ROW-A1", "ROW-B2", "ROW-C3"};
    for (int i = 0; i < 3; ++i)
        QVERIFY2(labels[i].contains("Code128:" + expected[i]), qPrintable(labels[i].join(' ')));
}

void TestPrintCups::sequenceOfThree()
{
    const QList<QStringList> labels = printRun(QStringLiteral("_SEQUENCE"), {"1", "2", "3"});
    QCOMPARE(labels.size(), 3);
    for (int i = 0; i < 3; ++i)
        QVERIFY2(labels[i].contains("DataMatrix:" + QString::number(i + 1)),
                 qPrintable(labels[i].join(' ')));
}

void TestPrintCups::longLabelInTiles()
{
    // A 40 in label on a Pelix goes out in even tiles, as one job of several pages, the
    // driver's mode on the last page only.
    Config *c = Config::instance();
    c->setPrinterType(1);
    c->setUserLabelSize(QSizeF(2, 40));
    m_printer->printScene();
    const QStringList jobs = m_cupsd.capturedJobs(m_seen + 1);
    QCOMPARE(jobs.size(), m_seen + 1);
    const QList<RasterPage> pages = readRaster(jobs.last());
    QCOMPARE(pages.size(), m_views->views().size());
    QVERIFY(pages.size() > 1);
    for (int i = 0; i < pages.size(); ++i) {
        QCOMPARE(pages[i].header.cupsInteger[0], i + 1 == pages.size() ? 1u : 0u);
        QCOMPARE(pages[i].header.cupsWidth, 600u);
    }
    c->setPrinterType(8);
    c->setUserLabelSize(QSizeF(4, 2));
}

void TestPrintCups::abortedDocumentIsCancelled()
{
    kelvane::platform::CupsJob job(Queue);
    QVERIFY(job.isOpen());
    QCOMPARE(job.formatName(), QString("application/vnd.cups-raster"));
    QVERIFY(job.startDoc(QStringLiteral("dropped")));
    QVERIFY(job.startPage(64, 64));
    job.abort();
    QTRY_COMPARE_WITH_TIMEOUT(jobState(job.lastJobId()), int(IPP_JSTATE_CANCELED), 10000);
    QCOMPARE(m_cupsd.capturedJobs(m_seen + 1, 1000).size(), m_seen);

    kelvane::platform::CupsJob missing(QStringLiteral("No-Such-Queue"));
    QVERIFY(!missing.isOpen());
    QVERIFY(!missing.startDoc(QStringLiteral("x")));
}

QTEST_MAIN(TestPrintCups)
#include "tst_printcups.moc"
