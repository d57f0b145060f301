// The main window built offscreen as the program builds it: layout, selection marking,
// page switching, the dimension page, the label length, keys and window events.
#include "barcodeitem.h"
#include "canvasitem.h"
#include "config.h"
#include "dimmenu.h"
#include "displayview.h"
#include "folders.h"
#include "generalmenu.h"
#include "history.h"
#include "itemkinds.h"
#include "itemtypes.h"
#include "linearmenu.h"
#include "mainwindow.h"
#include "mergeitem.h"
#include "objectmenu.h"
#include "ruler.h"
#include "scene.h"
#include "screen.h"
#include "seqmenu.h"
#include "shapeitem.h"
#include "shapemenu.h"
#include "statusicon.h"
#include "symbolitem.h"
#include "symbolmenu.h"
#include "textitem.h"
#include "textmenu.h"
#include "twodmenu.h"
#include "testsupport.h"
#include "zoommenu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QValidator>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include <memory>

// Each test gets a new window from init() and reaches it through its scene, view, pages and slots,
// as a user's actions would. Config is shared with the window, so tests set options there and read
// back the canvas size or window geometry that the window has stored. Item selection is timed in
// milliseconds, which is why the helpers and tests pause between two selections.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void layoutSizes_data();
    void layoutSizes();
    void selectionButtonsStartDisabled();
    void buttonsFollowTheSelection();
    void markingColoursAndCurrentItem();
    void markingRepaintsOnlyOnChange();
    void pagesForItemKinds_data();
    void pagesForItemKinds();
    void pageLoadsTheCurrentItemOfItsKind_data();
    void pageLoadsTheCurrentItemOfItsKind();
    void mixedSelection();
    void pasteFollowsTheSelectionOnce();
    void iconsFollowTheItem();
    void dimensionPageShowsLabelOrItem();
    void dynamicLength_data();
    void dynamicLength();
    void dragPastTheEndGrowsTheLabel();
    void keys_data();
    void keys();
    void scaleKeysIgnoreTheAxis();
    void moveWhileMaximizedKeepsPosition();
    void statusMessages();
    void largeRectangleScrollsToItsTopLeft();
    void unitsSwitchRulersAndPages();
    void startsInTheSavedUnits();
    void commandLineFile_data();
    void commandLineFile();

private:
    // A shape item added to the label at pos (dots), unselected.
    QGraphicsItem *addShape(const QPointF &pos = QPointF(100, 100));
    // An item of the kind, with a record that differs from its page's first one, added
    // to the label and selected.
    QGraphicsItem *addItemOfKind(int type);
    QPushButton *button(const char *name) const;

    std::unique_ptr<MainWindow> m_window;
    // No box may wait for an answer.
    kelvane::test::MessageRecorder m_boxes;
};

