/*
 * Drives a DisplayView through its zoom calls, synthetic wheel events and resizes, then compares
 * the exact Fraction zoom, the transform, the scroll bars and the recorded zoomSignal emissions.
 * Each test builds its own view on the stack, so no zoom is carried from one to the next. The zoom
 * increment is different: it sits in the shared Config instance and has to be put back before each
 * test. Expected zooms are mostly fractions, because steps in and out must cancel exactly.
 */
#include "config.h"
#include "displayview.h"

#include <QGraphicsScene>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace {

// A failed check in here leaves only this helper: the failure is recorded and the calling test
// goes on.
void turnWheel(QWidget *target, int delta, Qt::Orientation orientation = Qt::Vertical)
{
    // Angle deltas are in eighths of a degree, so 120 is the usual notch of 15 degrees and 60 is
    // half of one.
    const QPoint angle = orientation == Qt::Vertical ? QPoint(0, delta) : QPoint(delta, 0);
    QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), angle, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Events are created accepted, so without this the check below could pass for an event that
    // nobody took.
    event.setAccepted(false);
    QCoreApplication::sendEvent(target, &event);
    QVERIFY(event.isAccepted());
}

} // namespace

class TestDisplayView : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void setZoomAlwaysSignals();
    void steps();
    void stepBounds();
    void fit_data();
    void fit();
    void wheel();
    void resizeRefitsOnlyOnNewViewport();

private:
    QGraphicsScene m_scene{0, 0, 2000, 1000};
};

// Runs before each test function and each data row. steps() leaves the increment at 1/2, which
// would spoil the 10/9 and 9/10 expected by later tests.
void TestDisplayView::init()
{
    Config::instance()->setZoomIncrement(Fraction(9, 10));
}

// One signal is due for each call, even when the requested zoom is the present one, so two calls
// must record two entries.
void TestDisplayView::setZoomAlwaysSignals()
{
    DisplayView view;
    QSignalSpy spy(&view, &DisplayView::zoomSignal);
    view.setZoom(Fraction(1, 1)); // the transform is already right
    view.setZoom(Fraction(3, 4));
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy[0][0].toDouble(), 1.0);
    QCOMPARE(spy[1][0].toDouble(), 0.75);
    QCOMPARE(view.transform(), QTransform::fromScale(0.75, 0.75));
    QCOMPARE(view.zoom(), Fraction(3, 4));
}

// Zooming in divides by the increment and zooming out multiplies by it: 1 becomes 10/9, returns to
// exactly 1, then drops to 9/10.
void TestDisplayView::steps()
{
    DisplayView view;
    view.zoomIn();
    QCOMPARE(view.zoom(), Fraction(10, 9));
    view.zoomOut();
    view.zoomOut();
    QCOMPARE(view.zoom(), Fraction(9, 10));
    // A new increment reaches a view that already exists: 9/10 × 1/2 = 9/20.
    Config::instance()->setZoomIncrement(Fraction(1, 2));
    view.zoomOut();
    QCOMPARE(view.zoom(), Fraction(9, 20));
    QCOMPARE(view.transform().m11(), 0.45);
}

// The bounds of 100 and 1/100 are checked against the zoom before a step, not against its result,
// so a single step may end beyond them.
void TestDisplayView::stepBounds()
{
    DisplayView view;
    QSignalSpy spy(&view, &DisplayView::zoomSignal);
    view.setZoom(Fraction(100, 1));
    view.zoomIn(); // at the bound: no step, no signal
    QCOMPARE(spy.size(), 1);
    view.setZoom(Fraction(99, 1));
    view.zoomIn(); // just below: one step, which may pass the bound
    // 99 ÷ 9/10 = 110. From there the zoom is past the bound and the next step is refused.
    QCOMPARE(view.zoom(), Fraction(110, 1));
    view.zoomIn();
    QCOMPARE(view.zoom(), Fraction(110, 1));
    view.setZoom(Fraction(1, 100));
    spy.clear();
    view.zoomOut();
    QCOMPARE(spy.size(), 0);
    view.setZoom(Fraction(11, 1000));
    view.zoomOut();
    // 11/1000 is just above 1/100, so one step is allowed: 11/1000 × 9/10 = 99/10000, which lies
    // below the bound.
    QCOMPARE(view.zoom(), Fraction(99, 10000));
}

void TestDisplayView::fit_data()
{
    QTest::addColumn<QSize>("viewport");
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<double>("zoom"); // 0: no change and no signal
    // The smaller ratio is 1000 / 22883 = 0.043700…, cut to three significant digits. Keeping
    // three decimals instead would give 0.043.
    QTest::newRow("small factor keeps three digits") << QSize(1000, 500) << QSize(22883, 11441) << 0.0437;
    QTest::newRow("large factor") << QSize(1000, 500) << QSize(400, 200) << 2.5;
    // The width would allow 1000 / 400 = 2.5, the height only 300 / 900 = 0.3333…, which is cut to
    // 0.333.
    QTest::newRow("height decides, never rounds up") << QSize(1000, 300) << QSize(400, 900) << 0.333;
    // The width gives 400 / 400 = 1 and the height 1.5, so the fit is the zoom that fit() has
    // already set.
    QTest::newRow("already fitted") << QSize(400, 300) << QSize(400, 200) << 0.0;
    QTest::newRow("canvas without width") << QSize(400, 300) << QSize(0, 200) << 0.0;
    QTest::newRow("canvas without height") << QSize(400, 300) << QSize(400, 0) << 0.0;
    QTest::newRow("negative canvas") << QSize(400, 300) << QSize(-5, 200) << 0.0;
    QTest::newRow("viewport without area") << QSize(0, 0) << QSize(400, 200) << 0.0;
}

