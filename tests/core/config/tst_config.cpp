/*
 * Checks the settings object: the table of printer models, label and canvas sizes, grid, help
 * commands, and which changes send signals or mark the object as modified. Each test starts from
 * freshConfig, changes values through the setters and compares getters and the order of signals in
 * SignalLog. Much of the arithmetic is inches times dots per inch, with orientation deciding which
 * side of the label runs along x.
 */
#include "privatehome.h"
#include "configfixture.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace kelvane;
using test::SignalLog;

class TestConfig : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void modelTable_data();
    void modelTable();
    void freshObject_data();
    void freshObject();
    void touchShellFolderMeansThePrinter();
    void geometry();
    void labelSizeLimits_data();
    void labelSizeLimits();
    void setPrinterTypeSignals_data();
    void setPrinterTypeSignals();
    void orientationAndSetterGates();
    void gridStep();
    void helpCommands();
};

// The instance is shared by the process, and the shell override still points to the folder made
// for this test, so both are undone.
void TestConfig::cleanup()
{
    Config::destroy();
    setShellDirectoryOverride(kelvane::test::privateShellDirectory());
}

void TestConfig::modelTable_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("dpiX");
    QTest::addColumn<double>("dpiY");
    QTest::addColumn<double>("maxWidth");
    QTest::addColumn<double>("maxLength");
    // Each model has a single bit as its code. Its row gives the resolution across the width and
    // along the length, then the widest and longest label in inches.
    QTest::newRow("Pelix") << 1 << 300.0 << 304.8 << 4.0 << 100.0;
    QTest::newRow("Drumo") << 2 << 203.0 << 203.0 << 4.0 << 68.0;
    QTest::newRow("Kesta") << 4 << 203.0 << 203.0 << 7.0 << 45.0;
    QTest::newRow("Ulmar") << 8 << 300.0 << 300.0 << 9.0 << 45.0;
    QTest::newRow("Rassa") << 16 << 203.0 << 203.0 << 4.0 << 118.0;
    QTest::newRow("Fendo") << 32 << 300.0 << 300.0 << 4.0 << 56.0;
    QTest::newRow("Vonta") << 64 << 300.0 << 304.8 << 4.0 << 68.0;
    // Codes that are not one known bit, such as -1 or 3 (bits 1 and 2 together), fall back to one
    // common set of values.
    QTest::newRow("none") << -1 << 300.0 << 300.0 << 9.0 << 100.0;
    QTest::newRow("two bits") << 3 << 300.0 << 300.0 << 9.0 << 100.0;
}

void TestConfig::modelTable()
{
    QFETCH(int, code);
    QFETCH(double, dpiX);
    QFETCH(double, dpiY);
    QFETCH(double, maxWidth);
    QFETCH(double, maxLength);
    Config *c = test::freshConfig(false);
    c->setPrinterType(code);
    QCOMPARE(c->printerDpiX(), dpiX);
    QCOMPARE(c->printerDpiY(), dpiY);
    QCOMPARE(c->maxLabelWidth(), maxWidth);
    QCOMPARE(c->maxLabelLength(), maxLength);
    // Orientation 1: the length runs along x.
    QCOMPARE(c->printerDpi(), QSizeF(dpiY, dpiX));
}

// A fresh object: the user's label unless the touch screen's model line names the model
// that reads its stock; the 4 x 4 inch default either way.
void TestConfig::freshObject_data()
{
    QTest::addColumn<bool>("desktop");
    QTest::addColumn<QByteArray>("modelLine");
    QTest::addColumn<bool>("userSelect");
    QTest::newRow("desktop") << true << QByteArray() << true;
    QTest::newRow("touch screen") << false << QByteArray("Debian GNU/Linux 12") << true;
    QTest::newRow("touch screen, Pelix") << false << QByteArray("Orlix Pelix 2.0") << false;
}

