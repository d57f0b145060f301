// Print tiles and page images: the tile walk over its worked examples and invariants,
// the views in the scene, and the pages a small scene prints through a recording
// spooler (pixels, white background under a dark theme, flags, margins, the upside-down
// printer, the selection and colours given back).
#include "barcodeitem.h"
#include "canvasitem.h"
#include "config.h"
#include "fakedriver.h"
#include "linearstate.h"
#include "pagerender.h"
#include "pixmapitem.h"
#include "printer.h"
#include "printviews.h"
#include "scene.h"
#include "shapeitem.h"
#include "symbolitem.h"
#include "textitem.h"
#include "textitemchild.h"
#include "textstate.h"
#include "twodstate.h"

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QPrinterInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

using namespace kelvane::test;

namespace {

using Spans = QList<QPair<int, int>>;

// A scene with one black square, printed through a recording spooler.
struct PrintBench
{
    FakeSpooler spooler;
    Scene scene;
    std::unique_ptr<PrintViews> views;
    std::unique_ptr<Printer> printer;
    QGraphicsRectItem *square = nullptr;
    // A selectable label item (a picture): selected before the print, and after it.
    PixmapItem *picture = nullptr;

    explicit PrintBench(const QRect &squareRect)
    {
        square = scene.addRect(squareRect, Qt::NoPen, Qt::black);
        square->setZValue(1);
        picture = new PixmapItem;
        scene.addCanvasItem(picture);
        views = std::make_unique<PrintViews>(&scene);
        printer = std::make_unique<Printer>(QPrinterInfo(), nullptr,
                                            std::make_unique<FakeDriver>(&spooler));
        printer->printerName = "Korvel Pelix 300";
        printer->getDevMode();
        PrintViews *v = views.get();
        printer->setSource({&scene, [v] { return v->views(); }, {}});
    }
};

void setLabel(int printerType, int orientation, const QSize &canvasDots)
{
    Config *c = Config::instance();
    c->setPrinterType(printerType);
    c->setUserSelect(true);
    c->setOrientation(orientation);
    c->setUserCanvasSize(canvasDots);
    QCOMPARE(c->canvasSize(), canvasDots);
}

int blackCount(const QImage &mono, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += mono.pixelIndex(x, y);
    return n;
}

// A picture of `size` dots, each row of random dots, black and white or grey.
QImage randomRows(const QSize &size, bool grey, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, grey ? qRgb(random.bounded(256), 128, 60) : random.bounded(2) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return image;
}

// The rectangle of the scene that the item's picture covers: where its paint puts the
// picture's first dot.
QRectF pictureRect(CanvasItem *item)
{
    if (auto *text = dynamic_cast<TextItem *>(item))
        return text->child()->mapRectToScene(QRectF(QPointF(), QSizeF(text->child()->shownPicture().size())));
    QGraphicsItem *g = item->graphicsItem();
    return g->mapRectToScene(g->shape().boundingRect());
}

QString differingRows(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes %1x%2, %3x%4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    QStringList rows;
    for (int y = 0; y < a.height(); ++y) {
        int dots = 0, first = -1;
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixelIndex(x, y) != b.pixelIndex(x, y) && dots++ == 0)
                first = x;
        }
        if (dots)
            rows << QStringLiteral("%1 (%2 dots from %3)").arg(y).arg(dots).arg(first);
    }
    return rows.join(QStringLiteral(", "));
}

} // namespace

class TestPrintPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Config::instance()->setTileOverlap(18);
        for (const auto &shape : ShapeLibrary::builtInShapes())
            ShapeLibrary::instance().addShape(shape.first, shape.second);
    }

    void workedExamples_data();
    void workedExamples();
    void walkInvariants();
    void rectanglesByOrientation();
    void overlapNoShorterThanTheTile();
    void viewsInTheScene();
    void onePageOfTheSquare();
    void whiteUnderADarkTheme();
    void threeViewsInOrder();
    void marginOnTheFirstPage();
    void upsideDownPrinter();
    void monoPacking();
    void bandsGiveTheSameBits();
    void bandEndsDotForDot_data();
    void bandEndsDotForDot();
    void textInkAsQtConvertsIt_data();
    void textInkAsQtConvertsIt();
    void printingMessageThreshold();
};

