/*
 * Checks a ruler widget from its arithmetic up to its pixels: the step between numbers and its
 * subdivisions, the length and place of the ticks, the conversion between inches and millimetres,
 * and the painted result. Tests that need a scale build a ruler of their own and pass it through
 * layOut, which fixes font, thickness and length. They then set a size in units, so the scale is
 * length over size, such as 400 pixels over 4 inches. The rest covers scales that are zero,
 * infinite or not a number, and setters that must not cause a repaint.
 */
#include "ruler.h"

#include <QPainter>
#include <QTest>
#include <cmath>

namespace {

// Counts paints, so that a test can tell whether a setter asked for one.
class CountingRuler : public Ruler
{
public:
    using Ruler::Ruler;
    int paints = 0;

protected:
    // Qt merges pending updates into one paint event, so this counts passes of painting and not
    // the update requests behind them.
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        Ruler::paintEvent(event);
    }
};

// A ruler laid out at length pixels long and 20 thick, in a small font so that the
// step choice below depends on the scale rather than on the machine's fonts.
void layOut(Ruler &ruler, int length)
{
    QFont font = ruler.font();
    // A size in pixels does not depend on the screen's resolution, as one in points would.
    font.setPixelSize(5);
    ruler.setRulerFont(font);
    ruler.setThickness(20);
    // The length runs along the orientation, so the same call suits both kinds of ruler.
    if (ruler.orientation() == Qt::Horizontal)
        ruler.resize(length, 20);
    else
        ruler.resize(20, length);
}

} // namespace

class TestRuler : public QObject
{
    Q_OBJECT
private slots:
    void stepChoice_data();
    void stepChoice();
    void subdivisionsFollowScale_data();
    void subdivisionsFollowScale();
    void tickLengths();
    void unitsSwitch();
    void ticksAndNumbersAlongRuler();
    void scrolledRuler();
    void painting_data();
    void painting();
    void degenerateScalesDoNotHang_data();
    void degenerateScalesDoNotHang();
    void unchangedValuesDoNotRepaint();
};

// The minimum is the least distance between two numbers, in units, and the step is the first
// allowed value not below it: 20 and 25 give 25, but 26 gives 50. Steps of 25, 250 and 2500 are
// split into 5, the other steps above 1 into 10. A step of 1 is split into 16 for inches and 10
// for millimetres.
void TestRuler::stepChoice_data()
{
    QTest::addColumn<double>("minimum");
    QTest::addColumn<int>("units");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("subdivisions");
    QTest::newRow("fine, inches") << 0.4 << 0 << 1 << 16;
    QTest::newRow("one unit, mm") << 1.0 << 1 << 1 << 10;
    QTest::newRow("just over one") << 1.01 << 0 << 5 << 10;
    QTest::newRow("7") << 7.0 << 1 << 10 << 10;
    QTest::newRow("20") << 20.0 << 1 << 25 << 5;
    QTest::newRow("25 exactly") << 25.0 << 1 << 25 << 5;
    QTest::newRow("26") << 26.0 << 1 << 50 << 10;
    QTest::newRow("240") << 240.0 << 1 << 250 << 5;
    QTest::newRow("999") << 999.0 << 0 << 1000 << 10;
    QTest::newRow("2400") << 2400.0 << 0 << 2500 << 5;
    // The step stops growing at 1000000000, which still fits a 32-bit int; 2500000000 would not.
    QTest::newRow("beyond any label") << 1e300 << 0 << 1000000000 << 10;
    QTest::newRow("infinite") << double(INFINITY) << 0 << 1000000000 << 10;
    // Comparisons with NaN are false, so it needs a defined result of its own: the smallest step.
    QTest::newRow("not a number") << double(NAN) << 0 << 1 << 16;
}

void TestRuler::stepChoice()
{
    QFETCH(double, minimum);
    QFETCH(int, units);
    QFETCH(int, step);
    QFETCH(int, subdivisions);
    // Neither is a possible result, so an output left unwritten shows up as a failure.
    int s = -1;
    int d = -1;
    Ruler::chooseTickStep(minimum, Ruler::Units(units), &s, &d);
    QCOMPARE(s, step);
    QCOMPARE(d, subdivisions);
}