void TestConfig::freshObject()
{
    QFETCH(bool, desktop);
    QFETCH(QByteArray, modelLine);
    QFETCH(bool, userSelect);
    Config *c = test::freshConfig(desktop, modelLine);
    QCOMPARE(c->isDesktop(), desktop);
    QCOMPARE(c->isUserSelect(), userSelect);
    // Matching the stock and using the user's label exclude each other on a fresh object.
    QCOMPARE(c->canMatchSupply(), !userSelect);
    QCOMPARE(c->printerType(), 1);
    QCOMPARE(c->orientation(), 1);
    // 4 inches at 304.8 dpi are 1219.2 dots, rounded to 1219, along x; 4 inches at 300 dpi are
    // 1200 along y.
    QCOMPARE(c->canvasSize(), QSize(1219, 1200));
    QCOMPARE(c->supplyWidthDots(), 1200);
    QCOMPARE(c->supplyLengthDots(), 1219);
    QCOMPARE(c->scaleIncrement().toString(), QString("9/10"));
    QCOMPARE(c->fileDpi(), QSizeF(-1.0, -1.0));
    QVERIFY(!c->isModified());
    QCOMPARE(isDesktopMode(), desktop); // the folder rules follow the object
}

// On the touch screen the printer's fixed shell folder alone says that the program runs on
// the printer, which reads its stock; tests answer for the folder (see testhome.cpp).
void TestConfig::touchShellFolderMeansThePrinter()
{
    setTouchShellPresentOverride(true);
    Config *c = test::freshConfig(false, "Debian GNU/Linux 12");
    // Both values are read before the override is put back and checked only after it, because a
    // failing QVERIFY leaves the function at once and would leave the override set for later
    // tests.
    const bool matches = c->canMatchSupply(), userSelect = c->isUserSelect();
    setTouchShellPresentOverride(false);
    QVERIFY(matches);
    QVERIFY(!userSelect);
    // The same model line without the folder gives the user's label, so the folder alone made the
    // difference. This call also destroys the object c points to.
    QVERIFY(test::freshConfig(false, "Debian GNU/Linux 12")->isUserSelect());
}

void TestConfig::geometry()
{
    Config *c = test::freshConfig(true);
    SignalLog log(c);
    c->setUserLabelSize(QSizeF(6.0, 4.0)); // along x: the length
    QCOMPARE(c->userLabelWidth(), 4.0);
    QCOMPARE(c->userLabelLength(), 6.0);
    // 6 x 304.8 = 1828.8, rounded to 1829.
    QCOMPARE(c->canvasSize(), QSize(1829, 1200));
    QCOMPARE(c->labelWidthDots(), 1200);
    QCOMPARE(c->labelLengthDots(), 1829);
    QCOMPARE(log.take(), QStringList{"canvas 1829x1200"});
    QVERIFY(c->isModified());

    c->clearModified();
    // Setting the same size again must neither send a signal nor mark the settings as changed.
    c->setUserLabelSize(QSizeF(6.0, 4.0));
    QVERIFY(log.take().isEmpty());
    QVERIFY(!c->isModified());

    // Turning keeps width and length and swaps only how they lie on x and y, so the size reads 4 x
    // 6 and the canvas turns with it.
    c->setOrientation(0);
    QCOMPARE(c->userLabelSize(), QSizeF(4.0, 6.0));
    QCOMPARE(c->canvasSize(), QSize(1200, 1829));
    QCOMPARE(c->printerDpi(), QSizeF(300.0, 304.8));
    // The way back from dots to inches: 600 / 300 = 2 across and 3048 / 304.8 = 10 along.
    c->setUserCanvasSize(QSize(600, 3048)); // dots along x (dpiX) and y (dpiY)
    QCOMPARE(c->userLabelWidth(), 2.0);
    QCOMPARE(c->userLabelLength(), 10.0);

    // Even values lay the width along x, odd ones the length; -1 counts as odd.
    const int orientations[] = {-1, 0, 1, 2, 3};
    const bool horizontal[] = {false, true, false, true, false};
    for (int i = 0; i < 5; ++i) {
        c->setOrientation(orientations[i]);
        QCOMPARE(c->isWidthHorizontal(), horizontal[i]);
    }
}

// Sizes from the user, the settings file or a dialog: not a positive number keeps the
// current side, anything longer than the model takes is cut to its longest label.
void TestConfig::labelSizeLimits_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("asked");
    QTest::addColumn<double>("stored");
    const double inf = std::numeric_limits<double>::infinity();
    // Both sides share the limit for the length: the widest label of this model is 4 inches, yet a
    // width of 150 is stored as 118.
    QTest::newRow("Rassa 150") << 16 << 150.0 << 118.0;
    QTest::newRow("Kesta 150") << 4 << 150.0 << 45.0;
    QTest::newRow("huge") << 1 << 1e300 << 100.0;
    QTest::newRow("in range") << 1 << 2.5 << 2.5;
    // The 4.0 expected in this row and the ones below is the default side, which a refused value
    // leaves in place.
    QTest::newRow("zero") << 1 << 0.0 << 4.0;
    QTest::newRow("negative") << 1 << -3.0 << 4.0;
    QTest::newRow("infinite") << 1 << inf << 4.0;
    QTest::newRow("nan") << 1 << std::nan("") << 4.0;
}

