// Printing for real into a private CUPS scheduler: labels go through the printer object
// (page images, the driver block, a CUPS raster job) into a raster queue whose backend
// captures each job; the raster is read back with cupsRasterOpen (page size, resolution,
// header fields, pixels) and the barcodes are decoded from the printed pages. Rotated
// labels arrive turned onto the paper; Qt's own page setup dialog on the queue keeps the
// label as it is when accepted unchanged, whatever the page orientation.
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
#include "capturedraster.h"
#include "pagerender.h"

#include <QApplication>
#include <QComboBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QPageSetupDialog>
#include <QPrinterInfo>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QtTest>

#include <cups/cups.h>

using namespace kelvane::test;

Q_DECLARE_METATYPE(kelvane::platform::PageTurn)

namespace {

const QString Queue = QStringLiteral("Korvel-Pelix-300");

// The label's two barcodes: the Code 128 on the left, the Data Matrix on the right.
QStringList decodeAll(const QImage &page)
{
    const int split = 820;
    return {decodeBarcode(page, QRect(0, 0, split, page.height())),
            decodeBarcode(page, QRect(split, 0, page.width() - split, page.height()))};
}

// The header agrees with its pixels: the dots of each side at its resolution make the
// paper's size in points, to within a dot per inch.
bool sizesAgree(unsigned dots, unsigned dpi, unsigned points)
{
    return points > 0 && std::abs(dots * 72.0 / points - dpi) <= 1.0;
}

// Two rows of one-bit dots (most significant bit first) alike in their first `width` dots.
bool sameDots(const uchar *a, const uchar *b, int width)
{
    const int whole = width / 8;
    if (std::memcmp(a, b, size_t(whole)) != 0)
        return false;
    const uchar mask = uchar(0xFF00 >> (width % 8));
    return width % 8 == 0 || (a[whole] & mask) == (b[whole] & mask);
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
    void longLabelsJoinAtEverySeam_data();
    void longLabelsJoinAtEverySeam();
    void pagesInThePapersOrientation_data();
    void pagesInThePapersOrientation();
    void turnedBitsExact_data();
    void turnedBitsExact();
    void barcodeAtABandsEnd_data();
    void barcodeAtABandsEnd();
    void pageSetupWithQtsDialog_data();
    void pageSetupWithQtsDialog();
    void pageSetupReadsDecimalsByTheRule_data();
    void pageSetupReadsDecimalsByTheRule();
    void abortedDocumentIsCancelled();
    void printDialogOffersWhatPrints();

private:
    QList<QStringList> printRun(const QString &key, const QStringList &values);
    QList<RasterPage> printOnItsOwn(Scene &scene);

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

// Prints the scene through views and a printer of its own, then puts the settings back
// to the test's label; the pages of the job it made, none when there is no such job.
QList<RasterPage> TestPrintCups::printOnItsOwn(Scene &scene)
{
    PrintViews views(&scene);
    Printer printer(QPrinterInfo::printerInfo(Queue), nullptr);
    printer.setSource({&scene, [&views] { return views.views(); }, {}});
    const bool printed = printer.printScene();
    Config *c = Config::instance();
    c->setPrinterType(8);
    c->setOrientation(2);
    c->setUserLabelSize(QSizeF(4, 2));
    const QStringList jobs = m_cupsd.capturedJobs(m_seen + 1);
    return printed && jobs.size() == m_seen + 1 ? readRaster(jobs.last()) : QList<RasterPage>();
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

void TestPrintCups::longLabelsJoinAtEverySeam_data()
{
    QTest::addColumn<int>("printerType");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("turn"); // degrees clockwise that give the strip from the label
    // Pelix and Vonta labels over 30 in go in even tiles of about 6 in. The edge that
    // leaves first: the bottom in orientation 0, the left end in 1, the top in 2, the
    // right end in 3.
    for (const int type : {1, 64}) {
        const char *printer = type == 1 ? "Pelix" : "Vonta";
        QTest::addRow("%s, orientation 0", printer) << type << 0 << 180;
        QTest::addRow("%s, orientation 1", printer) << type << 1 << 90;
        QTest::addRow("%s, orientation 2", printer) << type << 2 << 0;
        QTest::addRow("%s, orientation 3", printer) << type << 3 << -90;
    }
}

// A 36 in label's pages, laid one after another in the order they leave the printer, each
// taking up where the last ended less the tiles' overlap, are the label turned as it
// leaves the printer, row for row; a Pelix's first page leads with 12 white rows.
void TestPrintCups::longLabelsJoinAtEverySeam()
{
    QFETCH(int, printerType);
    QFETCH(int, orientation);
    QFETCH(int, turn);
    Config *c = Config::instance();
    c->setPrinterType(printerType);
    c->setOrientation(orientation);
    c->setUserLabelSize(c->isWidthHorizontal() ? QSizeF(2, 36) : QSizeF(36, 2));
    const QSize canvas = c->canvasSize();
    const int W = c->labelWidthDots(), overlap = c->tileOverlap();

    // Blocks of every size all over the label: no two stretches of rows alike, and a
    // label mirrored, turned the wrong way or a row late shows.
    Scene scene;
    QRandomGenerator random(uint(printerType * 10 + orientation));
    for (int i = 0; i < 3000; ++i) {
        const QRect block(random.bounded(canvas.width()), random.bounded(canvas.height()),
                          1 + random.bounded(40), 1 + random.bounded(40));
        scene.addRect(block, Qt::NoPen, Qt::black)->setZValue(1); // above the label's white
    }
    // The label whole, as one page of a printer that neither turns nor widens it.
    scene.setPrintMode(true);
    scene.setBackgroundBrush(Qt::white);
    PageRenderOptions whole;
    whole.printerType = 8;
    whole.orientation = 2;
    const QImage label = monoImage(renderPage(&scene, QRect(QPoint(), canvas), canvas, {}, whole))
                             .transformed(QTransform().rotate(turn));
    scene.setPrintMode(false);
    QCOMPARE(label.format(), QImage::Format_Mono);
    QCOMPARE(label.colorTable(), QList<QRgb>({0xFFFFFFFF, 0xFF000000}));

    const QList<RasterPage> pages = printOnItsOwn(scene);
    QVERIFY(pages.size() > 4);
    QCOMPARE(label.width(), W);
    const int margin = printerType == 1 ? 12 : 0;
    auto labelRow = [&](int stripRow) -> const uchar * {
        static const QByteArray white(W / 8 + 1, '\0');
        const int row = stripRow - margin;
        return row < 0 ? reinterpret_cast<const uchar *>(white.constData()) : label.constScanLine(row);
    };
    int at = 0; // where the page starts on the strip
    QStringList wrong;
    for (int i = 0; i < pages.size(); ++i) {
        const cups_page_header2_t &h = pages[i].header;
        const QImage &page = pages[i].image;
        QCOMPARE(int(h.cupsWidth), W);
        QVERIFY(sizesAgree(h.cupsWidth, h.HWResolution[0], h.PageSize[0]));
        QVERIFY(sizesAgree(h.cupsHeight, h.HWResolution[1], h.PageSize[1]));
        QCOMPARE(h.cupsInteger[0], i + 1 == pages.size() ? 1u : 0u);
        for (int y = 0; y < page.height(); ++y) {
            if (at + y - margin >= label.height()) {
                wrong << QString("page %1 runs past the label's end").arg(i + 1);
                break;
            }
            if (!sameDots(page.constScanLine(y), labelRow(at + y), W))
                wrong << QString("page %1 row %2 (label row %3)").arg(i + 1).arg(y).arg(at + y - margin);
        }
        at += page.height() - overlap;
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(QString("%1 rows wrong, first: %2")
                                             .arg(wrong.size()).arg(wrong.value(0))));
    QCOMPARE(at + overlap - margin, label.height()); // the last page ends at the label's end
}

void TestPrintCups::pagesInThePapersOrientation_data()
{
    QTest::addColumn<int>("printerType");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("dots"); // cupsWidth x cupsHeight
    QTest::addColumn<QSize>("dpi");
    QTest::addColumn<QSize>("points"); // PageSize
    QTest::addColumn<int>("turnBack"); // degrees clockwise that give the label as drawn
    // One canvas of 4 x 2 in. Width along x: a 4 in wide label, the page is the paper as
    // it is, top edge first.
    QTest::newRow("unrotated 4 x 2 in") << 8 << 2 << QSize(1200, 600) << QSize(300, 300)
                                        << QSize(288, 144) << 0;
    // Bottom edge first: the page turned half round.
    QTest::newRow("bottom first 4 x 2 in") << 8 << 0 << QSize(1200, 600) << QSize(300, 300)
                                           << QSize(288, 144) << 180;
    // A Vonta draws its page upside down itself and it goes as drawn (305 dots per inch
    // along the feed: 610 rows).
    QTest::newRow("bottom first on a Vonta") << 64 << 0 << QSize(1200, 610) << QSize(300, 305)
                                             << QSize(288, 144) << 180;
    // Length along x (the landscape button): a 2 in wide label 4 in long, its page turned
    // onto the paper, left edge first.
    QTest::newRow("rotated 2 x 4 in") << 8 << 1 << QSize(600, 1200) << QSize(300, 300)
                                      << QSize(144, 288) << -90;
    // A Pelix: 304.8 dots per inch along the feed, and a first page 12 dots longer
    // (1219 + 12 rows, not a whole number of bytes).
    QTest::newRow("rotated 2 x 4 in on a Pelix") << 1 << 1 << QSize(600, 1231) << QSize(300, 305)
                                                 << QSize(144, 291) << -90;
    // Right edge first.
    QTest::newRow("rotated 2 x 4 in, right end first") << 8 << 3 << QSize(600, 1200) << QSize(300, 300)
                                                       << QSize(144, 288) << 90;
}

void TestPrintCups::pagesInThePapersOrientation()
{
    QFETCH(int, printerType);
    QFETCH(int, orientation);
    QFETCH(QSize, dots);
    QFETCH(QSize, dpi);
    QFETCH(QSize, points);
    QFETCH(int, turnBack);
    Config *c = Config::instance();
    c->setPrinterType(printerType);
    c->setOrientation(orientation);
    c->setUserLabelSize(QSizeF(4, 2));
    m_scene->mergeAll(QStringLiteral("Code"), QStringLiteral("KV-0002"));
    m_scene->mergeAll(QStringLiteral("_SEQUENCE"), QStringLiteral("42"));
    m_printer->printScene();
    c->setPrinterType(8);
    c->setOrientation(2);
    c->setUserLabelSize(QSizeF(4, 2));

    const QStringList jobs = m_cupsd.capturedJobs(m_seen + 1);
    QCOMPARE(jobs.size(), m_seen + 1);
    const QList<RasterPage> pages = readRaster(jobs.last());
    QCOMPARE(pages.size(), 1);
    const cups_page_header2_t &h = pages[0].header;
    QCOMPARE(h.Orientation, CUPS_ORIENT_0);
    QCOMPARE(QSize(int(h.cupsWidth), int(h.cupsHeight)), dots);
    QCOMPARE(QSize(int(h.HWResolution[0]), int(h.HWResolution[1])), dpi);
    QCOMPARE(QSize(int(h.PageSize[0]), int(h.PageSize[1])), points);
    QVERIFY(sizesAgree(h.cupsWidth, h.HWResolution[0], h.PageSize[0]));
    QVERIFY(sizesAgree(h.cupsHeight, h.HWResolution[1], h.PageSize[1]));
    QCOMPARE(h.cupsBytesPerLine, (h.cupsWidth + 7) / 8);
    // The page is the label turned, never mirrored: turned back it reads as drawn, its
    // Code 128 on the left.
    const QImage page = pages[0].image.transformed(QTransform().rotate(turnBack));
    QCOMPARE(decodeAll(page), QStringList({"Code128:KV-0002", "DataMatrix:42"}));
}

void TestPrintCups::turnedBitsExact_data()
{
    using kelvane::platform::PageTurn;
    QTest::addColumn<QSize>("size");
    QTest::addColumn<PageTurn>("turn");
    QTest::addColumn<int>("degrees"); // Qt's own turn, the oracle
    // Whole bytes, and the sides that end inside a byte or an 8-row block.
    const QList<QSize> sizes{QSize(8, 8), QSize(1, 1), QSize(13, 5), QSize(9, 17), QSize(64, 3),
                             QSize(1231, 600), QSize(600, 1231)};
    const QList<std::tuple<const char *, PageTurn, int>> turns{
        {"none", PageTurn::None, 0},
        {"clockwise", PageTurn::Clockwise, 90},
        {"counter-clockwise", PageTurn::CounterClockwise, -90},
        {"half", PageTurn::HalfTurn, 180}};
    for (const auto &[name, turn, degrees] : turns)
        for (const QSize size : sizes)
            QTest::addRow("%s %dx%d", name, size.width(), size.height()) << size << turn << degrees;
}

void TestPrintCups::turnedBitsExact()
{
    using kelvane::platform::PageTurn;
    QFETCH(QSize, size);
    QFETCH(PageTurn, turn);
    QFETCH(int, degrees);
    QImage page(size, QImage::Format_Mono);
    page.setColorTable({0xFFFFFFFF, 0xFF000000});
    QRandomGenerator random(uint(size.width() * 7919 + size.height()));
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            page.setPixel(x, y, random.bounded(2));
    const QImage expected = page.transformed(QTransform().rotate(degrees));
    const QSize turnedSize = kelvane::platform::turnedSize(size.width(), size.height(), turn);
    QCOMPARE(expected.size(), turnedSize);

    const int bytesPerLine = (turnedSize.width() + 7) / 8;
    std::vector<uchar> turned(size_t(bytesPerLine) * size_t(turnedSize.height()), 0xA5);
    kelvane::platform::turnMono(page.constBits(), int(page.bytesPerLine()), size.width(),
                                size.height(), turn, turned.data(), bytesPerLine);
    for (int y = 0; y < expected.height(); ++y) {
        const uchar *row = turned.data() + size_t(y) * size_t(bytesPerLine);
        for (int x = 0; x < bytesPerLine * 8; ++x) {
            const bool black = (row[x / 8] >> (7 - x % 8)) & 1;
            // The padding at the row's end is clear.
            const bool expectedBlack = x < expected.width() && qGray(expected.pixel(x, y)) < 128;
            if (black != expectedBlack)
                QFAIL(qPrintable(QStringLiteral("dot %1,%2").arg(x).arg(y)));
        }
    }
}

void TestPrintCups::barcodeAtABandsEnd_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("turn"); // degrees clockwise that give the paper from the page
    QTest::newRow("orientation 0") << 0 << 180;
    QTest::newRow("orientation 1") << 1 << 90;
    QTest::newRow("orientation 2") << 2 << 0;
    QTest::newRow("orientation 3") << 3 << -90;
}

// Code 128s on a 2 x 3 in Pelix label print every row of their bars: one 418.6 dots down
// (1.373 in), one whose picture starts in the upper half of the last row of the band the
// page is drawn in. The printed raster is the page drawn whole, turned onto the paper, and
// both read back.
void TestPrintCups::barcodeAtABandsEnd()
{
    QFETCH(int, orientation);
    QFETCH(int, turn);
    Config *c = Config::instance();
    c->setPrinterType(1);
    c->setOrientation(orientation);
    c->setSnapToGrid(false);
    c->setUserLabelSize(c->isWidthHorizontal() ? QSizeF(2, 3) : QSizeF(3, 2));
    const QSize canvas = c->canvasSize();
    const QRect view(QPoint(), canvas);
    const PageFlags flags = pageFlags(orientation, view, canvas);
    const PageRenderOptions options = PageRenderOptions::current();
    Scene scene;
    const QSize page = renderPage(&scene, view, canvas, flags, options).size();
    // The label's rows start below the Pelix's white ones where the page is not turned.
    const int top = pageTurn(options) == kelvane::platform::PageTurn::None ? page.height() - canvas.height() : 0;
    const QStringList data{QStringLiteral("KV-0815"), QStringLiteral("KV-2026")};
    const QList<QPointF> places{{10, 418.6}, {canvas.width() / 2.0 + 10, monoBandRows(page) - 0.75 - top}};
    for (int i = 0; i < 2; ++i) {
        auto *code128 = new BarcodeItem;
        LinearState linear;
        linear.data = data[i];
        linear.fontFamily = QStringLiteral("Liberation Sans");
        code128->setLinearState(&linear, AllFields);
        code128->scale(Fraction(4, 5), Fraction(1, 1)); // two side by side
        code128->setPos(places[i]);
        scene.addCanvasItem(code128);
        QVERIFY(code128->sceneBoundingRect().right() < canvas.width() / 2.0 * (i + 1));
    }

    scene.setPrintMode(true);
    scene.setBackgroundBrush(Qt::white);
    const QImage whole = monoImage(renderPage(&scene, view, canvas, flags, options)).transformed(QTransform().rotate(turn));
    scene.setPrintMode(false);
    const QList<RasterPage> pages = printOnItsOwn(scene);
    QCOMPARE(pages.size(), 1);
    const QImage &paper = pages[0].image;
    QCOMPARE(paper.size(), whole.size());
    QStringList wrong;
    for (int y = 0; y < paper.height(); ++y) {
        int dots = 0;
        for (int x = 0; x < paper.width(); ++x)
            dots += (paper.pixelIndex(x, y) != 0) != (qGray(whole.pixel(x, y)) < 128);
        if (dots)
            wrong << QStringLiteral("%1 (%2 dots)").arg(y).arg(dots);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable("raster rows differ: " + wrong.join(", ")));
    const QImage upright = paper.transformed(QTransform().rotate(-turn));
    const int half = upright.width() / 2;
    QCOMPARE(decodeBarcode(upright, QRect(0, 0, half, upright.height())), "Code128:" + data[0]);
    QCOMPARE(decodeBarcode(upright, QRect(half, 0, upright.width() - half, upright.height())), "Code128:" + data[1]);
}

void TestPrintCups::pageSetupWithQtsDialog_data()
{
    QTest::addColumn<int>("pageOrientation");
    QTest::addColumn<QString>("paper"); // chosen in the dialog; empty: OK unchanged
    QTest::addColumn<QSize>("canvas");
    // A 4 x 6 in label at 300 dpi is 1200 x 1800 dots; three OKs leave it so.
    QTest::newRow("portrait, unchanged") << int(QPageLayout::Portrait) << QString() << QSize(1200, 1800);
    QTest::newRow("landscape, unchanged") << int(QPageLayout::Landscape) << QString() << QSize(1200, 1800);
    // The queue's 62 x 29 mm stock (176 x 82 pt): 62 mm across whatever the orientation.
    QTest::newRow("portrait, 62 x 29 mm") << int(QPageLayout::Portrait) << "62 x 29 mm" << QSize(733, 341);
    QTest::newRow("landscape, 62 x 29 mm") << int(QPageLayout::Landscape) << "62 x 29 mm" << QSize(733, 341);
}

void TestPrintCups::pageSetupWithQtsDialog()
{
    QFETCH(int, pageOrientation);
    QFETCH(QString, paper);
    QFETCH(QSize, canvas);
    Config *c = Config::instance();
    c->setUserLabelSize(QSizeF(4, 6));
    QCOMPARE(c->userCanvasSize(), QSize(1200, 1800));
    // The orientation as the user leaves it after ticking it in a dialog's page tab.
    m_printer->setPageOrientation(QPageLayout::Orientation(pageOrientation));

    // Qt's own dialog, run as exec() runs it, OK pressed once it is up.
    int dialogs = 0;
    kelvane::setDialogHook([&](QDialog *dialog) {
        if (!qobject_cast<QPageSetupDialog *>(dialog))
            return int(QDialog::Rejected);
        ++dialogs;
        if (!paper.isEmpty()) {
            auto *sizes = child<QComboBox>(dialog, "pageSizeCombo");
            sizes->setCurrentIndex(sizes->findText(paper));
        }
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        return dialog->exec();
    });
    QList<QSize> seen;
    for (int ok = 0; ok < 3; ++ok) {
        QVERIFY(m_printer->pageSetupDialog());
        seen << c->userCanvasSize();
    }
    kelvane::setDialogHook({});
    const QPageLayout::Orientation kept = m_printer->pageLayout().orientation();
    const bool fromDriver = m_printer->labelSizeFromDriver;
    m_printer->labelSizeFromDriver = false;
    m_printer->setPageOrientation(QPageLayout::Portrait);
    c->setUserLabelSize(QSizeF(4, 2));

    QCOMPARE(dialogs, 3);
    QCOMPARE(seen, QList<QSize>({canvas, canvas, canvas}));
    QCOMPARE(fromDriver, !paper.isEmpty());
    QCOMPARE(int(kept), pageOrientation);
}

void TestPrintCups::pageSetupReadsDecimalsByTheRule_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    for (const char *locale : {"en_US", "de_DE"}) {
        for (const char *typed : {"101.5", "101,5"})
            QTest::addRow("%s %s", locale, typed) << locale << typed;
    }
}

// The width typed into Qt's page setup, a point or a comma for the decimals in either
// language, is the label's width.
void TestPrintCups::pageSetupReadsDecimalsByTheRule()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QLocale::setDefault(QLocale(locale));
    Config *c = Config::instance();
    c->setUserLabelSize(QSizeF(4, 6));
    QString fault;
    kelvane::setDialogHook([&](QDialog *dialog) {
        if (!qobject_cast<QPageSetupDialog *>(dialog))
            return int(QDialog::Rejected);
        dialog->show();
        if (!QTest::qWaitForWindowActive(dialog))
            fault = QStringLiteral("the dialog never became active");
        // A paper of the user's own size, in millimetres.
        auto *sizes = child<QComboBox>(dialog, "pageSizeCombo");
        for (int i = 0; i < sizes->count(); ++i)
            if (!sizes->itemData(i).value<QPageSize>().isValid())
                sizes->setCurrentIndex(i);
        auto *units = child<QComboBox>(dialog, "unitCombo");
        for (int i = 0; i < units->count(); ++i)
            if (units->itemData(i).value<QPageLayout::Unit>() == QPageLayout::Millimeter) {
                units->setCurrentIndex(i);
                QMetaObject::invokeMethod(units, "activated", Q_ARG(int, i)); // as a choice does
            }
        auto *width = child<QDoubleSpinBox>(dialog, "pageWidth");
        width->setFocus();
        width->selectAll();
        QTest::keyClick(width, Qt::Key_Delete);
        QTest::keyClicks(width, typed);
        child<QDoubleSpinBox>(dialog, "pageHeight")->setFocus();
        if (width->value() != 101.5)
            fault = QStringLiteral("the width reads %1 (\"%2\")").arg(width->value()).arg(width->text());
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        return dialog->exec();
    });
    const bool accepted = m_printer->pageSetupDialog();
    kelvane::setDialogHook({});
    const double widthMm = c->userLabelSize().width() * 25.4;
    m_printer->labelSizeFromDriver = false;
    c->setUserLabelSize(QSizeF(4, 2));
    QLocale::setDefault(QLocale::c());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY(accepted);
    QVERIFY2(std::abs(widthMm - 101.5) < 0.1, qPrintable(QString::number(widthMm)));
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

// Qt's print dialog on a CUPS queue offers page ranges, a page set, reverse order, a
// properties dialog (paper, orientation, margins, pages per sheet, job options) and a PDF
// file instead of the queue; a print honours the printer and the copies only (the paper
// is the label's own), and the dialog shows only those. Accepted, it takes the copies and
// leaves the label's size as it was.
void TestPrintCups::printDialogOffersWhatPrints()
{
    auto shown = [](QWidget *dialog) {
        QStringList names;
        for (QWidget *w : dialog->findChildren<QWidget *>())
            if (w->isVisibleTo(dialog) && !w->objectName().isEmpty())
                names << w->objectName();
        return names;
    };
    QStringList printDialog, printTabs, printers;
    kelvane::setDialogHook([&](QDialog *dialog) {
        if (!qobject_cast<QPrintDialog *>(dialog))
            return int(QDialog::Rejected);
        // Looked at as exec() shows it, then OK with three copies.
        QTimer::singleShot(0, dialog, [&, dialog] {
            for (QPushButton *button : dialog->findChildren<QPushButton *>())
                if (button->text().contains("Options"))
                    button->click(); // the options shown
            printDialog = shown(dialog);
            auto *tabs = child<QTabWidget>(dialog, "tabs");
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    printTabs << tabs->widget(i)->objectName();
            auto *queues = child<QComboBox>(dialog, "printers");
            for (int i = 0; i < queues->count(); ++i)
                printers << queues->itemText(i);
            child<QSpinBox>(dialog, "copies")->setValue(3);
            dialog->accept();
        });
        return dialog->exec();
    });
    const QSize canvas = Config::instance()->userCanvasSize();
    QVERIFY(m_printer->selectPrinter());
    kelvane::setDialogHook({});
    const int copies = m_printer->copies;
    m_printer->copies = 1;

    for (const char *offered : {"printers", "copies"})
        QVERIFY2(printDialog.contains(offered), qPrintable(printDialog.join(' ')));
    for (const char *ignored : {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit",
                                "pageSetCombo", "reverse", "collate", "properties", "lOutput",
                                "filename", "fileBrowser"})
        QVERIFY2(!printDialog.contains(ignored), ignored);
    QCOMPARE(printTabs, QStringList{"copiesTab"}); // colour and both sides are not offered
    QCOMPARE(printers, QStringList{Queue});        // no "Print to File (PDF)"
    QCOMPARE(copies, 3);
    QCOMPARE(m_printer->QPrinter::printerName(), Queue);
    QCOMPARE(Config::instance()->userCanvasSize(), canvas);
    QVERIFY(!m_printer->labelSizeFromDriver);
}

QTEST_MAIN(TestPrintCups)
#include "tst_printcups.moc"