// In the first three rows the ticks stay 6.25 pixels apart: 100 / 16, 50 / 8 and 25 / 4. At 100
// inches an inch has only 4 pixels, so the numbers move to every 5 inches, 20 pixels apart.
void TestRuler::subdivisionsFollowScale_data()
{
    QTest::addColumn<double>("size"); // inches across 400 pixels
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("subdivisions");
    QTest::newRow("100 px per inch: sixteenths") << 4.0 << 1 << 16;
    QTest::newRow("50 px: eighths") << 8.0 << 1 << 8;
    QTest::newRow("25 px: quarters") << 16.0 << 1 << 4;
    QTest::newRow("numbers need room: 5 inches") << 100.0 << 5 << 10;
}

void TestRuler::subdivisionsFollowScale()
{
    QFETCH(double, size);
    QFETCH(int, step);
    QFETCH(int, subdivisions);
    Ruler ruler(Qt::Horizontal, Ruler::Inches);
    layOut(ruler, 400);
    ruler.setSize(size);
    QCOMPARE(ruler.majorStep(), step);
    QCOMPARE(ruler.subdivisions(), subdivisions);
}

void TestRuler::tickLengths()
{
    // Thickness 20: inches show 16, 12, 10, 8 and 6 pixel ticks, millimetres 16, 6, 4.
    Ruler inches(Qt::Horizontal, Ruler::Inches);
    // No size is set for this ruler, so its initial scale has to yield sixteenths at 400 pixels;
    // the check below makes sure of that before the lengths are read.
    layOut(inches, 400);
    QCOMPARE(inches.subdivisions(), 16);
    QList<int> lengths;
    for (int i = 0; i <= 16; ++i)
        lengths << inches.tickLength(i);
    // The index counts ticks from a number. The numbers at 0 and 16 get 16 pixels, the half at 8
    // gets 12, the quarters at 4 and 12 get 10, the other even ones 8 and the odd ones 6.
    QCOMPARE(lengths, QList<int>({16, 6, 8, 6, 10, 6, 8, 6, 12, 6, 8, 6, 10, 6, 8, 6, 16}));

    Ruler mm(Qt::Vertical, Ruler::Millimeters);
    layOut(mm, 400);
    mm.setSize(40.0);
    QCOMPARE(mm.subdivisions(), 10);
    lengths.clear();
    for (int i = 0; i <= 10; ++i)
        lengths << mm.tickLength(i);
    // Tenths have only one middle length, the 6 at index 5, halfway between two numbers.
    QCOMPARE(lengths, QList<int>({16, 4, 4, 4, 4, 6, 4, 4, 4, 4, 16}));
}

void TestRuler::unitsSwitch()
{
    Ruler ruler(Qt::Horizontal, Ruler::Inches);
    layOut(ruler, 400);
    ruler.setSize(4.0);
    ruler.setDocumentSize(2.0);
    // Both the ruler's size and the document's size are converted, so the picture on screen keeps
    // its scale while the step is chosen anew.
    ruler.setUnitsType(Ruler::Millimeters);
    QCOMPARE(ruler.rulerSize(), 4.0 * 25.4);
    QCOMPARE(ruler.documentSize(), 2.0 * 25.4);
    // 400 px over 101.6 mm: numbers 10 mm apart, in tenths.
    QCOMPARE(ruler.majorStep(), 10);
    QCOMPARE(ruler.subdivisions(), 10);
    ruler.setUnitsType(Ruler::Millimeters); // the same unit converts nothing
    QCOMPARE(ruler.rulerSize(), 4.0 * 25.4);
    ruler.setUnitsType(Ruler::Inches);
    QCOMPARE(ruler.rulerSize(), 4.0);
    QCOMPARE(ruler.subdivisions(), 16);
}