void TestDisplayView::fit()
{
    QFETCH(QSize, viewport);
    QFETCH(QSize, canvas);
    QFETCH(double, zoom);
    // The scene is the label, as in the program; it starts scrolled.
    QGraphicsScene label(0, 0, qMax(canvas.width(), 1), qMax(canvas.height(), 1));
    DisplayView view;
    view.setScene(&label);
    view.resize(viewport);
    view.setZoom(Fraction(4, 1));
    view.horizontalScrollBar()->setValue(50);
    view.setZoom(Fraction(1, 1));
    // Created after the preparing setZoom() calls, so that it counts only what zoomFit() sends.
    QSignalSpy spy(&view, &DisplayView::zoomSignal);
    view.zoomFit(canvas);
    if (zoom == 0.0) {
        QCOMPARE(spy.size(), 0);
        QCOMPARE(view.zoom(), Fraction(1, 1));
        return;
    }
    QCOMPARE(spy.size(), 1);
    QCOMPARE(view.zoom().value(), zoom);
    QCOMPARE(view.horizontalScrollBar()->value(), 0);
    QCOMPARE(view.mapFromScene(QPointF(0, 0)), QPoint(0, 0)); // the whole label shows
    // This is why the factor is cut and not rounded up: 22883 × 0.0438 is about 1002, wider than
    // the 1000 pixels there are.
    QVERIFY(canvas.width() * zoom <= viewport.width());
    QVERIFY(canvas.height() * zoom <= viewport.height());
}

void TestDisplayView::wheel()
{
    DisplayView view;
    view.setScene(&m_scene);
    view.resize(300, 200);
    view.setZoom(Fraction(1, 1));
    turnWheel(view.viewport(), 120);
    QCOMPARE(view.zoom(), Fraction(10, 9));
    // Two notches back in one event make two steps: 10/9 × 9/10 × 9/10 = 9/10.
    turnWheel(view.viewport(), -240);
    QCOMPARE(view.zoom(), Fraction(9, 10));
    // Half a notch does nothing yet and is still taken: the wheel never scrolls.
    const int scrolled = view.verticalScrollBar()->value();
    // There must be room to scroll, or an unchanged scroll value would prove nothing. At 9/10 the
    // scene is 900 pixels high in a view of 200.
    QVERIFY(view.verticalScrollBar()->maximum() > scrolled);
    turnWheel(view.viewport(), 60);
    QCOMPARE(view.zoom(), Fraction(9, 10));
    QCOMPARE(view.verticalScrollBar()->value(), scrolled);
    // The next half completes the notch.
    turnWheel(view.viewport(), 60);
    QCOMPARE(view.zoom(), Fraction(1, 1));
    // A half turned back cancels nothing already taken and starts afresh.
    turnWheel(view.viewport(), 60);
    turnWheel(view.viewport(), -60);
    QCOMPARE(view.zoom(), Fraction(1, 1));
    // A sideways turn zooms too, and scrolls nothing.
    const int across = view.horizontalScrollBar()->value();
    turnWheel(view.viewport(), 120, Qt::Horizontal);
    QCOMPARE(view.zoom(), Fraction(10, 9));
    turnWheel(view.viewport(), -120, Qt::Horizontal);
    QCOMPARE(view.zoom(), Fraction(1, 1));
    QCOMPARE(view.horizontalScrollBar()->value(), across);
}

void TestDisplayView::resizeRefitsOnlyOnNewViewport()
{
    const QSize canvas = Config::instance()->canvasSize();
    QVERIFY(canvas.width() > 0 && canvas.height() > 0);
    DisplayView view;
    view.setScene(&m_scene);
    // Half the canvas in both directions makes the fit at most 0.5. The checks take a narrow range
    // below it, which leaves room for a frame and for the cut digits.
    view.resize(canvas.width() / 2, canvas.height() / 2);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(view.zoom().value() <= 0.5);
    QVERIFY(view.zoom().value() > 0.49);
    view.setZoom(Fraction(2, 1)); // the user's own zoom survives a resize to the same size
    view.resize(view.size());
    // Lets a refit that might be waiting in the event queue run before the zoom is checked.
    QCoreApplication::processEvents();
    QCOMPARE(view.zoom(), Fraction(2, 1));
    // A viewport of a new size replaces the user's 2/1 by a fresh fit, here at most 1/4.
    view.resize(canvas.width() / 4, canvas.height() / 4);
    QTRY_VERIFY(view.zoom().value() <= 0.25);
}

QTEST_MAIN(TestDisplayView)
#include "tst_displayview.moc"