// Runs once, before the first window is built, because the window reads its settings while it is
// set up. The settings file goes below the generic configuration folder, and the shell data are
// taken from the source tree.
void TestMainWindow::initTestCase()
{
    // The repository's desktop settings, as the run command starts the program.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                           + QStringLiteral("/Kelvane");
    // QFile creates a file but no folders, so open() would fail without this.
    QVERIFY(QDir().mkpath(folder));
    QFile ini(folder + QStringLiteral("/Tessel.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[config]\nisDesktop=true\n");
    ini.close();
    kelvane::setShellDirectoryOverride(kelvane::test::sourceDir() + QStringLiteral("/data/shell"));
}

void TestMainWindow::init()
{
    // Forces the small layout, so that the result does not depend on the resolution of the screen.
    // It has to come before the window is built.
    kelvane::setLargeScreenOverride(0);
    m_window = std::make_unique<MainWindow>();
    // The global pointer is set before the window's own init(), so that code reached from there
    // can already find the window. It only borrows the window, which m_window owns.
    setMainWindowInstance(m_window.get());
    m_window->init();
    // Tests that paint, use the mouse or read visibility need a window that is really on the
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestMainWindow::cleanup()
{
    // The global pointer is cleared first, so that nothing can reach a half-destroyed window
    // through it while m_window is reset.
    setMainWindowInstance(nullptr);
    m_window.reset();
    kelvane::setLargeScreenOverride(-1);
}

QGraphicsItem *TestMainWindow::addShape(const QPointF &pos)
{
    ShapeState state;
    state.shape = QStringLiteral("Octagon");
    m_window->shapeAddSlot(&state);
    // The new item is found by its selection: shapeAddSlot() must leave it selected, and as the
    // first in the list. A caller that still has other items selected could get one of those.
    QGraphicsItem *item = m_window->scene()->selectedCanvasItems().value(0);
    item->setPos(pos);
    // Callers choose the selection themselves, so the helper hands the item back without one.
    item->setSelected(false);
    QTest::qWait(2); // selection times are milliseconds
    return item;
}

// Builds the item, gives it its record and only then adds it to the window. Unlike addShape() it
// returns with the item selected, so callers that want to start without a selection must clear it.
// The values set here come back as the expected strings in pageLoadsTheCurrentItemOfItsKind();
// change them in both places.
QGraphicsItem *TestMainWindow::addItemOfKind(int type)
{
    QGraphicsItem *item = nullptr;
    switch (type) {
    case ItemType::Text: {
        auto *text = new TextItem;
        TextState state;
        state.fontSize = 20;
        state.bold = true;
        text->applyState(&state, AllFields);
        item = text;
        break;
    }
    case ItemType::Shape: {
        auto *shape = new ShapeItem;
        ShapeState state;
        state.shape = QStringLiteral("Octagon");
        state.lineWidth = 6;
        shape->setState(&state, AllFields);
        item = shape;
        break;
    }
    case ItemType::Symbol: {
        auto *symbol = new SymbolItem;
        symbol->setSymbolFile(kelvane::test::sourceDir() + QStringLiteral("/data/shell/symbols/Arrows/Arrow Down.svg"));
        SymbolState state;
        state.lock = true;
        symbol->setState(&state);
        item = symbol;
        break;
    }
    case ItemType::Linear: {
        auto *barcode = new BarcodeItem;
        LinearState state;
        state.data = QStringLiteral("4711");
        barcode->setLinearState(&state, AllFields);
        item = barcode;
        break;
    }
    case ItemType::TwoD: {
        // The same class serves both barcode kinds. Which record it is given decides the type() it
        // reports, as pagesForItemKinds() checks.
        auto *barcode = new BarcodeItem;
        TwoDState state;
        state.type = 58;
        state.data = QStringLiteral("label");
        barcode->setTwoDState(&state, AllFields);
        item = barcode;
        break;
    }
    // Other kinds come from the general factory with whatever record they start with; among the
    // callers here only the picture row gets to this branch.
    default:
        item = createCanvasItem(type);
        break;
    }
    m_window->addItem(item);
    // Puts the next selection into a later millisecond. With equal times it would be open which
    // item was selected last.
    QTest::qWait(2);
    return item;
}

// The name must be the object name of a button in the window. The callers use the result without a
// check for null.
QPushButton *TestMainWindow::button(const char *name) const
{
    return m_window->findChild<QPushButton *>(QLatin1String(name));
}

void TestMainWindow::layoutSizes_data()
{
    QTest::addColumn<bool>("large");
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QSize>("zoom");
    QTest::newRow("below 144 dpi") << false << QSize(220, 460) << QSize(220, 60);
    QTest::newRow("144 dpi and more") << true << QSize(400, 750) << QSize(400, 120);
}

void TestMainWindow::layoutSizes()
{
    QFETCH(bool, large);
    QFETCH(QSize, page);
    QFETCH(QSize, zoom);
    // The test's init() has already built a small window, and sizes are settled while a window is
    // built, so it is thrown away. cleanup() also sets the override back to -1 and therefore has
    // to run before the override for this row.
    cleanup();
    kelvane::setLargeScreenOverride(large ? 1 : 0);
    m_window = std::make_unique<MainWindow>();
    m_window->init();
    // The three menu classes are cast to QWidget because a braced list in a range-for needs one
    // element type.
    for (QWidget *w : {static_cast<QWidget *>(m_window->findChild<ObjectMenu *>()),
                       static_cast<QWidget *>(m_window->findChild<DimMenu *>()),
                       static_cast<QWidget *>(m_window->findChild<SeqMenu *>())}) {
        // Equal minimum and maximum sizes mean that the page has a fixed size.
        QCOMPARE(w->minimumSize(), page);
        QCOMPARE(w->maximumSize(), page);
    }
    auto *zoomMenu = m_window->findChild<ZoomMenu *>();
    QCOMPARE(zoomMenu->minimumSize(), zoom);
    QCOMPARE(m_window->findChild<QStackedWidget *>()->maximumWidth(), page.width());
    auto *general = m_window->findChild<GeneralMenu *>();
    // One comparison serves both rows: the strip must ask for at least 1800 pixels in the large
    // layout and for less in the small one.
    QCOMPARE(general->minimumWidth() >= 1800, large);
    // The pages stack below the command strip and the zoom buttons, left of the view.
    QVERIFY(general->geometry().bottom() < zoomMenu->geometry().top());
    QVERIFY(zoomMenu->geometry().right() < m_window->view()->geometry().left());
}

void TestMainWindow::selectionButtonsStartDisabled()
{
    for (const char *name : {"copyItems", "rotateItems", "cutItems", "deleteItems", "centerH", "centerV"})
        QVERIFY2(!button(name)->isEnabled(), name);
    // With nothing selected the window opens on the object page.
    QCOMPARE(m_window->shownPage(), m_window->findChild<ObjectMenu *>());
}

void TestMainWindow::buttonsFollowTheSelection()
{
    QGraphicsItem *locked = addShape();
    QGraphicsItem *unlocked = addShape(QPointF(300, 300));
    // Copying leaves a locked item alone, while cutting and deleting would remove it. That
    // difference decides which buttons are enabled below.
    toCanvasItem(locked)->setLocked(true);

    locked->setSelected(true);
    QVERIFY(button("copyItems")->isEnabled());
    QVERIFY(!button("cutItems")->isEnabled());
    QVERIFY(!button("deleteItems")->isEnabled());

    // One unlocked item in the selection is enough to enable cutting and deleting, even with a
    // locked item beside it.
    unlocked->setSelected(true);
    QVERIFY(button("cutItems")->isEnabled());
    QVERIFY(button("deleteItems")->isEnabled());

    m_window->scene()->clearSelection();
    QVERIFY(!button("copyItems")->isEnabled());
}

// The marking methods give each selected item a frame colour and return the current item, the one
// selected last among those they apply to. The steps below build on each other: later results
// depend on the selection times set earlier.
void TestMainWindow::markingColoursAndCurrentItem()
{
    QGraphicsItem *first = addShape();
    QGraphicsItem *second = addShape(QPointF(400, 100));
    first->setSelected(true);
    // Gives the two items different selection times, so that the second is clearly the later one.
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
    // Neither shape qualifies for the merge marking, so it has no current item to return.
    QCOMPARE(m_window->markSelectionMerge(nullptr), nullptr);

    // A given item wins only when it was selected later still.
    QCOMPARE(m_window->markSelectionOfType(first, ItemType::Shape), second);
    QTest::qWait(2);
    // Gives the item a new selection time without changing the selection, so it now counts as the
    // one selected last.
    toCanvasItem(first)->stampSelectTime();
    QCOMPARE(m_window->markSelectionOfType(first, ItemType::Shape), first);
    QCOMPARE(frame(second), MainWindow::menuSelectionColor);

    // The plain marking names the current item without a colour of its own.
    QCOMPARE(m_window->markSelection(nullptr), first);
    QCOMPARE(frame(first), MainWindow::plainSelectionColor);
}

void TestMainWindow::markingRepaintsOnlyOnChange()
{
    QGraphicsItem *item = addShape();
    item->setSelected(true);
    m_window->markSelection(nullptr);
    // Paint events come later through the event loop. Those caused by the selection must be over
    // before the counting starts.
    QTest::qWait(50);
    // A frame already in its colour is not repainted.
    int repaints = 0;
    // Overrides a virtual function and has no signals or slots, so this local class does without
    // Q_OBJECT. Returning false lets the viewport paint as usual.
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
    // The second marking finds the frames already in their colours, so not one paint may have been
    // asked for.
    QCOMPARE(repaints, 0);
    // The frame turns from the plain colour to the current item's. The paint this causes also
    // shows that the counter works, which gives the zero above its meaning.
    m_window->markSelectionAll(nullptr);
    QTest::qWait(50);
    QVERIFY(repaints > 0);
    m_window->view()->viewport()->removeEventFilter(&counter);
}

void TestMainWindow::pagesForItemKinds_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("page");
    QTest::newRow("text") << int(ItemType::Text) << "textMenu";
    QTest::newRow("symbol") << int(ItemType::Symbol) << "symbolMenu";
    QTest::newRow("shape") << int(ItemType::Shape) << "shapeMenu";
    QTest::newRow("linear barcode") << int(ItemType::Linear) << "linearMenu";
    QTest::newRow("2D barcode") << int(ItemType::TwoD) << "twoDMenu";
    // A picture has no page of its own, so the double click leads to the dimension page.
    QTest::newRow("picture") << int(ItemType::Pixmap) << "dimMenu";
}

void TestMainWindow::pagesForItemKinds()
{
    QFETCH(int, type);
    QFETCH(QString, page);
    QGraphicsItem *item = addItemOfKind(type);
    QCOMPARE(item->type(), type);
    // A double click on the item shows its page, with the item as the current one.
    m_window->scene()->clearSelection();
    m_window->contextMenuSlot(item, true);
    QCOMPARE(m_window->shownPage()->objectName(), page);
    QVERIFY(item->isSelected());
    QCOMPARE(m_window->currentItem(), item);
}

void TestMainWindow::pageLoadsTheCurrentItemOfItsKind_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("text") << int(ItemType::Text);
    QTest::newRow("symbol") << int(ItemType::Symbol);
    QTest::newRow("shape") << int(ItemType::Shape);
    QTest::newRow("linear barcode") << int(ItemType::Linear);
    QTest::newRow("2D barcode") << int(ItemType::TwoD);
}