void TestRuler::ticksAndNumbersAlongRuler()
{
    Ruler ruler(Qt::Horizontal, Ruler::Inches);
    layOut(ruler, 400);
    ruler.setSize(4.0);
    ruler.setZeroPosition(30); // a label right of the view's edge keeps the ruler at 0
    QCOMPARE(ruler.zeroPosition(), 0);
    // Each pair is a pixel position and the number shown there. The end counts as well: 400 is
    // listed although the last pixel is 399.
    QCOMPARE(ruler.numberPositions(),
             (QList<QPair<int, int>>{{0, 0}, {100, 1}, {200, 2}, {300, 3}, {400, 4}}));
    const QList<int> ticks = ruler.tickPositions();
    // Sixteen ticks for each of the 4 inches, plus the one that closes the last inch.
    QCOMPARE(ticks.size(), 4 * 16 + 1);
    QCOMPARE(ticks[1], 6);   // 6.25 rounds down
    QCOMPARE(ticks[2], 13);  // 12.5 rounds half up
    QCOMPARE(ticks.last(), 400);
}

void TestRuler::scrolledRuler()
{
    Ruler ruler(Qt::Vertical, Ruler::Millimeters);
    layOut(ruler, 300);
    ruler.setSize(30.0); // 10 px per mm: numbers every 5 mm
    // A vertical ruler follows only the y of the offset; the 999 is there to show that x is
    // ignored.
    ruler.translateRuler(QPoint(999, -125));
    QCOMPARE(ruler.zeroPosition(), -125);
    const auto numbers = ruler.numberPositions();
    QCOMPARE(numbers.first(), qMakePair(25, 15)); // 15 mm = 150 px, 25 past the view's top
    // 40 mm is 400 pixels, less 125 makes 275. The numbers run on past the size of 30, because the
    // size sets the scale and not where the ruler ends.
    QCOMPARE(numbers.last(), qMakePair(275, 40));
    // A tick may fall just past the 300 pixels through rounding, but not further, and none may lie
    // before the start.
    for (const int tick : ruler.tickPositions())
        QVERIFY(tick >= 0 && tick <= 301);
}

void TestRuler::painting_data()
{
    QTest::addColumn<int>("orientation");
    QTest::newRow("horizontal") << int(Qt::Horizontal);
    QTest::newRow("vertical") << int(Qt::Vertical);
}

// Renders into an image without showing the widget. Pixels are addressed along and across the
// ruler, so one set of checks serves both orientations.
void TestRuler::painting()
{
    // 100 px per inch on a 2.75 inch label, a selection from 110 to 240: the band from
    // pixel 275 to the end, a 3-pixel marker centred on each selection edge, ticks hanging
    // from the edge next to the view, a dark grey line along the far edge.
    QFETCH(int, orientation);
    const bool horizontal = orientation == Qt::Horizontal;
    Ruler ruler(Qt::Orientation(orientation), Ruler::Inches);
    layOut(ruler, 400);
    ruler.setSize(4.0);
    ruler.setDocumentSize(2.75);
    ruler.setSelectionStart(110);
    ruler.setSelectionEnd(240);
    // In this format pixels read back fully opaque, which is also what QColor::rgb() returns, so
    // the two can be compared directly.
    QImage image(ruler.size(), QImage::Format_RGB32);
    ruler.render(&image);
    // Along the ruler, across it (0 at the far edge, 19 next to the view).
    const auto at = [&](int along, int across) {
        return horizontal ? image.pixel(along, across) : image.pixel(across, along);
    };
    // Read from the widget's own palette, since the shade depends on the style the test runs
    // under.
    const QRgb background = ruler.palette().color(QPalette::Midlight).rgb();
    const QRgb shaded = QColor(Qt::gray).rgb();
    const QRgb green = QColor(Qt::green).rgb();
    const QRgb black = QColor(Qt::black).rgb();
    QCOMPARE(at(150, 0), QColor(Qt::darkGray).rgb());
    QCOMPARE(at(150, 1), background);
    QCOMPARE(at(274, 2), background);
    QCOMPARE(at(275, 2), shaded);
    QCOMPARE(at(399, 19), shaded);
    for (const int edge : {110, 240}) {
        // Read at depth 2, clear of the ticks. Pixel 238 beside the second marker does carry one,
        // for 2 3/8 inches at 237.5, but it is 8 pixels long and begins at depth 12.
        QCOMPARE(at(edge - 2, 2), background);
        for (const int along : {edge - 1, edge, edge + 1}) {
            QCOMPARE(at(along, 1), green);
            QCOMPARE(at(along, 19), green);
        }
        QCOMPARE(at(edge + 2, 2), background);
    }
    // The sixteenth after 1 inch (106.25 px) is 6 pixels long, the half inch 12, the
    // inch 16.
    QCOMPARE(at(106, 13), background);
    // A tick covers the last pixels next to the view, so it begins at 20 less its length: 14 for a
    // sixteenth, 8 for the half inch, 4 for the inch. The pixel before that is still background.
    QCOMPARE(at(106, 14), black);
    QCOMPARE(at(106, 19), black);
    QCOMPARE(at(150, 7), background);
    QCOMPARE(at(150, 8), black);
    QCOMPARE(at(200, 3), background);
    QCOMPARE(at(200, 4), black);
}