void TestPrintPages::workedExamples_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<double>("maxLength");
    QTest::addColumn<int>("length");
    QTest::addColumn<Spans>("spans");
    QTest::newRow("type 64, fits") << 64 << 304.8 << 68.0 << 8000 << Spans{{0, 8000}};
    QTest::newRow("type 16, two tiles") << 16 << 203.0 << 118.0 << 25000
                                        << Spans{{0, 23954}, {23936, 1064}};
    QTest::newRow("type 1, even tiles")
        << 1 << 304.8 << 100.0 << 10000
        << Spans{{0, 1668}, {1650, 1680}, {3312, 1680}, {4974, 1680}, {6636, 1692}, {8310, 1690}};
}

void TestPrintPages::workedExamples()
{
    QFETCH(int, type);
    QFETCH(double, dpi);
    QFETCH(double, maxLength);
    QFETCH(int, length);
    QFETCH(Spans, spans);
    TileParameters p;
    p.width = 1200;
    p.length = length;
    p.dpi = dpi;
    p.maxLabelLength = maxLength;
    p.printerType = type;
    QCOMPARE(PrintViews::tileSpans(p), spans);
}

void TestPrintPages::walkInvariants()
{
    for (int type : {1, 16, 64}) {
        for (int length = 1; length < 40000; length += 997) {
            TileParameters p;
            p.width = 800;
            p.length = length;
            p.dpi = type == 16 ? 203 : 304.8;
            p.maxLabelLength = type == 16 ? 118 : 68;
            p.printerType = type;
            const Spans spans = PrintViews::tileSpans(p);
            QVERIFY(!spans.isEmpty());
            QCOMPARE(spans.first().first, 0);
            QCOMPARE(spans.last().first + spans.last().second, length); // ends at the end
            for (int i = 1; i < spans.size(); ++i)
                QCOMPARE(spans[i - 1].first + spans[i - 1].second - spans[i].first, 18);
            const bool even = type != 16 && length > 30 * p.dpi;
            if (even && spans.size() > 2) {
                // Every tile but the ends is the even tile or 12 dots less.
                int tile = 0;
                for (int i = 1; i + 1 < spans.size(); ++i)
                    tile = std::max(tile, spans[i].second);
                for (int i = 1; i + 1 < spans.size(); ++i) {
                    QCOMPARE(spans[i].second % 12, 0);
                    QVERIFY(spans[i].second == tile || spans[i].second == tile - 12);
                }
            }
        }
    }
}

void TestPrintPages::rectanglesByOrientation()
{
    TileParameters p;
    p.width = 100;
    p.length = 25000;
    p.dpi = 203;
    p.maxLabelLength = 118;
    p.printerType = 16;
    const QList<QList<QRect>> expected = {
        {QRect(0, 1046, 100, 23954), QRect(0, 0, 100, 1064)},
        {QRect(0, 0, 23954, 100), QRect(23936, 0, 1064, 100)},
        {QRect(0, 0, 100, 23954), QRect(0, 23936, 100, 1064)},
        {QRect(1046, 0, 23954, 100), QRect(0, 0, 1064, 100)},
    };
    for (int o = 0; o < 4; ++o) {
        p.orientation = o;
        QCOMPARE(PrintViews::tiles(p), expected[o]);
    }
    p.orientation = 5;
    QVERIFY(PrintViews::tiles(p).isEmpty());
    p.orientation = 0;
    p.width = 0;
    QVERIFY(PrintViews::tileSpans(p).isEmpty());
    p.width = 100;
    p.length = 0;
    QVERIFY(PrintViews::tileSpans(p).isEmpty());
}

void TestPrintPages::overlapNoShorterThanTheTile()
{
    // A damaged overlap setting never stalls the walk nor leaves gaps.
    TileParameters p;
    p.width = 100;
    p.length = 5000;
    p.dpi = 203;
    p.maxLabelLength = 5; // tiles of 1015
    p.printerType = 2;
    for (int overlap : {1015, 5000, -40}) {
        p.overlap = overlap;
        const Spans spans = PrintViews::tileSpans(p);
        QVERIFY(spans.size() <= 5);
        QCOMPARE(spans.last().first + spans.last().second, 5000);
        for (int i = 1; i < spans.size(); ++i)
            QVERIFY(spans[i].first <= spans[i - 1].first + spans[i - 1].second);
    }
}