// One item of the row's kind is tried against all five item pages. The page of its own kind must
// load the item's record, and the four others must keep the state they opened with.
void TestMainWindow::pageLoadsTheCurrentItemOfItsKind()
{
    QFETCH(int, type);
    // Each item page, with an item of its own kind selected, then with one of another.
    const auto pageState = [&](int kind) -> QString {
        auto *w = m_window.get();
        switch (kind) {
        case ItemType::Text: {
            const TextState *s = w->findChild<TextMenu *>()->state();
            return QStringLiteral("text %1 %2 %3").arg(s->lock).arg(s->fontSize).arg(s->bold);
        }
        case ItemType::Symbol:
            return QStringLiteral("symbol %1").arg(w->findChild<SymbolMenu *>()->state()->lock);
        case ItemType::Shape: {
            const ShapeState *s = w->findChild<ShapeMenu *>()->state();
            return QStringLiteral("shape %1 %2").arg(s->lock).arg(s->lineWidth);
        }
        case ItemType::Linear: {
            const LinearState *s = w->findChild<LinearMenu *>()->state();
            return QStringLiteral("linear %1 %2").arg(s->lock).arg(s->data);
        }
        case ItemType::TwoD: {
            const TwoDState *s = w->findChild<TwoDMenu *>()->state();
            return QStringLiteral("2D %1 %2 %3").arg(s->lock).arg(s->type).arg(s->data);
        }
        }
        return QString();
    };
    // The leading 1 is the lock set on the item below; the rest are the values from
    // addItemOfKind(). "text 1 20 1" is locked, size 20 and bold.
    const QMap<int, QString> loaded = {{ItemType::Text, QStringLiteral("text 1 20 1")},
                                       {ItemType::Symbol, QStringLiteral("symbol 1")},
                                       {ItemType::Shape, QStringLiteral("shape 1 6")},
                                       {ItemType::Linear, QStringLiteral("linear 1 4711")},
                                       {ItemType::TwoD, QStringLiteral("2D 1 58 label")}};
    // Holds pointers to the window's slots, so that the loop can open the page that belongs to a
    // kind.
    const QMap<int, void (MainWindow::*)()> pageSlots = {
        {ItemType::Text, &MainWindow::textMenuSlot}, {ItemType::Symbol, &MainWindow::symbolMenuSlot},
        {ItemType::Shape, &MainWindow::shapeMenuSlot}, {ItemType::Linear, &MainWindow::linearMenuSlot},
        {ItemType::TwoD, &MainWindow::twoDMenuSlot}};

    QGraphicsItem *item = addItemOfKind(type);
    toCanvasItem(item)->setLocked(true);
    m_window->scene()->clearSelection();
    // The order within a round matters: the page is opened with nothing selected, its fresh state
    // is noted, and only then is the item selected. Clearing the selection at the end makes the
    // next round start the same way.
    for (int page : loaded.keys()) {
        (m_window.get()->*pageSlots[page])();
        const QString fresh = pageState(page);
        // Nothing but the selection changes here. The open page has to follow it without being
        // opened again.
        item->setSelected(true);
        if (page == type) {
            QCOMPARE(pageState(page), loaded[page]);
            QCOMPARE(m_window->currentItem(), item);
            QCOMPARE(toCanvasItem(item)->frameColor(), MainWindow::currentItemColor);
        } else {
            // Another kind's page starts afresh; the item is marked as plainly selected,
            // in the status bar's colour as the item the status bar describes.
            QCOMPARE(pageState(page), fresh);
            QCOMPARE(toCanvasItem(item)->frameColor(), MainWindow::statusBarColor);
        }
        // Clearing the selection resets the page: the lock goes.
        m_window->scene()->clearSelection();
        // The lock alone makes the difference: even if the line width 6 stayed, "shape 1 6" would
        // turn into "shape 0 6".
        QVERIFY(pageState(page) != loaded[page]);
    }
}