// The scale is length over size, so these rows make it zero, negative, infinite, NaN or extreme.
// Stepping along the ruler with such a value might never reach the end.
void TestRuler::degenerateScalesDoNotHang_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("documentSize");
    QTest::newRow("no length yet") << 0 << 4.0 << 4.0;
    QTest::newRow("size 0") << 400 << 0.0 << 4.0;
    QTest::newRow("negative size") << 400 << -3.0 << 4.0;
    QTest::newRow("size not a number") << 400 << double(NAN) << 4.0;
    QTest::newRow("infinite size") << 400 << double(INFINITY) << 4.0;
    QTest::newRow("huge size") << 400 << 1e12 << 4.0;
    QTest::newRow("tiny size") << 400 << 1e-12 << 4.0;
    QTest::newRow("infinite document") << 400 << 4.0 << double(INFINITY);
    QTest::newRow("huge document") << 400 << 4.0 << 1e15;
}

void TestRuler::degenerateScalesDoNotHang()
{
    QFETCH(int, length);
    QFETCH(double, size);
    QFETCH(double, documentSize);
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        Ruler ruler(orientation, Ruler::Inches);
        layOut(ruler, length);
        ruler.setSize(size);
        ruler.setDocumentSize(documentSize);
        ruler.setSelectionStart(20);
        ruler.setSelectionEnd(80);
        // A step of 0 would never advance from one number to the next.
        QVERIFY(ruler.majorStep() >= 1);
        // Allows at most 16 ticks for each of the 401 positions from 0 to 400, which bounds the
        // work even for the huge and tiny sizes.
        QVERIFY(ruler.tickPositions().size() <= 16 * 401);
        // An image of width 0 is null and cannot be painted on, hence at least one pixel. Its
        // shape does not matter for the vertical ruler, as no pixel is read.
        QImage image(qMax(length, 1), 20, QImage::Format_ARGB32);
        ruler.render(&image); // paints without hanging
    }
}

void TestRuler::unchangedValuesDoNotRepaint()
{
    CountingRuler ruler(Qt::Horizontal, Ruler::Inches);
    layOut(ruler, 200);
    ruler.show();
    // A widget gets paint events only once it is exposed, so counting before that would prove
    // nothing.
    QVERIFY(QTest::qWaitForWindowExposed(&ruler));
    ruler.setSelectionStart(40);
    QTRY_VERIFY(ruler.paints > 0);
    // Lets paints still pending from the first change arrive, so that they are not counted against
    // the setters below.
    QCoreApplication::processEvents();
    const int before = ruler.paints;
    ruler.setSelectionStart(40);
    ruler.setSize(ruler.rulerSize());
    ruler.setZeroPosition(12); // positive: the same zero offset as before
    QCoreApplication::processEvents();
    QCOMPARE(ruler.paints, before);
    ruler.setSelectionEnd(90);
    // The counterpart: a real change is painted, exactly once, which also shows that the unchanged
    // count above was not due to a ruler that had stopped painting.
    QTRY_COMPARE(ruler.paints, before + 1);
}

// The main function made here sets up the application object that widgets need before the first
// ruler is built.
QTEST_MAIN(TestRuler)
#include "tst_ruler.moc"