void TestConfig::labelSizeLimits()
{
    QFETCH(int, code);
    QFETCH(double, asked);
    QFETCH(double, stored);
    Config *c = test::freshConfig(false);
    c->setPrinterType(code);
    c->setUserLabelSize(QSizeF(asked, asked));
    QCOMPARE(c->userLabelWidth(), stored);
    QCOMPARE(c->userLabelLength(), stored);
    // Back to the default, so that the setters for a single side are tested from the same start as
    // the one for both.
    c->setUserLabelWidth(4.0);
    c->setUserLabelLength(4.0);
    c->setUserLabelWidth(asked);
    c->setUserLabelLength(asked);
    QCOMPARE(c->userLabelWidth(), stored);
    QCOMPARE(c->userLabelLength(), stored);
    const QSize canvas = c->canvasSize();
    // 118 inches is the longest label of all models and 305 lies just above the finest resolution,
    // so a canvas wider than 35990 dots would mean the limit was missed.
    QVERIFY(canvas.width() > 0 && canvas.height() > 0 && canvas.width() <= 118 * 305);
}

void TestConfig::setPrinterTypeSignals_data()
{
    QTest::addColumn<bool>("desktop");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("supplyDetected");
    // Code 64 has the same resolution as the starting code 1, so no dpi signal follows.
    QTest::newRow("touch, same resolutions") << false << 1 << 64 << QStringList{"printerType"} << false;
    // Choosing the current printer again still sends its signal.
    QTest::newRow("touch, same code") << false << 1 << 1 << QStringList{"printerType"} << false;
    // The dpi pairs are given as x and y. With the length along x the old pair reads 304.8x300; in
    // the row for orientation 0 it reads 300x304.8.
    QTest::newRow("touch, Drumo") << false << 1 << 2
                                  << QStringList{"printerType", "dpi 304.8x300 -> 203x203"} << false;
    QTest::newRow("touch, Drumo, width along x")
        << false << 0 << 2 << QStringList{"printerType", "dpi 300x304.8 -> 203x203"} << false;
    // On the desktop this model sets supplyDetected and sends canvas and colors, although the
    // canvas keeps its size.
    QTest::newRow("desktop, Vonta") << true << 1 << 64
                                    << QStringList{"printerType", "canvas 1219x1200", "colors"} << true;
    QTest::newRow("desktop, Drumo") << true << 1 << 2
                                    << QStringList{"printerType", "dpi 304.8x300 -> 203x203"} << false;
}

void TestConfig::setPrinterTypeSignals()
{
    QFETCH(bool, desktop);
    QFETCH(int, orientation);
    QFETCH(int, code);
    QFETCH(QStringList, expected);
    QFETCH(bool, supplyDetected);
    Config *c = test::freshConfig(desktop);
    c->setOrientation(orientation);
    // Attached after the orientation is set, so the preparation leaves nothing in the log.
    SignalLog log(c);
    c->setPrinterType(code);
    QCOMPARE(log.take(), expected);
    QCOMPARE(c->supplyDetected(), supplyDetected);
    QVERIFY(c->isUserSelect());

    // Desktop: a stock detected on the Vonta is dropped by the next printer change,
    // which returns to the user's label with its signals.
    if (desktop && code == 64) {
        // Detection alone left the user's label in use; this call is what switches to the stock.
        c->setSupplyDetected(true);
        QVERIFY(!c->isUserSelect());
        c->setPrinterType(1);
        // The log was last emptied before setSupplyDetected, so this list also shows that the call
        // sends no signal of its own.
        QCOMPARE(log.take(), (QStringList{"printerType", "canvas 1219x1200", "colors"}));
        QVERIFY(!c->supplyDetected());
        QVERIFY(c->isUserSelect());
    }
}