// Which item is the current one depends on the page as well as on the selection times: it is the
// latest among the items that the open page edits. The same two items therefore give two answers.
void TestMainWindow::mixedSelection()
{
    QGraphicsItem *text = addItemOfKind(ItemType::Text);
    QGraphicsItem *shape = addItemOfKind(ItemType::Shape);
    m_window->scene()->clearSelection();
    m_window->textMenuSlot();
    text->setSelected(true);
    // The shape has to be the later one beyond doubt, or the text page could pick the text merely
    // for its time.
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
void TestMainWindow::pasteFollowsTheSelectionOnce()
{
    // Far more than one, so that a signal for each item would give a count of about 40 and could
    // not be taken for the 2 expected.
    constexpr int Items = 20;
    for (int i = 0; i < Items; ++i)
        addShape(QPointF(20 * i, 100));
    Scene *scene = m_window->scene();
    scene->selectAll();
    button("copyItems")->click();
    // The spies start after selecting and copying, whose own signals would otherwise be counted
    // with those of the pastes.
    QSignalSpy selection(scene, &QGraphicsScene::selectionChanged);
    QSignalSpy context(scene, &Scene::contextMenuSignal);

    button("pasteItems")->click();
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(m_window.get(), &paste);
    // One change for the button's paste and one for the keyboard's.
    QCOMPARE(selection.size(), 2);
    QCOMPARE(context.size(), 0);

    // The second paste is the selection, marked as such, its current item among it.
    const QList<QGraphicsItem *> selected = scene->selectedCanvasItems();
    // The 20 originals and two pastes of 20 each make 60.
    QCOMPARE(scene->canvasItems().size(), 3 * Items);
    QCOMPARE(selected.size(), Items);
    QVERIFY(selected.contains(m_window->currentItem()));
    for (QGraphicsItem *item : selected) {
        // No item page is open, so the current item carries the status bar's colour and the other
        // 19 the plain one.
        QCOMPARE(toCanvasItem(item)->frameColor(), item == m_window->currentItem() ? MainWindow::statusBarColor
                                                                                   : MainWindow::plainSelectionColor);
    }
    QVERIFY(button("deleteItems")->isEnabled());
}

void TestMainWindow::iconsFollowTheItem()
{
    QList<StatusIcon *> icons;
    for (QLabel *label : m_window->statusBar()->findChildren<QLabel *>()) {
        // The status bar holds ordinary labels as well. The cast gives null for them and they are
        // passed over.
        if (auto *icon = dynamic_cast<StatusIcon *>(label))
            icons.append(icon);
    }
    QCOMPARE(icons.size(), 3);
    // Makes one digit for each icon, 1 when it is visible, so "001" means that only the lock shows
    // and "010" only the link.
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
    // The key was set while the item was already selected. Selecting it anew makes the window look
    // at the item again.
    m_window->scene()->clearSelection();
    barcode->setSelected(true);
    QCOMPARE(shown(), QStringLiteral("010"));
}

// The dimension page has two subjects: the label while nothing is selected, and otherwise the
// current item. Its values are inches, worked out from dots and the printer's resolution in each
// direction.
void TestMainWindow::dimensionPageShowsLabelOrItem()
{
    Config *config = Config::instance();
    m_window->dimMenuSlot();
    auto *dim = m_window->findChild<DimMenu *>();
    QCOMPARE(m_window->shownPage(), dim);
    // Nothing selected: the label itself, at 0, 0.
    const QSize canvas = config->canvasSize();
    QCOMPARE(dim->state()->showsLabel, true);
    QCOMPARE(dim->state()->x, 0.0);
    // Inches are dots divided by dots per inch. Both sides are rounded to thousandths, so that
    // tiny floating-point differences do not count.
    QCOMPARE(qRound(dim->state()->width * 1000), qRound(canvas.width() / config->printerDpi().width() * 1000));
    QCOMPARE(qRound(dim->state()->height * 1000), qRound(canvas.height() / config->printerDpi().height() * 1000));

    QGraphicsItem *item = addShape(QPointF(config->printerDpiX() * 0.5004, config->printerDpiY() * 1.25));
    toCanvasItem(item)->setLocked(true);
    item->setSelected(true);
    QCOMPARE(dim->state()->showsLabel, false);
    QCOMPARE(dim->state()->locked, true);
    // The item was placed at 0.5004 inches and the page gives 0.5, so such small fractions are
    // rounded away. The 1.25 comes through unchanged.
    QCOMPARE(dim->state()->x, double(0.5f));
    QCOMPARE(dim->state()->y, 1.25);
    QCOMPARE(toCanvasItem(item)->frameColor(), MainWindow::currentItemColor);
    QCOMPARE(m_window->currentItem(), item);
}

void TestMainWindow::dynamicLength_data()
{
    QTest::addColumn<QList<QPointF>>("items");
    // The negative values pick a branch in dynamicLength() and are no lengths: -1 expects the
    // maximum, while -2 leads to the branch that works the length out from the items.
    QTest::addColumn<double>("inches"); // expected length; -1: the model's maximum
    QTest::newRow("empty label") << QList<QPointF>() << 4.0;
    QTest::newRow("margin repeated") << QList<QPointF>{QPointF(1.0, 0.5), QPointF(2.0, 1.0)} << -2.0;
    QTest::newRow("beyond the maximum") << QList<QPointF>{QPointF(500.0, 500.0)} << -1.0;
}

void TestMainWindow::dynamicLength()
{
    QFETCH(QList<QPointF>, items);
    QFETCH(double, inches);
    Config *config = Config::instance();
    config->setDynamicLength(true);
    const double dpi = config->printerDpiY();
    QGraphicsItem *item = nullptr;
    // The positions in the rows are inches and are turned into dots here, so the rows hold for a
    // printer of any resolution.
    for (const QPointF &p : items)
        item = addShape(QPointF(p.x() * dpi, p.y() * dpi));
    m_window->updateDynamicLength();
    // The length runs across the width: it is the canvas height when the width lies horizontally,
    // and the canvas width otherwise.
    const auto lengthOf = [&] {
        const QSize canvas = config->canvasSize();
        return config->isWidthHorizontal() ? canvas.height() : canvas.width();
    };
    if (inches > 0) {
        QCOMPARE(lengthOf(), qRound(4 * dpi));
    } else if (inches == -1.0) {
        QCOMPARE(lengthOf(), qRound(config->maxLabelLength() * dpi));
    } else {
        // The items' far edge plus their distance from the leading edge again.
        const QRectF r = m_window->scene()->itemsRect();
        const bool alongX = !config->isWidthHorizontal();
        const double lead = alongX ? r.x() : r.y();
        QVERIFY(lead > 0);
        // Items that start 200 dots from the leading edge and end at 900 need a length of 900 +
        // 200 = 1100, so the margin is the same at both ends.
        QCOMPARE(lengthOf(), qRound((alongX ? r.right() : r.bottom()) + lead));
        QVERIFY(item);
    }
}

// A real drag with the mouse: while it lasts the label keeps its length; let go past the
// end of a label of dynamic length, the label grows to take the item.
void TestMainWindow::dragPastTheEndGrowsTheLabel()
{
    Config *config = Config::instance();
    // With the grid on, the item would move in steps of the grid and not with the mouse.
    config->setSnapToGrid(false);
    config->setDynamicLength(true);
    QGraphicsItem *item = addShape(QPointF(100, 100));
    // Brings the whole label into the viewport, so that the mouse positions worked out below fall
    // inside it.
    m_window->zoomFitSlot();
    const bool alongX = !config->isWidthHorizontal();
    const auto lengthOf = [&] {
        const QSize canvas = config->canvasSize();
        return alongX ? canvas.width() : canvas.height();
    };
    const int before = lengthOf();
    DisplayView *view = m_window->view();
    QWidget *viewport = view->viewport();
    // Mouse events need viewport pixels, so the item's centre is mapped from scene coordinates.
    // Pressing there catches the item itself.
    const QPoint start = view->mapFromScene(item->sceneBoundingRect().center());
    // The drag goes along the label's length, the only direction in which the label can grow.
    const QPoint step = alongX ? QPoint(30, 0) : QPoint(0, 30);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(viewport, start + step);
    QTest::mouseMove(viewport, start + 2 * step);
    // Proves that the press caught the item. If the drag had missed it, an unchanged length would
    // say nothing.
    QVERIFY(item->pos() != QPointF(100, 100));
    QCOMPARE(lengthOf(), before);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, start + 2 * step);

    const QRectF r = m_window->scene()->itemsRect();
    // Letting go applies the same rule as in dynamicLength(): the items' far edge plus their
    // distance from the leading edge.
    QCOMPARE(lengthOf(), qRound(alongX ? r.right() + r.x() : r.bottom() + r.y()));
    QVERIFY(lengthOf() > before);
}

