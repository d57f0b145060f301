// The main window built offscreen as the program builds it: its layout, the selection
// buttons, the marking of selected items, the status bar's icons and messages.
#include "canvasitem.h"
#include "dimmenu.h"
#include "displayview.h"
#include "generalmenu.h"
#include "itemtypes.h"
#include "mainwindowtest.h"
#include "mergeitem.h"
#include "objectmenu.h"
#include "scene.h"
#include "screen.h"
#include "seqmenu.h"
#include "statusicon.h"
#include "textmenu.h"
#include "zoommenu.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>

class TestMainWindowSelection : public MainWindowTest
{
    Q_OBJECT
private slots:
    void layoutSizes_data();
    void layoutSizes();
    void selectionButtonsStartDisabled();
    void buttonsFollowTheSelection();
    void markingColoursAndCurrentItem();
    void markingRepaintsOnlyOnChange();
    void mixedSelection();
    void pasteFollowsTheSelectionOnce();
    void iconsFollowTheItem();
    void statusMessages();
};

void TestMainWindowSelection::layoutSizes_data()
{
    QTest::addColumn<bool>("large");
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QSize>("zoom");
    QTest::newRow("below 144 dpi") << false << QSize(220, 460) << QSize(220, 60);
    QTest::newRow("144 dpi and more") << true << QSize(400, 750) << QSize(400, 120);
}

void TestMainWindowSelection::layoutSizes()
{
    QFETCH(bool, large);
    QFETCH(QSize, page);
    QFETCH(QSize, zoom);
    cleanup();
    kelvane::setLargeScreenOverride(large ? 1 : 0);
    m_window = std::make_unique<MainWindow>();
    m_window->init();
    for (QWidget *w : {static_cast<QWidget *>(m_window->findChild<ObjectMenu *>()),
                       static_cast<QWidget *>(m_window->findChild<DimMenu *>()),
                       static_cast<QWidget *>(m_window->findChild<SeqMenu *>())}) {
        QCOMPARE(w->minimumSize(), page);
        QCOMPARE(w->maximumSize(), page);
    }
    auto *zoomMenu = m_window->findChild<ZoomMenu *>();
    QCOMPARE(zoomMenu->minimumSize(), zoom);
    QCOMPARE(m_window->findChild<QStackedWidget *>()->maximumWidth(), page.width());
    auto *general = m_window->findChild<GeneralMenu *>();
    QCOMPARE(general->minimumWidth() >= 1800, large);
    // The pages stack below the command strip and the zoom buttons, left of the view.
    QVERIFY(general->geometry().bottom() < zoomMenu->geometry().top());
    QVERIFY(zoomMenu->geometry().right() < m_window->view()->geometry().left());
}

void TestMainWindowSelection::selectionButtonsStartDisabled()
{
    for (const char *name : {"copyItems", "rotateItems", "cutItems", "deleteItems", "centerH", "centerV"})
        QVERIFY2(!button(name)->isEnabled(), name);
    QCOMPARE(m_window->shownPage(), m_window->findChild<ObjectMenu *>());
}

void TestMainWindowSelection::buttonsFollowTheSelection()
{
    QGraphicsItem *locked = addShape();
    QGraphicsItem *unlocked = addShape(QPointF(300, 300));
    toCanvasItem(locked)->setLocked(true);

    locked->setSelected(true);
    QVERIFY(button("copyItems")->isEnabled());
    QVERIFY(!button("cutItems")->isEnabled());
    QVERIFY(!button("deleteItems")->isEnabled());

    unlocked->setSelected(true);
    QVERIFY(button("cutItems")->isEnabled());
    QVERIFY(button("deleteItems")->isEnabled());

    m_window->scene()->clearSelection();
    QVERIFY(!button("copyItems")->isEnabled());
}

void TestMainWindowSelection::markingColoursAndCurrentItem()
{
    QGraphicsItem *first = addShape();
    QGraphicsItem *second = addShape(QPointF(400, 100));
    first->setSelected(true);
    QTest::qWait(2);
    second->setSelected(true);
    const auto frame = [](QGraphicsItem *i) { return toCanvasItem(i)->frameColor(); };

    // Every selected item the page edits; the one selected last is the current item.
    QCOMPARE(m_window->markSelectionAll(nullptr), second);
    QCOMPARE(frame(first), MainWindow::menuSelectionColor);
    QCOMPARE(frame(second), MainWindow::currentItemColor);
    QCOMPARE(m_window->currentItem(), second);

    // An item of another kind is not edited: plain frames, no current item.
    QCOMPARE(m_window->markSelectionOfType(nullptr, ItemType::Text), nullptr);
    QCOMPARE(frame(first), MainWindow::plainSelectionColor);
    QCOMPARE(frame(second), MainWindow::plainSelectionColor);
    QCOMPARE(m_window->markSelectionMerge(nullptr), nullptr);

    // A given item wins only when it was selected later still.
    QCOMPARE(m_window->markSelectionOfType(first, ItemType::Shape), second);
    QTest::qWait(2);
    toCanvasItem(first)->stampSelectTime();
    QCOMPARE(m_window->markSelectionOfType(first, ItemType::Shape), first);
    QCOMPARE(frame(second), MainWindow::menuSelectionColor);

    // The plain marking names the current item without a colour of its own.
    QCOMPARE(m_window->markSelection(nullptr), first);
    QCOMPARE(frame(first), MainWindow::plainSelectionColor);
}