void TestPrintPages::viewsInTheScene()
{
    setLabel(2, 0, QSize(400, 300));
    Scene scene;
    PrintViews views(&scene);
    auto proxies = [&] {
        int n = 0;
        for (QGraphicsItem *item : scene.items())
            n += qgraphicsitem_cast<QGraphicsProxyWidget *>(item) != nullptr;
        return n;
    };
    QCOMPARE(views.views().size(), 1);
    QCOMPARE(views.views().first()->graphicsProxyWidget()->geometry(), QRectF(0, 0, 400, 300));
    QCOMPARE(views.views().first()->graphicsProxyWidget()->opacity(), 0.0);
    // A Pelix cuts a label above 30 inches into even tiles; the old views go.
    Config::instance()->setPrinterType(1);
    Config::instance()->setUserCanvasSize(QSize(400, 10000));
    QCOMPARE(views.views().size(), 6);
    QCOMPARE(proxies(), 6);
    Config::instance()->setPrinterType(16);
    Config::instance()->setUserCanvasSize(QSize(400, 300));
    QCOMPARE(views.views().size(), 1);
    QCOMPARE(proxies(), 1);
}

void TestPrintPages::onePageOfTheSquare()
{
    setLabel(2, 0, QSize(400, 300));
    PrintBench bench(QRect(100, 50, 40, 30));
    bench.picture->setSelected(true);
    bench.printer->printScene();
    QCOMPARE(bench.spooler.pages.size(), 1);
    const QImage page = bench.spooler.pages.first();
    QCOMPARE(page.size(), QSize(400, 300));
    QCOMPARE(blackCount(page, QRect(100, 50, 40, 30)), 40 * 30);
    QCOMPARE(blackCount(page, page.rect()), 40 * 30);
    QVERIFY(bench.picture->isSelected());
    QVERIFY(!CanvasItem::blackOnWhite());
    QCOMPARE(bench.views->views().first()->graphicsProxyWidget()->opacity(), 0.0);
    QVERIFY(bench.printer->pages.isEmpty());
    // The page goes onto the paper so that the end the pages start from leaves first:
    // orientation 0 bottom first (half turned), 1 left end first (a landscape page turned
    // clockwise).
    using kelvane::platform::PageTurn;
    QVERIFY(bench.spooler.setups.last().turn == PageTurn::HalfTurn);
    QVERIFY(!bench.spooler.setups.last().landscape());
    setLabel(2, 1, QSize(300, 400));
    bench.printer->printScene();
    QVERIFY(bench.spooler.setups.last().turn == PageTurn::Clockwise);
    QVERIFY(bench.spooler.setups.last().landscape());
}

void TestPrintPages::whiteUnderADarkTheme()
{
    const QPalette saved = QApplication::palette();
    QPalette dark = saved;
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window})
        dark.setColor(role, QColor(0x1e, 0x1e, 0x1e));
    QApplication::setPalette(dark);
    setLabel(2, 0, QSize(200, 100));
    PrintBench bench(QRect(10, 10, 5, 5));
    bench.scene.setBackgroundBrush(Qt::darkGray);
    bench.printer->printScene();
    QApplication::setPalette(saved);
    QCOMPARE(blackCount(bench.spooler.pages.value(0), QRect(0, 0, 200, 100)), 25);
}

void TestPrintPages::threeViewsInOrder()
{
    // Orientation 0 on a 10,000-dot label of a Pelix (even tiles): the first view at
    // the bottom.
    setLabel(1, 0, QSize(100, 10000));
    PrintBench bench(QRect(0, 10000 - 10, 10, 10)); // at the bottom end
    QList<PageFlags> flags;
    const QSize canvas = Config::instance()->canvasSize();
    for (PrintView *view : bench.views->views())
        flags << pageFlags(0, view->graphicsProxyWidget()->geometry().toRect(), canvas);
    QCOMPARE(flags.size(), 6);
    QVERIFY(flags[0].firstPage && !flags[0].lastPage);
    QVERIFY(!flags[2].firstPage && !flags[2].lastPage);
    QVERIFY(!flags[5].firstPage && flags[5].lastPage);
    const QSize small(100, 300);
    const PageFlags middle = pageFlags(0, QRect(0, 100, 100, 100), small);
    QVERIFY(!middle.firstPage && !middle.lastPage);
    const PageFlags rotated = pageFlags(1, QRect(0, 0, 300, 100), QSize(300, 100));
    QVERIFY(rotated.firstPage && rotated.lastPage && rotated.rotated);
    const PageFlags odd = pageFlags(7, QRect(0, 10, 5, 5), small);
    QVERIFY(odd.firstPage && odd.lastPage && !odd.rotated);

    bench.printer->printScene();
    QCOMPARE(bench.spooler.pages.size(), 6);
    // The first page sent is the bottom tile, holding the square at its bottom, above
    // the 12 blank rows a Pelix adds to the first page.
    const QImage first = bench.spooler.pages.first();
    QCOMPARE(first.height(), 1668 + 12);
    QCOMPARE(blackCount(first, QRect(0, 1668 - 10, 10, 10)), 100);
    QCOMPARE(blackCount(first, first.rect()), 100);
    // The last page carries the driver's mode, the others none.
    QCOMPARE(bench.spooler.setups.last().driverMode, 3u);
}