// Each row names a key, whether the window takes it, and the effect that keys() looks for. Being
// taken and having an effect are separate: a plain A is consumed and does nothing, while Q is left
// to the parent.
void TestMainWindow::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("consumed");
    QTest::addColumn<QString>("effect");
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << int(Qt::ControlModifier) << true << "all selected";
    QTest::newRow("A") << int(Qt::Key_A) << 0 << true << "nothing";
    QTest::newRow("P") << int(Qt::Key_P) << 0 << true << "nothing";
    // Shift held as well must not change what Ctrl+A does.
    QTest::newRow("Shift+Ctrl+A") << int(Qt::Key_A) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                  << true << "all selected";
    QTest::newRow("Q") << int(Qt::Key_Q) << 0 << false << "nothing";
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << true << "selection deleted";
    QTest::newRow("Ctrl+Z after Delete") << int(Qt::Key_Z) << int(Qt::ControlModifier) << true << "undone";
    QTest::newRow("F11") << int(Qt::Key_F11) << 0 << true << "zoom 1";
    QTest::newRow("Ctrl+D") << int(Qt::Key_D) << int(Qt::ControlModifier) << true << "dimension page";
}

void TestMainWindow::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, consumed);
    QFETCH(QString, effect);
    // Only one of the two items is selected, so selecting all, deleting the selection and doing
    // nothing leave three results that can be told apart.
    QGraphicsItem *a = addShape();
    QGraphicsItem *b = addShape(QPointF(300, 300));
    a->setSelected(true);
    // Gives Ctrl+Z something to undo. The deleted item leaves the scene but is not destroyed, so
    // the pointer can still be used and the undo can bring the same object back.
    if (effect == QLatin1String("undone")) {
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QVERIFY(QCoreApplication::sendEvent(m_window.get(), &del));
        QVERIFY(!a->scene());
    }
    // Neither 1 nor likely to be reached by accident, so F11 has a visible effect and an unwanted
    // zoom is noticed.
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
        // The deletion takes the selected item alone; the other must be the only one left on the
        // label.
        QCOMPARE(m_window->scene()->canvasItems(), QList<QGraphicsItem *>{b});
    } else if (effect == QLatin1String("undone")) {
        QCOMPARE(a->scene(), m_window->scene());
    } else if (effect == QLatin1String("zoom 1")) {
        QCOMPARE(m_window->view()->zoom(), Fraction(1, 1));
    } else if (effect == QLatin1String("dimension page")) {
        QCOMPARE(m_window->shownPage(), m_window->findChild<DimMenu *>());
    } else {
        // For keys without an effect the selection, the number of items and the zoom must be as
        // they were before the key.
        QCOMPARE(selected, QList<QGraphicsItem *>{a});
        QCOMPARE(m_window->scene()->canvasItems().size(), count);
        QCOMPARE(m_window->view()->zoom(), Fraction(1, 2));
    }
}

