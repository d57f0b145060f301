// The main window built offscreen as the program builds it: the keys it takes and what
// they do, and those it passes on; the scale keys.
#include "canvasitem.h"
#include "config.h"
#include "dimmenu.h"
#include "displayview.h"
#include "generalmenu.h"
#include "mainwindowtest.h"
#include "scene.h"

#include <QKeyEvent>
#include <QTest>

// Key presses are sent straight to the window, and each outcome is read back from the scene, the
// view or the shown page. The inherited fixture supplies m_window and addShape().
class TestMainWindowKeys : public MainWindowTest
{
    Q_OBJECT
private slots:
    void keys_data();
    void keys();
    void scaleKeysIgnoreTheAxis();
};

// Qt Test pairs this with keys() by name and runs that test once per row. Keys and modifiers are
// cast to int because the column types must match the QFETCH types there.
void TestMainWindowKeys::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("consumed");
    QTest::addColumn<QString>("effect");
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << int(Qt::ControlModifier) << true << "all selected";
    // Consumed and effective are separate claims: plain A and P are accepted yet change nothing,
    // while Q is handed on.
    QTest::newRow("A") << int(Qt::Key_A) << 0 << true << "nothing";
    QTest::newRow("P") << int(Qt::Key_P) << 0 << true << "nothing";
    // Shift added to Ctrl+A must not alter the result.
    QTest::newRow("Shift+Ctrl+A") << int(Qt::Key_A) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                  << true << "all selected";
    QTest::newRow("Q") << int(Qt::Key_Q) << 0 << false << "nothing";
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << true << "selection deleted";
    QTest::newRow("Ctrl+Z after Delete") << int(Qt::Key_Z) << int(Qt::ControlModifier) << true << "undone";
    QTest::newRow("F11") << int(Qt::Key_F11) << 0 << true << "zoom 1";
    QTest::newRow("Ctrl+D") << int(Qt::Key_D) << int(Qt::ControlModifier) << true << "dimension page";
}

void TestMainWindowKeys::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, consumed);
    QFETCH(QString, effect);
    QGraphicsItem *a = addShape();
    // The second shape stays unselected, so select-all shows as a rise from 1 to 2 and a delete
    // must leave exactly this one.
    QGraphicsItem *b = addShape(QPointF(300, 300));
    a->setSelected(true);
    // Undo needs something to revert, so this row first deletes the selected shape. The item
    // leaves the scene but stays alive, which lets the same pointer be checked again after the
    // undo.
    if (effect == QLatin1String("undone")) {
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QVERIFY(QCoreApplication::sendEvent(m_window.get(), &del));
        QVERIFY(!a->scene());
    }
    // Starting at 1/2 makes a reset to 1 visible and lets the "nothing" rows detect a stray zoom.
    m_window->view()->setZoom(Fraction(1, 2));
    const int count = m_window->scene()->canvasItems().size();

    // A key the window does not take goes on to its parent: it comes back ignored.
    QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QCoreApplication::sendEvent(m_window.get(), &event);
    QCOMPARE(event.isAccepted(), consumed);

    const QList<QGraphicsItem *> selected = m_window->scene()->selectedCanvasItems();
    if (effect == QLatin1String("all selected")) {
        QCOMPARE(selected.size(), 2);
    } else if (effect == QLatin1String("selection deleted")) {
        QCOMPARE(m_window->scene()->canvasItems(), QList<QGraphicsItem *>{b});
    } else if (effect == QLatin1String("undone")) {
        QCOMPARE(a->scene(), m_window->scene());
    } else if (effect == QLatin1String("zoom 1")) {
        QCOMPARE(m_window->view()->zoom(), Fraction(1, 1));
    } else if (effect == QLatin1String("dimension page")) {
        QCOMPARE(m_window->shownPage(), m_window->findChild<DimMenu *>());
    } else {
        // Any effect text not matched above lands here, so a misspelled one in the table is tested
        // as "nothing".
        QCOMPARE(selected, QList<QGraphicsItem *>{a});
        QCOMPARE(m_window->scene()->canvasItems().size(), count);
        QCOMPARE(m_window->view()->zoom(), Fraction(1, 2));
    }
}

void TestMainWindowKeys::scaleKeysIgnoreTheAxis()
{
    // With an increment of 1/2, growing doubles a size and shrinking halves it.
    Config::instance()->setScaleIncrement(Fraction(1, 2));
    QGraphicsItem *item = addShape();
    CanvasItem *canvasItem = toCanvasItem(item);
    // Sizes are copied before any scaling, as the baseline for every later comparison.
    const Fraction w = canvasItem->width(), h = canvasItem->height();
    auto *general = m_window->findChild<GeneralMenu *>();
    general->setScaleAxis(1); // width only, for the buttons

    QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier);
    QVERIFY(QCoreApplication::sendEvent(m_window.get(), &plus));
    QCOMPARE(canvasItem->width(), w); // nothing selected, nothing scaled

    item->setSelected(true);
    QVERIFY(QCoreApplication::sendEvent(m_window.get(), &plus));
    // Both sides double despite the width-only axis: w becomes 2w and h becomes 2h.
    QCOMPARE(canvasItem->width(), w * Fraction(2, 1));
    QCOMPARE(canvasItem->height(), h * Fraction(2, 1));

    // The shrink button follows the axis.
    m_window->shrinkItemsSlot();
    // Only the width is halved, from 2w back to w; the height stays at 2h.
    QCOMPARE(canvasItem->width(), w);
    QCOMPARE(canvasItem->height(), h * Fraction(2, 1));
}

// Supplies main() and the application object that widgets require. The moc include must follow
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestMainWindowKeys)
#include "tst_mainwindow_keys.moc"