void TestMainWindowSelection::markingRepaintsOnlyOnChange()
{
    QGraphicsItem *item = addShape();
    item->setSelected(true);
    m_window->markSelection(nullptr);
    QTest::qWait(50);
    // A frame already in its colour is not repainted.
    int repaints = 0;
    struct Counter : QObject
    {
        int *count;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                ++*count;
            return false;
        }
    } counter;
    counter.count = &repaints;
    m_window->view()->viewport()->installEventFilter(&counter);
    m_window->markSelection(nullptr);
    QTest::qWait(50);
    QCOMPARE(repaints, 0);
    m_window->markSelectionAll(nullptr);
    QTest::qWait(50);
    QVERIFY(repaints > 0);
    m_window->view()->viewport()->removeEventFilter(&counter);
}

void TestMainWindowSelection::mixedSelection()
{
    QGraphicsItem *text = addItemOfKind(ItemType::Text);
    QGraphicsItem *shape = addItemOfKind(ItemType::Shape);
    m_window->scene()->clearSelection();
    m_window->textMenuSlot();
    text->setSelected(true);
    QTest::qWait(2);
    shape->setSelected(true);
    // The text page edits the text item, though the shape was selected later.
    QCOMPARE(m_window->currentItem(), text);
    QCOMPARE(m_window->findChild<TextMenu *>()->state()->fontSize, 20);
    QCOMPARE(toCanvasItem(text)->frameColor(), MainWindow::currentItemColor);
    QCOMPARE(toCanvasItem(shape)->frameColor(), MainWindow::plainSelectionColor);

    // The dimension page edits both; the one selected last is its current item.
    m_window->dimMenuSlot();
    QCOMPARE(m_window->currentItem(), shape);
    QCOMPARE(toCanvasItem(text)->frameColor(), MainWindow::menuSelectionColor);
    QCOMPARE(m_window->findChild<DimMenu *>()->state()->showsLabel, false);
}

// However many items a paste puts on the label, from the button or the keyboard, the
// window follows the selection once for it, not once for every item.
void TestMainWindowSelection::pasteFollowsTheSelectionOnce()
{
    constexpr int Items = 20;
    for (int i = 0; i < Items; ++i)
        addShape(QPointF(20 * i, 100));
    Scene *scene = m_window->scene();
    scene->selectAll();
    button("copyItems")->click();
    QSignalSpy selection(scene, &QGraphicsScene::selectionChanged);
    QSignalSpy context(scene, &Scene::contextMenuSignal);

    button("pasteItems")->click();
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(m_window.get(), &paste);
    QCOMPARE(selection.size(), 2);
    QCOMPARE(context.size(), 0);

    // The second paste is the selection, marked as such, its current item among it.
    const QList<QGraphicsItem *> selected = scene->selectedCanvasItems();
    QCOMPARE(scene->canvasItems().size(), 3 * Items);
    QCOMPARE(selected.size(), Items);
    QVERIFY(selected.contains(m_window->currentItem()));
    for (QGraphicsItem *item : selected) {
        QCOMPARE(toCanvasItem(item)->frameColor(), item == m_window->currentItem() ? MainWindow::statusBarColor
                                                                                   : MainWindow::plainSelectionColor);
    }
    QVERIFY(button("deleteItems")->isEnabled());
}

void TestMainWindowSelection::iconsFollowTheItem()
{
    QList<StatusIcon *> icons;
    for (QLabel *label : m_window->statusBar()->findChildren<QLabel *>()) {
        if (auto *icon = dynamic_cast<StatusIcon *>(label))
            icons.append(icon);
    }
    QCOMPARE(icons.size(), 3);
    const auto shown = [&] {
        QString s;
        for (StatusIcon *icon : icons) // smart text, link, lock: added in that order
            s += icon->isVisible() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    QGraphicsItem *shape = addShape();
    toCanvasItem(shape)->setLocked(true);
    shape->setSelected(true);
    QCOMPARE(shown(), QStringLiteral("001"));

    m_window->scene()->clearSelection();
    QCOMPARE(shown(), QStringLiteral("000"));

    QGraphicsItem *barcode = addItemOfKind(ItemType::Linear);
    toMergeItem(barcode)->setMergeKey(QStringLiteral("_ROW"));
    m_window->scene()->clearSelection();
    barcode->setSelected(true);
    QCOMPARE(shown(), QStringLiteral("010"));
}

void TestMainWindowSelection::statusMessages()
{
    QStatusBar *bar = m_window->statusBar();
    m_window->statusMessageSlot(QStringLiteral("Ready"));
    QCOMPARE(bar->currentMessage(), QStringLiteral("Ready"));

    // Selecting an item shows its hint; clearing the selection takes only the hint away.
    QGraphicsItem *item = addShape();
    item->setSelected(true);
    QVERIFY(bar->currentMessage().startsWith(MainWindow::itemHint().left(10)));
    m_window->scene()->clearSelection();
    QCOMPARE(bar->currentMessage(), QString());
    m_window->statusMessageSlot(QStringLiteral("Other"));
    m_window->scene()->clearSelection();
    m_window->updateSelectionButtons();
    QCOMPARE(bar->currentMessage(), QStringLiteral("Other"));
}

QTEST_MAIN(TestMainWindowSelection)
#include "tst_mainwindow_selection.moc"
