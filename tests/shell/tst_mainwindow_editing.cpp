// The main window built offscreen as the program builds it: the label's length, a drag
// with the mouse, the window's own moves, scrolling to an item.
#include "canvasitem.h"
#include "config.h"
#include "displayview.h"
#include "mainwindowtest.h"
#include "scene.h"

#include <QMoveEvent>
#include <QResizeEvent>
#include <QTest>

// The tests drive m_window and read most results back from the Config instance they share, so a
// test that depends on a setting such as dynamic length or grid snapping sets it before it acts.
// Qt Test pairs dynamicLength with dynamicLength_data by name and runs it once for each row.
class TestMainWindowEditing : public MainWindowTest
{
    Q_OBJECT
private slots:
    void dynamicLength_data();
    void dynamicLength();
    void dragPastTheEndGrowsTheLabel();
    void moveWhileMaximizedKeepsPosition();
    void largeRectangleScrollsToItsTopLeft();
};

void TestMainWindowEditing::dynamicLength_data()
{
    QTest::addColumn<QList<QPointF>>("items");
    QTest::addColumn<double>("inches"); // expected length; -1: the model's maximum
    QTest::newRow("empty label") << QList<QPointF>() << 4.0;
    // Item positions are in inches. A negative length other than -1 sends the row to the last
    // branch, where the expected length is worked out from the items themselves.
    QTest::newRow("margin repeated") << QList<QPointF>{QPointF(1.0, 0.5), QPointF(2.0, 1.0)} << -2.0;
    QTest::newRow("beyond the maximum") << QList<QPointF>{QPointF(500.0, 500.0)} << -1.0;
}

void TestMainWindowEditing::dynamicLength()
{
    QFETCH(QList<QPointF>, items);
    QFETCH(double, inches);
    Config *config = Config::instance();
    config->setDynamicLength(true);
    // Inches become dots with this one resolution on both axes, for the positions as for the
    // lengths compared below.
    const double dpi = config->printerDpiY();
    QGraphicsItem *item = nullptr;
    for (const QPointF &p : items)
        item = addShape(QPointF(p.x() * dpi, p.y() * dpi));
    m_window->updateDynamicLength();
    // The length is the canvas side across from the width: the height when the width lies
    // horizontally, otherwise the width.
    const auto lengthOf = [&] {
        const QSize canvas = config->canvasSize();
        return config->isWidthHorizontal() ? canvas.height() : canvas.width();
    };
    if (inches > 0) {
        QCOMPARE(lengthOf(), qRound(4 * dpi));
    } else if (inches == -1.0) {
        // An item 500 inches out asks for more than the model can take, so the length must stop at
        // the maximum.
        QCOMPARE(lengthOf(), qRound(config->maxLabelLength() * dpi));
    } else {
        // The items' far edge plus their distance from the leading edge again.
        const QRectF r = m_window->scene()->itemsRect();
        const bool alongX = !config->isWidthHorizontal();
        const double lead = alongX ? r.x() : r.y();
        QVERIFY(lead > 0);
        // For the two-item row along x, the lead is about 1 inch and the far edge about 2 inches
        // plus the shape's width w, so the label comes to about 3 + w inches.
        QCOMPARE(lengthOf(), qRound((alongX ? r.right() : r.bottom()) + lead));
        QVERIFY(item);
    }
}

// A real drag with the mouse: while it lasts the label keeps its length; let go past the
// end of a label of dynamic length, the label grows to take the item.
void TestMainWindowEditing::dragPastTheEndGrowsTheLabel()
{
    Config *config = Config::instance();
    // With snapping off, the item follows the pointer and not the grid.
    config->setSnapToGrid(false);
    config->setDynamicLength(true);
    QGraphicsItem *item = addShape(QPointF(100, 100));
    m_window->zoomFitSlot();
    const bool alongX = !config->isWidthHorizontal();
    const auto lengthOf = [&] {
        const QSize canvas = config->canvasSize();
        return alongX ? canvas.width() : canvas.height();
    };
    const int before = lengthOf();
    DisplayView *view = m_window->view();
    QWidget *viewport = view->viewport();
    // Mapped only after the zoom to fit, since zooming changes where the item lies in the
    // viewport.
    const QPoint start = view->mapFromScene(item->sceneBoundingRect().center());
    const QPoint step = alongX ? QPoint(30, 0) : QPoint(0, 30);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(viewport, start + step);
    QTest::mouseMove(viewport, start + 2 * step);
    // Proves that the drag took hold; without it, an unchanged length on the next line would mean
    // nothing.
    QVERIFY(item->pos() != QPointF(100, 100));
    QCOMPARE(lengthOf(), before);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, start + 2 * step);

    const QRectF r = m_window->scene()->itemsRect();
    // The same rule as in dynamicLength: the far edge plus the leading margin, here applied by the
    // release alone.
    QCOMPARE(lengthOf(), qRound(alongX ? r.right() + r.x() : r.bottom() + r.y()));
    QVERIFY(lengthOf() > before);
}

void TestMainWindowEditing::moveWhileMaximizedKeepsPosition()
{
    Config *config = Config::instance();
    m_window->move(120, 130);
    m_window->resize(1100, 700);
    // Window geometry may reach Config only once events are processed, so these checks retry.
    QTRY_COMPARE(config->windowXPos(), 120);
    QCOMPARE(config->windowYPos(), 130);
    QTRY_COMPARE(config->windowWidth(), 1100);
    QCOMPARE(config->windowHeight(), 700);
    m_window->showMaximized();
    QTRY_COMPARE(m_window->windowState(), Qt::WindowMaximized);
    // The window manager moves and resizes a maximised window; the normal geometry stays.
    QMoveEvent move(QPoint(10, 20), m_window->pos());
    // sendEvent delivers at once, so the plain comparisons below need no waiting. The events carry
    // values unlike the stored ones, so an overwrite would show.
    QCoreApplication::sendEvent(m_window.get(), &move);
    QResizeEvent resize(QSize(1200, 800), m_window->size());
    QCoreApplication::sendEvent(m_window.get(), &resize);
    QCOMPARE(config->windowXPos(), 120);
    QCOMPARE(config->windowYPos(), 130);
    QCOMPARE(config->windowWidth(), 1100);
    QCOMPARE(config->windowHeight(), 700);
}

void TestMainWindowEditing::largeRectangleScrollsToItsTopLeft()
{
    Config::instance()->setDynamicLength(false);
    Config::instance()->setUserCanvasSize(QSize(20000, 20000));
    DisplayView *view = m_window->view();
    view->setZoom(Fraction(1, 1));
    // The rectangle may be too large to show whole, so only its top-left corner has to be in view.
    m_window->ensureVisibleSlot(QRectF(5000, 6000, 9000, 9000));
    const QRectF shown = view->mapToScene(view->viewport()->rect()).boundingRect();
    QVERIFY2(shown.contains(QPointF(5000, 6000)), qPrintable(QStringLiteral("%1,%2").arg(shown.x()).arg(shown.y())));
}

// Creates the application before the test object, as widgets need one to exist.
QTEST_MAIN(TestMainWindowEditing)
#include "tst_mainwindow_editing.moc"