void TestMainWindow::scaleKeysIgnoreTheAxis()
{
    // Growing divides by the increment and shrinking multiplies by it, so with 1/2 one step
    // doubles or halves. As the sizes are fractions, they can be compared exactly.
    Config::instance()->setScaleIncrement(Fraction(1, 2));
    QGraphicsItem *item = addShape();
    CanvasItem *canvasItem = toCanvasItem(item);
    const Fraction w = canvasItem->width(), h = canvasItem->height();
    auto *general = m_window->findChild<GeneralMenu *>();
    general->setScaleAxis(1); // width only, for the buttons

    QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier);
    // sendEvent() does not take the event over, so the same object can be sent again below.
    QVERIFY(QCoreApplication::sendEvent(m_window.get(), &plus));
    QCOMPARE(canvasItem->width(), w); // nothing selected, nothing scaled

    item->setSelected(true);
    QVERIFY(QCoreApplication::sendEvent(m_window.get(), &plus));
    QCOMPARE(canvasItem->width(), w * Fraction(2, 1));
    QCOMPARE(canvasItem->height(), h * Fraction(2, 1));

    // The shrink button follows the axis.
    m_window->shrinkItemsSlot();
    // The width goes from twice w back to w × 2 × 1/2 = w. The height keeps its doubled value,
    // because axis 1 limits the button to the width.
    QCOMPARE(canvasItem->width(), w);
    QCOMPARE(canvasItem->height(), h * Fraction(2, 1));
}

