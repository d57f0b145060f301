// The print job on a recording spooler: documents, pages, tiles and page settings in
// order; one message, an aborted document and a print reported as not done for every
// failure; cancel; the driver's mode kept across jobs that end early; the settings
// block fetched or refused.
#include "config.h"
#include "fakedriver.h"
#include "pagerender.h"
#include "printer.h"
#include "setupfixture.h"
#include "testsupport.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPrinterInfo>
#include <QtTest>

using namespace kelvane::test;

namespace {

QImage blankPage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

struct Fixture
{
    FakeSpooler spooler;
    FakeDriver *driver = nullptr;
    std::unique_ptr<Printer> printer;

    explicit Fixture(const QByteArray &name = "Korvel Pelix 300", int mode = 3)
    {
        auto d = std::make_unique<FakeDriver>(&spooler);
        d->mode = mode;
        driver = d.get();
        // The printer's name is set before the block is fetched, as a QPrinterInfo for a
        // queue of that name would.
        printer = std::make_unique<Printer>(QPrinterInfo(), nullptr, std::move(d));
        printer->printerName = name;
        printer->getDevMode();
        printer->setSource({nullptr, {}, [] { return QStringLiteral("label.cnv"); }});
    }

    void addPages(int n, int w = 40, int h = 30)
    {
        for (int i = 0; i < n; ++i) {
            auto *page = new PrintPage;
            page->image = blankPage(w, h);
            page->firstPage = i == 0;
            page->lastPage = i == n - 1;
            printer->pages << page;
        }
    }

    // Pages of a label 600 dots wide (75 bytes a row, kept in rows of 76), each made anew
    // by the renderer as a print makes it. The byte beyond each row's last dot is left as
    // the memory held it: `beyond` stands for what memory used before left there.
    void addRenderedPages(int n, uchar beyond)
    {
        QGraphicsScene scene(0, 0, 600, 200 * n);
        scene.setBackgroundBrush(Qt::white);
        scene.addRect(50, 50, 500, 200 * n - 100, QPen(Qt::black, 9));
        const QSize canvas(600, 200 * n);
        for (int i = 0; i < n; ++i) {
            const QRect view(0, 200 * (n - 1 - i), 600, 200);
            auto *page = new PrintPage;
            const PageFlags flags = pageFlags(0, view, canvas);
            page->image = renderMonoPage(&scene, view, canvas, flags, PageRenderOptions());
            for (int y = 0; y < page->image.height(); ++y)
                page->image.scanLine(y)[75] = beyond;
            page->firstPage = flags.firstPage;
            page->lastPage = flags.lastPage;
            printer->pages << page;
        }
    }

    QStringList steps(const QString &prefix) const
    {
        QStringList out;
        for (const QString &line : spooler.log)
            if (line.startsWith(prefix))
                out << line;
        return out;
    }
};

} // namespace

class TestPrintJob : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { freshSetupConfig(true); }

    void init()
    {
        Config *c = Config::instance();
        c->setPrinterType(2); // 300 x 300 dpi, layout B only
        c->setOffsetH(0);
        c->setOffsetV(0);
    }

    void onePageDriverMakesTheCopies();
    void severalPagesSentOncePerCopy();
    void modeOnTheLastPageOnly();
    void tilesRowByRow();
    void offsetsMoveTheTiles();
    void failures_data();
    void failures();
    void laterCopyFails();
    void cancelInsideAPage();
    void missingBlock();
    void failedFillLeavesNoBlock();
};

void TestPrintJob::onePageDriverMakesTheCopies()
{
    Fixture f;
    f.printer->copies = 3;
    f.addPages(1);
    QVERIFY(f.printer->printImages());
    QVERIFY(f.printer->pages.isEmpty());
    QCOMPARE(f.steps("startDoc"), QStringList{"startDoc label.cnv"});
    QCOMPARE(f.printer->devMode().copies(), 3);
    QCOMPARE(f.spooler.setups.last().copies, 3);
    QCOMPARE(f.steps("endDoc").size(), 1);
    QVERIFY(!f.spooler.log.contains("abort"));
}

void TestPrintJob::severalPagesSentOncePerCopy()
{
    Fixture f;
    f.printer->copies = 2;
    f.addPages(3);
    f.printer->printImages();
    QCOMPARE(f.steps("startDoc").size(), 2);
    QCOMPARE(f.steps("endPage").size(), 6);
    // The block held 2 copies: the first page resets the device with 1.
    const QStringList log = f.spooler.log;
    QVERIFY(log.indexOf(QRegularExpression("reset .* copies 1 .*")) < log.indexOf("startPage 40x30"));
    for (const auto &setup : f.spooler.setups.mid(1))
        QCOMPARE(setup.copies, 1);
    QCOMPARE(f.printer->copies, 2); // the user's choice stays
}