void TestPrintPages::marginOnTheFirstPage()
{
    QGraphicsScene scene;
    scene.addRect(QRect(0, 0, 50, 100), Qt::NoPen, Qt::black);
    PageRenderOptions o;
    o.printerType = 1;
    o.maxLabelLength = 1;
    o.dpiY = 112; // 112 dots at most
    const QSize canvas(50, 100);
    QImage page = renderPage(&scene, QRect(0, 0, 50, 100), canvas, {true, true, false}, o);
    QCOMPARE(page.size(), QSize(50, 112));
    QCOMPARE(page.pixel(25, 105), qRgb(255, 255, 255));
    QCOMPARE(page.pixel(25, 95), qRgb(0, 0, 0));
    o.dpiY = 111.0;
    QCOMPARE(renderPage(&scene, QRect(0, 0, 50, 100), canvas, {true, true, false}, o).size(),
             QSize(50, 100));
    o.dpiY = 62;
    QCOMPARE(renderPage(&scene, QRect(0, 0, 50, 100), canvas, {true, true, true}, o).size(),
             QSize(62, 100));
    o.printerType = 2;
    QCOMPARE(renderPage(&scene, QRect(0, 0, 50, 100), canvas, {true, true, false}, o).size(),
             QSize(50, 100));
}

void TestPrintPages::upsideDownPrinter()
{
    QGraphicsScene scene;
    scene.addRect(QRect(0, 0, 10, 10), Qt::NoPen, Qt::black);
    PageRenderOptions o;
    o.printerType = 64;
    o.maxLabelLength = 68;
    const QSize canvas(100, 50);
    const QImage turned = renderPage(&scene, QRect(0, 0, 100, 50), canvas, {}, o);
    QCOMPARE(turned.pixel(95, 45), qRgb(0, 0, 0));
    QCOMPARE(turned.pixel(5, 5), qRgb(255, 255, 255));
    o.orientation = 1;
    const QImage plain = renderPage(&scene, QRect(0, 0, 100, 50), canvas, {}, o);
    QCOMPARE(plain.pixel(5, 5), qRgb(0, 0, 0));
}

void TestPrintPages::monoPacking()
{
    // Pure black and white: packed directly, the same bits as Qt's dithering gives.
    QImage bw(37, 9, QImage::Format_RGB32);
    bw.fill(Qt::white);
    for (int i = 0; i < 37; i += 3)
        bw.setPixel(i, i % 9, qRgb(0, 0, 0));
    const QImage qt = bw.convertToFormat(QImage::Format_Mono, Qt::MonoOnly);
    const QImage ours = monoImage(bw);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 37; ++x)
            QCOMPARE(ours.pixelIndex(x, y) == 1, qGray(qt.pixel(x, y)) < 128);
    QCOMPARE(ours.pixel(0, 0), qRgb(0, 0, 0));
    // One pixel that is neither black nor white, in any part of a row a packer takes in
    // one step (32, 16 or one at a time), sends the page to Qt's dithering.
    for (int x : {3, 31, 40, 70}) {
        QImage grey(75, 3, QImage::Format_RGB32);
        grey.fill(Qt::black);
        grey.setPixel(x, 1, qRgb(100, 100, 100));
        QCOMPARE(monoImage(grey), grey.convertToFormat(QImage::Format_Mono, Qt::MonoOnly));
    }
    // Grey goes through Qt's dithering.
    QImage grey(40, 40, QImage::Format_RGB32);
    grey.fill(QColor(128, 128, 128));
    const QImage dithered = monoImage(grey);
    const QImage reference = grey.convertToFormat(QImage::Format_Mono, Qt::MonoOnly);
    int black = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            QCOMPARE(dithered.pixelIndex(x, y) == 1, qGray(reference.pixel(x, y)) < 128);
            black += dithered.pixelIndex(x, y);
        }
    QVERIFY(black > 600 && black < 1000);
}