void TestMainWindow::moveWhileMaximizedKeepsPosition()
{
    Config *config = Config::instance();
    m_window->move(120, 130);
    m_window->resize(1100, 700);
    // Moving and resizing are reported through events that can arrive later, so the first value of
    // each pair is waited for. Its partner is then compared directly.
    QTRY_COMPARE(config->windowXPos(), 120);
    QCOMPARE(config->windowYPos(), 130);
    QTRY_COMPARE(config->windowWidth(), 1100);
    QCOMPARE(config->windowHeight(), 700);
    m_window->showMaximized();
    // The window must count as maximised before the events below are sent, as this state is what
    // keeps them out of Config.
    QTRY_COMPARE(m_window->windowState(), Qt::WindowMaximized);
    // The window manager moves and resizes a maximised window; the normal geometry stays.
    QMoveEvent move(QPoint(10, 20), m_window->pos());
    // Sent directly, the event has been handled when the call returns, so the checks below need no
    // waiting.
    QCoreApplication::sendEvent(m_window.get(), &move);
    QResizeEvent resize(QSize(1200, 800), m_window->size());
    QCoreApplication::sendEvent(m_window.get(), &resize);
    QCOMPARE(config->windowXPos(), 120);
    QCOMPARE(config->windowYPos(), 130);
    QCOMPARE(config->windowWidth(), 1100);
    QCOMPARE(config->windowHeight(), 700);
}

void TestMainWindow::statusMessages()
{
    QStatusBar *bar = m_window->statusBar();
    m_window->statusMessageSlot(QStringLiteral("Ready"));
    QCOMPARE(bar->currentMessage(), QStringLiteral("Ready"));

    // Selecting an item shows its hint; clearing the selection takes only the hint away.
    QGraphicsItem *item = addShape();
    item->setSelected(true);
    // Only the start of the hint is compared, so the rest of the text is left open.
    QVERIFY(bar->currentMessage().startsWith(MainWindow::itemHint().left(10)));
    m_window->scene()->clearSelection();
    QCOMPARE(bar->currentMessage(), QString());
    m_window->statusMessageSlot(QStringLiteral("Other"));
    // Nothing is selected any more and the bar shows a message that is no hint. Clearing again and
    // updating the buttons must both leave it alone.
    m_window->scene()->clearSelection();
    m_window->updateSelectionButtons();
    QCOMPARE(bar->currentMessage(), QStringLiteral("Other"));
}

void TestMainWindow::largeRectangleScrollsToItsTopLeft()
{
    // The length must not follow the items here, or the empty label would not be as large as the
    // size set below.
    Config::instance()->setDynamicLength(false);
    Config::instance()->setUserCanvasSize(QSize(20000, 20000));
    DisplayView *view = m_window->view();
    view->setZoom(Fraction(1, 1));
    // At zoom 1 the rectangle is 9000 pixels each way, too large for the viewport. It cannot be
    // shown whole, so the test settles which corner wins.
    m_window->ensureVisibleSlot(QRectF(5000, 6000, 9000, 9000));
    // mapToScene() turns the viewport into a polygon; its bounding rectangle is the part of the
    // label that can be seen.
    const QRectF shown = view->mapToScene(view->viewport()->rect()).boundingRect();
    QVERIFY2(shown.contains(QPointF(5000, 6000)), qPrintable(QStringLiteral("%1,%2").arg(shown.x()).arg(shown.y())));
}

void TestMainWindow::unitsSwitchRulersAndPages()
{
    // Setting 1 stands for millimetres and 0 for inches. The change is made in Config alone, and
    // the rulers have to follow it without a call to the window.
    Config::instance()->setUnits(1);
    QCOMPARE(m_window->horizontalRuler()->unitsType(), Ruler::Millimeters);
    QCOMPARE(m_window->verticalRuler()->unitsType(), Ruler::Millimeters);
    Config::instance()->setUnits(0);
    QCOMPARE(m_window->horizontalRuler()->unitsType(), Ruler::Inches);
}