void TestPrintJob::modeOnTheLastPageOnly()
{
    Fixture f("Korvel Pelix 300", 3);
    f.addPages(3);
    f.printer->printImages();
    // Pages of equal size: a reset before the first page (mode 0 and the new paper) and
    // before the last (the driver's mode), none between.
    const QStringList log = f.spooler.log;
    QStringList shape;
    for (const QString &line : log)
        shape << line.section(' ', 0, 0);
    QCOMPARE(shape, QStringList({"reset", "startDoc", "reset", "startPage", "blit", "endPage",
                                 "startPage", "blit", "endPage", "reset", "startPage", "blit",
                                 "endPage", "endDoc"}));
    QCOMPARE(f.spooler.setups[1].driverMode, 0u);
    QCOMPARE(f.spooler.setups[2].driverMode, 3u);
    QCOMPARE(f.spooler.setups[2].command1, QByteArray("^BD10\r\n^O0\r\n^BD0\r\n^R0\r\n"));
    QCOMPARE(f.spooler.setups[2].command2, QByteArray("^E30\r\n^D1\r\n"));
    QCOMPARE(f.spooler.setups[1].command2, QByteArray("^BD12\r\nBD0\r\n"));
    // A second job finds the same mode.
    f.addPages(2);
    f.printer->printImages();
    QCOMPARE(f.spooler.setups.last().driverMode, 3u);
}

void TestPrintJob::tilesRowByRow()
{
    Fixture f;
    f.addPages(1, 3001, 6001);
    QImage &image = f.printer->pages.first()->image;
    for (const QPoint &p : {QPoint(3000, 6000), QPoint(2999, 5999), QPoint(7, 3000)})
        image.setPixel(p, qRgb(0, 0, 0));
    f.printer->printImages();
    // The tiles land where they belong, bit for bit.
    const QImage page = f.spooler.pages.value(0);
    int black = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            black += page.pixelIndex(x, y);
    QCOMPARE(black, 3);
    QCOMPARE(page.pixelIndex(3000, 6000), 1);
    QCOMPARE(page.pixelIndex(2999, 5999), 1);
    QCOMPARE(page.pixelIndex(7, 3000), 1);
    QCOMPARE(f.steps("blit"), QStringList({"blit 0,0 3000x3000", "blit 3000,0 1x3000",
                                           "blit 0,3000 3000x3000", "blit 3000,3000 1x3000",
                                           "blit 0,6000 3000x1", "blit 3000,6000 1x1"}));
}

void TestPrintJob::offsetsMoveTheTiles()
{
    Fixture f;
    Config::instance()->setUserSelect(true);
    Config::instance()->setUserLabelType(5); // separate labels (class 1)
    QCOMPARE(Config::instance()->labelTypeClass(Config::instance()->labelType()), 1);
    Config::instance()->setOffsetH(5);
    Config::instance()->setOffsetV(-3);
    auto *page = new PrintPage;
    page->image = blankPage(16, 8);
    page->image.setPixel(0, 3, qRgb(0, 0, 0));
    f.printer->pages << page;
    f.printer->printImages();
    QCOMPARE(f.steps("blit"), QStringList{"blit 5,-3 16x8"});
    const QImage out = f.spooler.pages.value(0);
    QCOMPARE(out.pixelIndex(5, 0), 1); // moved right 5 and up 3
    QCOMPARE(out.pixelIndex(0, 3), 0);

    // Continuous stock (class 2) prints without the offsets.
    Config::instance()->setUserLabelType(0);
    f.spooler.log.clear();
    f.addPages(1, 16, 8);
    f.printer->printImages();
    QCOMPARE(f.steps("blit"), QStringList{"blit 0,0 16x8"});
}

void TestPrintJob::failures_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("message");
    // The step, then the spooler's own reason when there was a spooler to give one.
    QTest::newRow("create") << "create" << 1 << "CreateDC failed";
    QTest::newRow("reset at creation") << "reset" << 1 << "CreateDC failed\nfake failure";
    QTest::newRow("reset before a page") << "reset" << 2 << "ResetDC failed\nfake failure";
    QTest::newRow("start of the document") << "startDoc" << 1 << "StartDoc failed\nfake failure";
    QTest::newRow("start of a page") << "startPage" << 2 << "StartPage failed\nfake failure";
    QTest::newRow("a tile on page 1 of 3") << "blit" << 1 << "BitBlt failed\nfake failure";
    QTest::newRow("end of a page") << "endPage" << 3 << "EndPage failed\nfake failure";
    QTest::newRow("end of the document") << "endDoc" << 1 << "EndDoc failed\nfake failure";
}