void TestPrintPages::bandsGiveTheSameBits()
{
    // A page of 300 dots across goes in bands of 873 rows: a turned square, a circle and
    // a picture of bars lie across the first band's end, the picture half a dot down (Qt
    // places a picture on the nearest dot, and a half rounds away from zero: the other way
    // in a band or a page that starts below the picture's top); text across the third
    // band's end; a grey patch on its own.
    QGraphicsScene scene;
    scene.setBackgroundBrush(Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(37);
    scene.addText(QStringLiteral("Band 0123 gjpqy"), font)->setPos(13, 2597);
    scene.addRect(QRect(0, 0, 90, 90), Qt::NoPen, Qt::black)->setTransform(
        QTransform().translate(150, 810).rotate(33));
    scene.addEllipse(QRect(20, 700, 230, 370), QPen(Qt::black, 5), Qt::NoBrush);
    QImage bars(100, 60, QImage::Format_RGB32);
    bars.fill(Qt::white);
    for (int x = 0; x < 100; x += 3)
        bars.setPixel(x, 0, qRgb(0, 0, 0));
    for (int y = 1; y < 60; ++y)
        std::memcpy(bars.scanLine(y), bars.constScanLine(0), size_t(bars.bytesPerLine()));
    scene.addPixmap(QPixmap::fromImage(bars))->setPos(40, 840.5);
    const QSize canvas(300, 3333);
    PageRenderOptions o;
    o.maxLabelLength = 100;
    for (int type : {1, 2, 64}) {
        for (bool rotated : {false, true}) {
            o.printerType = type;
            const PageFlags flags{true, true, rotated};
            const QImage whole = monoImage(renderPage(&scene, QRect(QPoint(), canvas), canvas, flags, o));
            const QImage bands = renderMonoPage(&scene, QRect(QPoint(), canvas), canvas, flags, o);
            QCOMPARE(bands.size(), whole.size());
            QCOMPARE(bands, whole);
        }
    }
    scene.addRect(QRect(250, 2500, 40, 40), Qt::NoPen, QColor(120, 120, 120));
    o.printerType = 2;
    const QImage whole = monoImage(renderPage(&scene, QRect(QPoint(), canvas), canvas, {}, o));
    QCOMPARE(renderMonoPage(&scene, QRect(QPoint(), canvas), canvas, {}, o), whole);
    // A part of the scene, not from its origin: a page that starts inside the picture
    // and the circle.
    const QRect part(10, 870, 200, 1500);
    QCOMPARE(renderMonoPage(&scene, part, canvas, {}, o), whole.copy(part));

    // A page wider and longer than a tile, with grey across the tiles' corner, goes tile by
    // tile (upside down too) with the same bits as the whole page gives: a grey patch,
    // text and bars over the seams, the Pelix's margin shifting them.
    QGraphicsScene wide;
    wide.setBackgroundBrush(Qt::white);
    wide.addRect(QRect(2950, 2950, 120, 100), Qt::NoPen, QColor(120, 120, 120));
    wide.addText(QStringLiteral("Seam 0123 gjpqy"), font)->setPos(2900, 2980);
    wide.addPixmap(QPixmap::fromImage(bars))->setPos(2960.5, 2900);
    wide.addEllipse(QRect(100, 100, 3000, 3050), QPen(Qt::black, 7), Qt::NoBrush);
    const QSize large(3210, 3170);
    for (int type : {1, 2, 64}) {
        o.printerType = type;
        const QImage page = monoImage(renderPage(&wide, QRect(QPoint(), large), large, {true, true, false}, o));
        QCOMPARE(renderMonoPage(&wide, QRect(QPoint(), large), large, {true, true, false}, o), page);
    }
}

void TestPrintPages::bandEndsDotForDot_data()
{
    QTest::addColumn<int>("printerType");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("grey");
    QTest::addColumn<int>("lineWidth"); // the texts' borders
    QTest::addColumn<int>("lineStyle");
    // A Pelix in its four orientations (its 12 white rows on the first page at each end in
    // turn), and a Vonta's page drawn upside down.
    for (const bool grey : {false, true}) {
        for (int orientation = 0; orientation < 4; ++orientation)
            QTest::addRow("Pelix, orientation %d%s", orientation, grey ? ", grey" : "")
                << 1 << orientation << grey << 2 << int(Qt::SolidLine);
        QTest::addRow("Vonta, upside down%s", grey ? ", grey" : "") << 64 << 0 << grey << 2 << int(Qt::SolidLine);
    }
    // Borders of a dot and less (a label file may hold them; Qt draws them as hairlines),
    // solid and dashed, at the ends of short bands, of a turned page's bands, and of bands
    // of a tile's rows.
    for (const int width : {0, 1}) {
        for (const Qt::PenStyle style : {Qt::SolidLine, Qt::DashLine}) {
            const char *line = style == Qt::SolidLine ? "solid" : "dashed";
            QTest::addRow("Pelix, orientation 0, %s border of %d", line, width) << 1 << 0 << false << width << int(style);
            QTest::addRow("Pelix, orientation 1, %s border of %d", line, width) << 1 << 1 << false << width << int(style);
            QTest::addRow("Pelix, orientation 0, grey, %s border of %d", line, width) << 1 << 0 << true << width << int(style);
            QTest::addRow("Vonta, upside down, %s border of %d", line, width) << 64 << 0 << false << width << int(style);
        }
    }
}

// A printed page is dot for dot the page drawn whole, wherever a band of it ends: a
// label's barcodes, texts (one turned) in borders of every width, pictures (as they are,
// scaled, turned a quarter), a symbol (on pages with grey) and a shape, their pictures
// starting at fractional rows about the end of every band the page is drawn in, and a
// picture and a text box over the whole label's length.
void TestPrintPages::bandEndsDotForDot()
{
    QFETCH(int, printerType);
    QFETCH(int, orientation);
    QFETCH(bool, grey);
    QFETCH(int, lineWidth);
    QFETCH(int, lineStyle);
    // Pages with grey, and upside-down ones, go in bands of a tile's rows, the others in
    // shorter ones: a label that has a few ends of them.
    const bool upsideDown = printerType == 64 && orientation == 0;
    const bool tiled = grey || upsideDown;
    setLabel(printerType, orientation, QSize(1300, tiled ? pageTileRows() + 300 : 700));
    Config *c = Config::instance();
    c->setSnapToGrid(false); // places as typed on the dimension page
    const QSize canvas = c->canvasSize();
    Scene scene;

    // Texts as the text page makes them, in the row's border; a label file may hold
    // borders narrower than the page offers, drawn as its record has them.
    auto textOf = [&](const QString &words) {
        TextState state;
        state.fontFamily = QStringLiteral("Liberation Sans");
        state.lineStyle = lineStyle;
        auto *item = new TextItem;
        item->applyState(&state, AllFields);
        item->setBorder(lineWidth, lineStyle);
        item->setText(words);
        return item;
    };
    // A text box over the label's length, unmoved and drawn first: its border's sides run
    // through every band's end (hairlines once started their dashes, and ended, there).
    TextItem *column = textOf(QStringLiteral("|"));
    column->setBoxSize(0.2, (canvas.height() - 20) / c->printerDpiY());
    column->refresh();
    column->setPos(1205.4, 7.7);

    auto *code128 = new BarcodeItem;
    LinearState linear;
    linear.data = QStringLiteral("KV-2026");
    linear.fontFamily = QStringLiteral("Liberation Sans");
    code128->setLinearState(&linear, AllFields);
    auto *pdf417 = new BarcodeItem;
    TwoDState twoD;
    twoD.type = 55;
    twoD.data = QStringLiteral("KV-2026-0815");
    pdf417->setTwoDState(&twoD, AllFields);
    pdf417->scale(Fraction(1, 2), Fraction(1, 2));
    TextItem *text = textOf(QStringLiteral("Band 0123 gjpqy"));
    auto *picture = new PixmapItem;
    picture->setSourceImage(QPixmap::fromImage(randomRows(QSize(40, 30), grey, 1)));
    auto *scaled = new PixmapItem;
    // A picture of one bit a dot where the page is black and white, as a file may hold.
    const QImage scaledSource = randomRows(QSize(30, 23), grey, 2);
    scaled->setSourceImage(QPixmap::fromImage(grey ? scaledSource : scaledSource.convertToFormat(QImage::Format_Mono)));
    scaled->scale(Fraction(7, 3), Fraction(17, 7));
    // Turned otherwise than by quarter turns, and by one.
    TextItem *slanted = textOf(QStringLiteral("Turn 42"));
    slanted->setRotation(33);
    auto *upright = new PixmapItem;
    upright->setSourceImage(QPixmap::fromImage(randomRows(QSize(31, 19), grey, 4)));
    upright->scale(Fraction(3, 2), Fraction(3, 2));
    upright->setRotation(90);
    // A symbol of fills and strokes, hairlines among them: drawn smoothed, its edges are
    // grey, so on pages with grey only (a page with grey goes in bands of a tile's rows).
    QTemporaryDir folder;
    SymbolItem *symbol = nullptr;
    if (grey) {
        QFile svg(folder.filePath(QStringLiteral("Band-Symbol.svg")));
        QVERIFY(svg.open(QIODevice::WriteOnly));
        svg.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"50\">"
                  "<circle cx=\"30\" cy=\"25\" r=\"20\" fill=\"none\" stroke=\"#000\" stroke-width=\"3\"/>"
                  "<rect x=\"5.3\" y=\"3.7\" width=\"17\" height=\"9\" fill=\"#000\"/>"
                  "<line x1=\"2\" y1=\"48\" x2=\"57\" y2=\"31\" stroke=\"#000\" stroke-width=\"0.6\"/>"
                  "<rect x=\"1.3\" y=\"1.2\" width=\"55.6\" height=\"46.1\" fill=\"none\" stroke=\"#000\" stroke-width=\"0.6\"/></svg>");
        svg.close();
        symbol = new SymbolItem;
        symbol->setSymbolFile(svg.fileName());
    }
    auto *shape = new ShapeItem;
    shape->setShape(QStringLiteral("Oval"));
    shape->setSize(QSizeF(0.2, 0.3));
    // A picture scaled over the label's length, unmoved: where a band starts inside it,
    // its rows once came from the band's top instead of the picture's.
    auto *stripe = new PixmapItem;
    stripe->setSourceImage(QPixmap::fromImage(randomRows(QSize(9, 97), grey, 3)));
    stripe->setSize(QSizeF(9 / c->printerDpiX(), (canvas.height() - 10) / c->printerDpiY()));
    stripe->setPos(1280, 5.3);
    QList<CanvasItem *> moved{code128, pdf417, text, picture, scaled, slanted, upright, shape};
    if (symbol)
        moved << symbol;
    for (CanvasItem *item : moved + QList<CanvasItem *>{stripe, column})
        scene.addCanvasItem(item->graphicsItem());
    {
        QImage drawn(canvas, QImage::Format_RGB32);
        QPainter painter(&drawn);
        scene.render(&painter); // the texts' pictures are made when they are drawn
    }
    // Side by side along the top, each no taller than the shortest band.
    double x = 4;
    for (CanvasItem *item : moved) {
        const QRectF rect = pictureRect(item);
        item->graphicsItem()->moveBy(x - rect.left(), -rect.top());
        x += rect.width() + 6;
        QVERIFY(!rect.isEmpty() && rect.height() < 190);
    }
    QVERIFY2(x < 1200, qPrintable(QString::number(x)));

    // The print as the printer makes it: white under the label.
    scene.setPrintMode(true);
    scene.setBackgroundBrush(Qt::white);
    const QRect view(QPoint(), canvas);
    const PageFlags flags = pageFlags(orientation, view, canvas);
    const PageRenderOptions options = PageRenderOptions::current();
    const QImage whole = renderPage(&scene, view, canvas, flags, options);
    const QSize page = whole.size();
    // A page without grey goes in bands of its own rows, not a tile's.
    if (!grey)
        QVERIFY(whole.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither).convertToFormat(QImage::Format_RGB32) == whole);
    // Where the label's rows lie on the page: below the Pelix's white rows, or turned.
    const int top = pageTurn(options) == kelvane::platform::PageTurn::None && !flags.rotated
        ? page.height() - canvas.height() : 0;
    const int band = tiled ? pageTileRows() : monoBandRows(page);
    QList<QList<CanvasItem *>> groups;
    for (int end = band; end < page.height(); end += band) {
        QList<CanvasItem *> group;
        for (CanvasItem *item : moved) {
            CanvasItem *copy = groups.isEmpty() ? item : item->clone();
            if (copy != item) {
                scene.addCanvasItem(copy->graphicsItem());
                copy->graphicsItem()->setPos(item->graphicsItem()->pos());
            }
            group << copy;
        }
        groups << group;
    }
    QVERIFY(!groups.isEmpty());
    {
        QImage drawn(canvas, QImage::Format_RGB32);
        QPainter painter(&drawn);
        scene.render(&painter); // the copies' texts
    }
    // The picture's top in the page's rows, from the upper half of the band's last row to
    // a quarter of a row below the end.
    const double offsets[] = {-0.75, -0.6, -0.5, -0.4, 0.25};
    for (const double offset : offsets) {
        for (int g = 0; g < groups.size(); ++g) {
            const double pageTop = band * (g + 1) + offset;
            for (CanvasItem *item : groups[g]) {
                const QRectF rect = pictureRect(item);
                const double sceneTop = upsideDown ? page.height() - pageTop - rect.height() : pageTop - top;
                item->graphicsItem()->moveBy(0, sceneTop - rect.top());
            }
        }
        const QImage expected = monoImage(renderPage(&scene, view, canvas, flags, options));
        const QImage printed = renderMonoPage(&scene, view, canvas, flags, options);
        QVERIFY2(printed == expected, qPrintable(QStringLiteral("picture tops %1 rows from the ends, rows differ: %2")
                                                      .arg(offset)
                                                      .arg(differingRows(printed, expected))));
    }
    scene.setPrintMode(false);
}