// Millimetres saved in the settings are the window's from the start: the rulers measure
// the label in them, and the text and dimension pages show and read them.
void TestMainWindow::startsInTheSavedUnits()
{
    const QString ini = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                        + QStringLiteral("/Kelvane/Tessel.ini");
    // The length is set to be fixed, so that the saved label sizes count and not the items on the
    // label.
    kelvane::test::writeFile(ini, "[config]\nisDesktop=true\nunits=1\ndynamicLength=false\n"
                                  "userLabelWidth=2\nuserLabelLength=5\n");
    // The window built for this test has already read the old settings. It is replaced by one that
    // finds the new file from its first moment.
    cleanup();
    init();
    // The new window has read the file by now. The usual settings are put back at once, before a
    // failing check could leave the function and pass millimetres on to the next test.
    kelvane::test::writeFile(ini, "[config]\nisDesktop=true\n");

    Config *config = Config::instance();
    QCOMPARE(config->units(), 1);
    const QSizeF label = config->userLabelSize();
    for (Ruler *ruler : {m_window->horizontalRuler(), m_window->verticalRuler()})
        QCOMPARE(ruler->unitsType(), Ruler::Millimeters);
    // Config keeps the label size in inches while the ruler measures in millimetres, 25.4 to the
    // inch: a side of 2 inches becomes 50.8.
    QCOMPARE(m_window->horizontalRuler()->documentSize(), label.width() * 25.4);
    QCOMPARE(m_window->verticalRuler()->documentSize(), label.height() * 25.4);

    auto *textMenu = m_window->findChild<TextMenu *>();
    // Works on a copy of the page's record, so that only the width differs when it is handed back.
    TextState text = *textMenu->state();
    text.width = 1.0;
    textMenu->setState(&text);
    // The record still says 1.0 inch; only the text in the field is converted.
    QCOMPARE(kelvane::test::child<QLineEdit>(textMenu, "widthText")->text(), QStringLiteral("25.4"));

    // 150 mm is a width the dimension page takes; in inches it would be refused.
    QLineEdit *width = kelvane::test::child<QLineEdit>(m_window->findChild<DimMenu *>(), "widthText");
    // validate() takes its text and position by reference and may change them, so both have to be
    // variables.
    QString typed = QStringLiteral("150.00");
    int pos = 0;
    QCOMPARE(width->validator()->validate(typed, pos), QValidator::Acceptable);
    // Starting in saved units, showing pages and checking a text are no changes by the user, so
    // nothing may be waiting to be saved.
    QVERIFY(!config->isModified());
}

namespace {
// The program's first argument, as the window's set-up finds it.
QString commandLineFileName()
{
    return QString::fromLocal8Bit(qgetenv("HOME")) + QStringLiteral("/command line.cnv");
}
}

// The content column tells the test which file to prepare, and named whether the window should
// keep the file's name. A missing file is no error: the window starts with an empty label and
// shows no message.
void TestMainWindow::commandLineFile_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("named");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QString() << false << QString();
    QTest::newRow("newer version") << "damaged" << false
                                   << "Invalid canvas file version (2000025 != 2000024)";
    QTest::newRow("label") << "label" << true << QString();
    QTest::newRow("cut short") << "cut" << false
                               << QStringLiteral("Could not open \"%1\": the file is damaged or incomplete.")
                                      .arg(commandLineFileName());
}

void TestMainWindow::commandLineFile()
{
    QFETCH(QString, content);
    QFETCH(bool, named);
    QFETCH(QString, message);
    const QString path = commandLineFileName();
    // Makes sure that the window will be given the same path that the test is about to prepare.
    QCOMPARE(QCoreApplication::arguments().value(1), path);
    QFile::remove(path);
    if (content == QLatin1String("label") || content == QLatin1String("cut")) {
        addShape();
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is written by the window itself, with the one shape just added, so the format
        // need not be repeated here. This has to happen before cleanup() destroys that window.
        QVERIFY(m_window->writeLabel(&file));
        if (content == QLatin1String("cut"))
            QVERIFY(QFile::resize(path, QFileInfo(path).size() - 20));
    } else if (content == QLatin1String("damaged")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QDataStream out(&file);
        // Writes only the first three numbers of a file. The second is the version, one above the
        // 2000024 named in the expected message, so reading must stop there.
        out << qint32(12) << qint32(2000025) << qint32(0);
    }
    cleanup();
    // Boxes from the window built earlier are dropped, so that only those shown while the new one
    // reads the file are compared.
    m_boxes.clear();
    init();
    // A label that did not load keeps no name, so no later save can write over the file.
    QCOMPARE(m_window->fileName(), named ? path : QString());
    // The single item is the shape added before writing. A file that fails to load must not leave
    // a part of its items behind.
    QCOMPARE(m_window->scene()->canvasItems().size(), named ? 1 : 0);
    QCOMPARE(m_boxes.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // The next row begins with an init() of its own, and the window built there would otherwise
    // load this file.
    QFile::remove(path);
}

int main(int argc, char **argv)
{
    // The window reads its file from the application's arguments; the test functions
    // are chosen by the test's own.
    QByteArray file = commandLineFileName().toLocal8Bit();
    // QApplication keeps using the count and the array it is given, so both, and the bytes of the
    // file name, must live as long as app. They do, being locals declared before it. The array
    // ends with a null pointer like a real argument list.
    char *applicationArguments[] = {argv[0], file.data(), nullptr};
    int applicationCount = 2;
    QApplication app(applicationCount, applicationArguments);
    // Created after the application object, which widgets need, and destroyed before it.
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