void TestPrintJob::failures()
{
    QFETCH(QString, step);
    QFETCH(int, count);
    QFETCH(QString, message);
    MessageRecorder messages;
    Fixture f;
    f.driver->failCreate = step == "create";
    f.spooler.failAt = step;
    f.spooler.failCount = count;
    const quint32 mode = f.printer->devMode().driverMode(2);
    f.addPages(3);
    QVERIFY(!f.printer->printImages());
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.titles(), QStringList{"Printer"});
    QVERIFY(f.printer->pages.isEmpty());
    if (step != "create")
        QCOMPARE(f.spooler.log.last(), QString("abort"));
    QCOMPARE(f.steps("endDoc").size(), step == "endDoc" ? 1 : 0);
    // The pages before the last wrote mode 0: the driver's mode is back for the next job.
    QCOMPARE(f.printer->devMode().driverMode(2), mode);
    QCOMPARE(f.printer->devMode().driverFlag(0), 1);
}

// A label of several pages goes as one document a copy: a failure at a later copy says
// how many went out, and the run, started again at that label, prints only the others.
void TestPrintJob::laterCopyFails()
{
    MessageRecorder messages;
    Fixture f;
    f.printer->copies = 3;
    const QString label = QStringLiteral("sequence number 5");
    QVERIFY(f.printer->startRunLabel(label));
    f.spooler.failAt = "startDoc";
    f.spooler.failCount = 2;
    f.addRenderedPages(2, 0x00);
    QVERIFY(!f.printer->printImages());
    QCOMPARE(messages.texts(), QStringList{"StartDoc failed\nfake failure\n\n"
                                           "The run stops at sequence number 5, of which 1 of 3 copies were printed."});
    QCOMPARE(f.steps("endDoc").size(), 1);

    // Started again at the same label, its pages rendered again: the second and third
    // copies, whatever the bytes beyond each row's last dot.
    f.spooler.failAt.clear();
    f.spooler.log.clear();
    QVERIFY(f.printer->startRunLabel(label));
    f.addRenderedPages(2, 0xA5);
    QVERIFY(f.printer->printImages());
    QCOMPARE(f.steps("endDoc").size(), 2);
    // Then the label prints whole again, as another label of the run does.
    for (const QString &next : {label, QStringLiteral("sequence number 6")}) {
        f.spooler.log.clear();
        QVERIFY(f.printer->startRunLabel(next));
        f.addPages(2);
        QVERIFY(f.printer->printImages());
        QCOMPARE(f.steps("endDoc").size(), 3);
    }

    // Outside a run the message says the same of the label.
    f.printer->endRun();
    messages.clear();
    f.spooler.failAt = "startDoc";
    f.spooler.failCount = 3;
    f.spooler.log.clear();
    f.addPages(2);
    QVERIFY(!f.printer->printImages());
    QCOMPARE(messages.texts(), QStringList{"StartDoc failed\nfake failure\n\n2 of 3 copies were printed."});
}

void TestPrintJob::cancelInsideAPage()
{
    MessageRecorder messages;
    Fixture f;
    f.spooler.onStep = [&](const QString &step) {
        if (step == "endPage")
            f.printer->requestCancel();
    };
    f.addPages(3);
    QVERIFY(!f.printer->printImages());
    QCOMPARE(f.steps("startPage").size(), 1);
    QCOMPARE(f.spooler.log.last(), QString("abort"));
    QCOMPARE(messages.count(), 0);
    QCOMPARE(f.printer->devMode().driverMode(2), 3u);
    QVERIFY(f.printer->pages.isEmpty());
}

void TestPrintJob::missingBlock()
{
    MessageRecorder messages;
    Fixture f("No such printer");
    QVERIFY(f.printer->devMode().isNull());
    f.addPages(2);
    QVERIFY(!f.printer->printImages());
    QCOMPARE(messages.texts(), QStringList{"Could not open printer"});
    QVERIFY(f.spooler.log.isEmpty());
    QVERIFY(f.printer->pages.isEmpty());
}

void TestPrintJob::failedFillLeavesNoBlock()
{
    MessageRecorder messages;
    Fixture f("Office");
    f.driver->failFill = true;
    f.printer->setDevMode(DriverSettingsBlock());
    QCOMPARE(f.printer->getDevMode(), 87);
    QVERIFY(f.printer->devMode().isNull());
    QVERIFY(!f.printer->openPrinter());
    QCOMPARE(messages.texts(), QStringList({"getDevMode failed", "getDevMode failed",
                                            "Could not open printer"}));
    // The driver mends: the next attempt fetches the block.
    f.driver->failFill = false;
    messages.clear();
    QVERIFY(f.printer->openPrinter());
    QCOMPARE(messages.count(), 0);
}

QTEST_MAIN(TestPrintJob)
#include "tst_printjob.moc"