void TestPrintPages::textInkAsQtConvertsIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("ink");
    // Widths that end inside a byte of the mask and on one; opaque and translucent ink.
    QTest::newRow("black") << QStringLiteral("Wg 0123 jy") << QColor(Qt::black);
    QTest::newRow("red") << QStringLiteral("i") << QColor(200, 30, 30);
    QTest::newRow("translucent") << QStringLiteral("Ml|0 Qq") << QColor(10, 120, 250, 130);
    QTest::newRow("long") << QStringLiteral("Person 000123 Department: Dept12") << QColor(Qt::darkGreen);
}

void TestPrintPages::textInkAsQtConvertsIt()
{
    // The text's picture is its one-bit mask in ink on clear (the mask itself, not a
    // copy), dot for dot as Qt's own conversion of the mask gives it.
    QFETCH(QString, text);
    QFETCH(QColor, ink);
    Scene scene;
    auto *item = new TextItem;
    item->setText(text);
    scene.addCanvasItem(item->graphicsItem());
    TextItemChild *child = item->child();
    child->setColors(ink, Qt::white);
    QImage page(400, 200, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    scene.render(&painter); // the shown picture is made when the text is painted
    painter.end();
    QImage mask = child->layout().mask();
    QVERIFY(!mask.isNull());
    mask.setColorTable({qRgba(0, 0, 0, 0), ink.rgba()});
    const QImage expected = mask.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(child->shownPicture().constBits(), child->layout().mask().constBits());
    const QImage shown = child->shownPicture().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(shown.size(), expected.size());
    QCOMPARE(shown, expected);
}

void TestPrintPages::printingMessageThreshold()
{
    struct ShowSpy : QObject
    {
        int shows = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            shows += e->type() == QEvent::Show;
            return false;
        }
    };
    for (const auto &[size, shown] : {std::pair{QSize(2400, 2400), false}, {QSize(2401, 2400), true}}) {
        setLabel(8, 0, size);
        Scene scene;
        FakeSpooler spooler;
        Printer printer(QPrinterInfo(), nullptr, std::make_unique<FakeDriver>(&spooler));
        printer.setSource({&scene, [] { return QList<PrintView *>(); }, {}});
        ShowSpy spy;
        printer.printingMessage.installEventFilter(&spy);
        printer.printScene();
        QCOMPARE(spy.shows > 0, shown);
        QVERIFY(!printer.printingMessage.isVisible());
    }
}

QTEST_MAIN(TestPrintPages)
#include "tst_printpages.moc"