void TestConfig::orientationAndSetterGates()
{
    Config *c = test::freshConfig(false);
    c->setPrinterType(2); // 4 x 4 inches: 812 x 812 dots, square
    SignalLog log(c);
    // On a square label the turn leaves the canvas as it is, so only the dynamic length, switched
    // on by orientation 0, is reported.
    c->setOrientation(0);
    QCOMPARE(log.take(), QStringList{"dynamic 1"});
    // A repeated orientation is ignored; otherwise a second "dynamic 1" would stand before the
    // "dynamic 0" below.
    c->setOrientation(0);
    c->setDynamicLength(false);
    QVERIFY(c->isModified());
    c->setUserLabelSize(QSizeF(4.0, 6.0));
    // 6 x 203 = 1218 dots. Now that the sides differ, the next turn does change the canvas.
    QCOMPARE(log.take(), (QStringList{"dynamic 0", "canvas 812x1218"}));
    c->setOrientation(1);
    QCOMPARE(log.take(), QStringList{"canvas 1218x812"});

    c->clearModified();
    c->setUnits(1);
    c->setUnits(1);
    // Equal to the default step, so no signal comes; 18/20 below is compared by value in the same
    // way.
    c->setScaleIncrement(Fraction(9, 10));
    c->setScaleIncrement(Fraction(4, 5));
    c->setZoomIncrement(Fraction(18, 20)); // the same step
    c->setZoomIncrement(Fraction(1, 2));
    c->setScaleIncrement(Fraction(QString("0/5"))); // no usable step: refused
    c->setZoomIncrement(Fraction(QString("1/0")));
    c->setUserSelect(false); // no stock can be matched here
    c->setUserLabelType(-1);
    c->setUserLabelType(3);
    c->setRibbonType(-2);
    c->setRibbonType(1);
    // Fourteen calls would be easy to misread, but the list is short: repeated, equal and refused
    // values leave nothing, and the two "colors" come from label type 3 and ribbon type 1.
    QCOMPARE(log.take(), (QStringList{"units 1", "scale 4/5", "zoom 1/2", "colors", "colors"}));
    QVERIFY(c->isModified()); // units only; steps, types and mode do not mark
    QCOMPARE(c->scaleIncrement().toString(), QString("4/5"));
    QCOMPARE(c->zoomIncrement().toString(), QString("1/2"));
    QCOMPARE(c->userLabelType(), 3);
    QCOMPARE(c->ribbonType(), 1);
}

void TestConfig::gridStep()
{
    Config *c = test::freshConfig(false);
    c->setPrinterType(2);
    // An eighth of an inch: 203 / 8 = 25.375 dots.
    QCOMPARE(c->gridStep(), QSizeF(25.375, 25.375));
    c->setUnits(1);
    // With units 1 the default step is 2 mm: 2 x 203 / 25.4, about 15.98 dots.
    QVERIFY(qFuzzyCompare(c->gridStep().width(), 2.0 * 203.0 / 25.4));
    c->setPrinterType(1);
    // Given in millimetres as x and y: 2.54 mm is 0.1 inch, or 30.48 dots at 304.8 dpi, and 5.08
    // mm is 0.2 inch, or 60 dots at 300 dpi.
    c->setMetricGridSize(QSizeF(2.54, 5.08));
    QVERIFY(qFuzzyCompare(c->gridStep().width(), 304.8 * 0.1));
    QVERIFY(qFuzzyCompare(c->gridStep().height(), 300.0 * 0.2));
    QCOMPARE(Config::unitDecimals(1), 1);
    QCOMPARE(Config::unitDecimals(0), 3);
}

void TestConfig::helpCommands()
{
    Config *c = test::freshConfig(true);
    QVERIFY(c->helpCommand(1).startsWith("xdg-open \"" + QCoreApplication::applicationDirPath()));
    QVERIFY(c->helpCommand(1).endsWith(".pdf\""));
    // An index outside the list gives an empty string.
    QCOMPARE(c->helpCommand(5), QString());
    QCOMPARE(c->helpCommand(-1), QString());
    // An index past the end appends: 7 lands at place 3, behind the three commands already there.
    c->setHelpCommand(7, "fourth");
    QCOMPARE(c->helpCommand(3), QString("fourth"));
    // A negative index inserts at the front and moves the others up by one, which is why "fourth"
    // is found at 4 in the end.
    c->setHelpCommand(-1, "first");
    QCOMPARE(c->helpCommand(0), QString("first"));
    // An index inside the list replaces the command there, so nothing else moves.
    c->setHelpCommand(1, "replaced");
    QCOMPARE(c->helpCommand(1), QString("replaced"));
    QCOMPARE(c->helpCommand(4), QString("fourth"));
}

QTEST_MAIN(TestConfig)
#include "tst_config.moc"
