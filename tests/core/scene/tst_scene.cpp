// The label canvas: clipboard, moves, keys, stacking, merge, resolution change, and the
// item list of the label file.

#include "config.h"
#include "history.h"
#include "itemkinds.h"
#include "largeitems.h"
#include "pixmapitem.h"
#include "scene.h"
#include "sceneitems.h"
#include "streamversion.h"
#include "textitem.h"
#include "textitemchild.h"
#include "textstate.h"
#include "testsupport.h"

#include <QDataStream>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

using kelvane::test::MessageRecorder;

namespace {

// Puts a test item on the label and hands it to the scene, which frees it with itself. The call
// records no history step, so the undo counts in the tests start at 0 however many items were
// added this way.
TestItem *addItem(Scene &scene, const QPointF &pos, int type = ItemType::Linear)
{
    auto *item = new TestItem(type);
    item->setPos(pos);
    scene.addCanvasItem(item);
    return item;
}

// The size is in pixels and one pixel stands for one dot, so a picture of 203 pixels is one inch
// wide at 203 dpi. The image is filled because a new QImage holds undefined pixels.
PixmapItem *addPicture(Scene &scene, const QPointF &pos, int w = 20, int h = 10)
{
    auto *item = new PixmapItem;
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::black);
    item->setSourceImage(QPixmap::fromImage(image));
    item->setPos(pos);
    scene.addCanvasItem(item);
    return item;
}

// Sends the press straight to the scene, without a view or focus. sendEvent returns after the
// scene has handled it, so a test can check the result on the next line.
void key(Scene &scene, int k)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene, &press);
}

// `down` is where the button was pressed and must stay the same through one drag. The last
// position equals the current one, so the distance of a drag lies between `down` and `pos`: (50,
// 25) to (70, 45) is a move by (20, 20). As in Qt's own events, a move names no changed button but
// has the left one held, and a release names the left one with none held.
void mouse(Scene &scene, QEvent::Type type, const QPointF &pos, const QPointF &down)
{
    QGraphicsSceneMouseEvent e(type);
    e.setScenePos(pos);
    e.setLastScenePos(pos);
    e.setButtonDownScenePos(Qt::LeftButton, down);
    e.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    e.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    QCoreApplication::sendEvent(&scene, &e);
}

// `version` is the version of the label file given to the scene, apart from the version of the
// data stream, which is fixed here. Returns what the load returned, so that a test can expect a
// failure.
bool loadScene(Scene &scene, const QByteArray &bytes, int version = FileVersion)
{
    QDataStream in(bytes);
    in.setVersion(kelvane::StreamVersion);
    return scene.load(in, version);
}

// Four bytes, high byte first, as QDataStream writes a qint32: the form of the type word that
// stands before a record in the item list.
QByteArray word(qint32 v)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << v;
    return bytes;
}

} // namespace

// The tests build their own scenes but share the Config and History singletons, the paste point
// and the colours, which are static. init() sets the settings and the paste point before a test,
// and cleanup() empties the history after it. Most scenes are locals, so they are gone by the time
// cleanup() counts the items still alive.
class TestScene : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The test kinds stand in for the kinds built elsewhere.
        delete createCanvasItem(ItemType::Pixmap);
        // From here on a loaded record of these two kinds becomes a TestItem, which the cast in
        // itemListRoundTrip() relies on. The return type is written out because the lambda would
        // otherwise return a TestItem pointer.
        registerItemKind(ItemType::Linear, []() -> QGraphicsItem * { return new TestItem(ItemType::Linear); });
        registerItemKind(ItemType::Shape, []() -> QGraphicsItem * { return new TestItem(ItemType::Shape); });
    }
    // Runs before each test and each data row. A test may leave another printer or a moved paste
    // point behind, and the positions expected below hold for 300 dpi without snapping.
    void init()
    {
        Config *config = Config::instance();
        config->setPrinterType(8); // 300 x 300 dpi
        config->setUnits(0);
        config->setSnapToGrid(false);
        Scene::setPastePoint(QPointF(0, 0));
    }
    // The history goes first, since its records may hold items that were taken off a label. After
    // that a live item is a leak, or one that something still keeps.
    void cleanup()
    {
        History::instance()->clear();
        QCOMPARE(TestItem::live(), 0);
    }

    void copyAndPastePlacement()
    {
        Scene scene;
        QSignalSpy paste(&scene, &Scene::pasteEnableSignal);
        QSignalSpy context(&scene, &Scene::contextMenuSignal);
        // The group's corner is made of both items: the smallest x, 100, comes from this one and
        // the smallest y, 120, from the next. A paste that went by the first item alone would miss
        // the paste point.
        TestItem *a = addItem(scene, QPointF(100, 200));
        TestItem *b = addItem(scene, QPointF(150, 120));
        scene.selectItems({a, b});
        scene.copySelected();
        QSignalSpy selection(&scene, &QGraphicsScene::selectionChanged);
        QCOMPARE(scene.clipboard().size(), 2);
        QCOMPARE(paste.size(), 1);
        QCOMPARE(paste.at(0).at(0).toBool(), true);

        // Onto a label with items: the group's top-left corner on the paste point, then one
        // grid step further at each paste.
        const QSizeF g = Config::instance()->gridStep();
        scene.paste();
        QList<QGraphicsItem *> pasted = scene.selectedCanvasItems();
        QCOMPARE(pasted.size(), 2);
        // Followers of the selection hear of the paste once, not once per item.
        QCOMPARE(selection.size(), 1);
        QCOMPARE(context.size(), 0);
        QRectF r = scene.selectionRect();
        QCOMPARE(r.topLeft(), QPointF(0, 0));
        scene.paste();
        QCOMPARE(scene.selectionRect().topLeft(), QPointF(g.width(), g.height()));
        // Two items and two pastes of two make 6. The 3 steps are the copy and the two pastes: a
        // copy is a step too, as it changes the clipboard.
        QCOMPARE(scene.canvasItems().size(), 6);
        QCOMPARE(History::instance()->undoCount(), 3);

        // Onto an empty label: where they were copied from.
        Scene other;
        // The other scene gets a clone, while the item itself stays on the first label. One scene
        // must not be given an item that another one owns.
        other.setClipboard(scene.cloneItems({a}));
        other.paste();
        QCOMPARE(other.canvasItems().first()->pos(), QPointF(100, 200));
    }

    void pastePointWrapsPastHalfTheCanvas()
    {
        Scene scene;
        TestItem *a = addItem(scene, QPointF(10, 10));
        scene.selectItems({a});
        scene.copySelected();
        const QSize canvas = Config::instance()->canvasSize();
        const double step = Config::instance()->gridStep().width();
        // The number of steps that first takes the point past half of the shorter side. With a
        // half of 600 dots and a step of 35, 600 / 35 cuts to 17, and one more makes 18 pastes: 18
        // * 35 = 630 lies past 600, so the point returns to the corner.
        const int pastes = int(0.5 * qMin(canvas.width(), canvas.height()) / step) + 1;
        for (int i = 0; i < pastes; ++i)
            scene.paste();
        QCOMPARE(Scene::pastePoint(), QPointF(0, 0));
    }

    void cutOfLockedItemsDoesNothing()
    {
        Scene scene;
        TestItem *a = addItem(scene, QPointF(10, 10));
        a->setLocked(true);
        scene.selectItems({a});
        scene.cutSelected();
        QCOMPARE(scene.canvasItems().size(), 1);
        // With nothing left to cut, the clipboard stays as it was and no step is recorded. The
        // locked item loses its selection all the same.
        QVERIFY(scene.clipboard().isEmpty());
        QCOMPARE(History::instance()->undoCount(), 0);
        QVERIFY(!a->isSelected());
    }

    void copyOfNothingEmptiesTheClipboard()
    {
        Scene scene;
        TestItem *a = addItem(scene, QPointF(10, 10));
        scene.selectItems({a});
        scene.copySelected();
        // Made after the first copy, so that the one signal it sees is that of the empty copy,
        // which turns pasting off.
        QSignalSpy paste(&scene, &Scene::pasteEnableSignal);
        scene.clearSelection();
        scene.copySelected();
        QVERIFY(scene.clipboard().isEmpty());
        QCOMPARE(paste.size(), 1);
        QCOMPARE(paste.at(0).at(0).toBool(), false);
        // The copy of nothing is a step of its own beside the first copy, because it replaced a
        // clipboard that held something.
        QCOMPARE(History::instance()->undoCount(), 2);
        // Undo gives the earlier clipboard back.
        History::instance()->undo();
        QCOMPARE(scene.clipboard().size(), 1);
    }

    void deleteLeavesLockedItems()
    {
        Scene scene;
        TestItem *a = addItem(scene, QPointF(10, 10));
        TestItem *b = addItem(scene, QPointF(20, 20));
        b->setLocked(true);
        QSignalSpy selection(&scene, &QGraphicsScene::selectionChanged);
        scene.selectAll();
        // Drops the report of selectAll(), so that what is counted below comes from the delete.
        selection.clear();
        scene.deleteSelected();
        QCOMPARE(scene.canvasItems(), QList<QGraphicsItem *>{b});
        // The deleted item may still be read here: the history keeps it for an undo, off any
        // scene. dragLetsGoOfItemsTakenOff() shows the other case, where the record is dropped and
        // the item freed at once.
        QVERIFY(a->scene() == nullptr);
        QVERIFY(!selection.isEmpty());
        QCOMPARE(History::instance()->undoCount(), 1);
    }

    // Every change of the selection is reported once, however many items it touches.
    void selectionChangesAreReportedOnce()
    {
        Scene scene;
        TestItem *a = addItem(scene, QPointF(0, 0));
        TestItem *b = addItem(scene, QPointF(10, 10));
        // The third item makes "select all" differ from "select some". With two items, selecting
        // both after selecting all would change nothing and report nothing.
        addItem(scene, QPointF(20, 20));
        QSignalSpy selection(&scene, &QGraphicsScene::selectionChanged);
        // The entries run in this order, and each starts from the selection the one before left.
        // The undo of the delete must leave both items selected, for instance, or the copy and the
        // cut after it would have nothing to take. Where an entry first prepares a selection, it
        // clears the spy before the action that counts.
        const QList<std::pair<const char *, std::function<void()>>> changes{
            {"select one", [&] { a->setSelected(true); }},
            {"deselect one", [&] { a->setSelected(false); }},
            {"select all", [&] { scene.selectAll(); }},
            {"select some", [&] { scene.selectItems({a, b}); }},
            {"clear", [&] { scene.clearSelection(); }},
            {"tab", [&] { key(scene, Qt::Key_Tab); }},
            {"delete two", [&] { scene.selectItems({a, b}); selection.clear(); scene.deleteSelected(); }},
            {"undo the delete", [&] { History::instance()->undo(); }},
            {"redo the delete", [&] { History::instance()->redo(); }},
            {"undo it again", [&] { History::instance()->undo(); }},
            {"copy and paste two", [&] { scene.copySelected(); selection.clear(); scene.paste(); }},
            {"cut two", [&] { scene.cutSelected(); }},
            {"undo the cut", [&] { History::instance()->undo(); }},
        };
        for (const auto &change : changes) {
            selection.clear();
            change.second();
            QVERIFY2(selection.size() == 1,
                     qPrintable(QString("%1: %2").arg(change.first).arg(selection.size())));
        }
        selection.clear();
        scene.selectItems(scene.selectedItems()); // no change: no report
        QCOMPARE(selection.size(), 0);
    }

    void keysMoveAndSelect()
    {
        Scene scene;
        QSignalSpy dim(&scene, &Scene::dimChangedSignal);
        TestItem *a = addItem(scene, QPointF(0, 0));
        const QSizeF g = Config::instance()->gridStep();
        scene.selectItems({a});
        key(scene, Qt::Key_Right);
        key(scene, Qt::Key_PageDown);
        // An arrow key moves by one grid step and a page key by ten, and each press is a step of
        // its own: the undo below takes back the ten steps down and leaves the one to the right.
        QCOMPARE(a->pos(), QPointF(g.width(), 10 * g.height()));
        QCOMPARE(History::instance()->undoCount(), 2);
        QCOMPARE(dim.size(), 2);
        History::instance()->undo();
        QCOMPARE(a->pos(), QPointF(g.width(), 0));

        // A locked item does not move and nothing is recorded.
        a->setLocked(true);
        key(scene, Qt::Key_Left);
        QCOMPARE(a->pos(), QPointF(g.width(), 0));
        // Still the one step left after the undo: the refused move added none.
        QCOMPARE(History::instance()->undoCount(), 1);

        // Tab and Backtab walk the items and wrap.
        TestItem *b = addItem(scene, QPointF(50, 50));
        const QList<QGraphicsItem *> order = scene.canvasItems();
        scene.clearSelection();
        // With nothing selected, Tab starts at the first item. Backtab, tried the same way at the
        // end, starts at the last.
        key(scene, Qt::Key_Tab);
        QCOMPARE(scene.selectedCanvasItems(), QList<QGraphicsItem *>{order.first()});
        key(scene, Qt::Key_Tab);
        QCOMPARE(scene.selectedCanvasItems(), QList<QGraphicsItem *>{order.last()});
        key(scene, Qt::Key_Tab);
        QCOMPARE(scene.selectedCanvasItems(), QList<QGraphicsItem *>{order.first()});
        key(scene, Qt::Key_Backtab);
        QCOMPARE(scene.selectedCanvasItems(), QList<QGraphicsItem *>{order.last()});
        scene.clearSelection();
        key(scene, Qt::Key_Backtab);
        QCOMPARE(scene.selectedCanvasItems(), QList<QGraphicsItem *>{order.last()});
        Q_UNUSED(b);
    }

    void keysGoToTheEditorWhileEditing()
    {
        Scene scene;
        TestItem *a = addItem(scene, QPointF(0, 0));
        a->m_editing = true;
        scene.selectItems({a});
        QSignalSpy dim(&scene, &Scene::dimChangedSignal);
        key(scene, Qt::Key_Right);
        QCOMPARE(a->pos(), QPointF(0, 0));
        // The key is not taken as a move, yet the scene still reports once, so that followers can
        // read the sizes again after a key typed into an item.
        QCOMPARE(dim.size(), 1);
        QCOMPARE(History::instance()->undoCount(), 0);
    }

    void dragRecordsOneMove()
    {
        Scene scene;
        QSignalSpy dim(&scene, &Scene::dimChangedSignal);
        TestItem *a = addItem(scene, QPointF(0, 0));
        TestItem *b = addItem(scene, QPointF(300, 0));
        scene.selectItems({a, b});
        // The press falls on the first item, which covers 100 x 50 dots from the origin. As that
        // item is already selected, the press leaves the selection alone and the second item moves
        // along.
        mouse(scene, QEvent::GraphicsSceneMousePress, QPointF(50, 25), QPointF(50, 25));
        mouse(scene, QEvent::GraphicsSceneMouseMove, QPointF(70, 45), QPointF(50, 25));
        mouse(scene, QEvent::GraphicsSceneMouseRelease, QPointF(70, 45), QPointF(50, 25));
        // Both items move by (20, 20), the way from the press to the release. Snapping is off, or
        // the positions could be drawn to the grid. The two moves make one step, so that one undo
        // brings both back.
        QCOMPARE(a->pos(), QPointF(20, 20));
        QCOMPARE(b->pos(), QPointF(320, 20));
        QCOMPARE(History::instance()->undoCount(), 1);
        History::instance()->undo();
        QCOMPARE(a->pos(), QPointF(0, 0));
        QCOMPARE(b->pos(), QPointF(300, 0));

        // A drag that ends where it started records nothing but still reports.
        dim.clear();
        mouse(scene, QEvent::GraphicsSceneMousePress, QPointF(50, 25), QPointF(50, 25));
        mouse(scene, QEvent::GraphicsSceneMouseRelease, QPointF(50, 25), QPointF(50, 25));
        QCOMPARE(History::instance()->undoCount(), 0);
        QCOMPARE(dim.size(), 1);

        // A press beside every item clears the selection.
        mouse(scene, QEvent::GraphicsSceneMousePress, QPointF(900, 900), QPointF(900, 900));
        QVERIFY(scene.selectedCanvasItems().isEmpty());
    }

    // An item deleted in the middle of a drag may be freed before the button is released
    // (here at once, under a limit of 0): the drag lets go of it and records the others.
    void dragLetsGoOfItemsTakenOff()
    {
        Scene scene;
        TestItem *a = addItem(scene, QPointF(0, 0));
        TestItem *b = addItem(scene, QPointF(300, 0));
        scene.selectItems({a, b});
        mouse(scene, QEvent::GraphicsSceneMousePress, QPointF(50, 25), QPointF(50, 25));
        mouse(scene, QEvent::GraphicsSceneMouseMove, QPointF(70, 45), QPointF(50, 25));
        // With room for no steps, the record of the delete cannot be kept, and the deleted item
        // goes with it. The count of live items below confirms that it was freed, while the drag
        // was still under way.
        History::instance()->setStackSize(0);
        scene.selectItems({a});
        scene.deleteSelected();
        QCOMPARE(TestItem::live(), 1);
        // The limit must be back before the release, or the move of the other item could not be
        // recorded.
        History::instance()->setStackSize(History::DefaultStackSize);
        mouse(scene, QEvent::GraphicsSceneMouseRelease, QPointF(70, 45), QPointF(50, 25));
        // One step, for the item that is left. It is no longer selected, but it belongs to the
        // drag since the press.
        QCOMPARE(History::instance()->undoCount(), 1);
        History::instance()->undo();
        QCOMPARE(b->pos(), QPointF(300, 0));
    }

    void centreAndFitRecordTheirChanges()
    {
        Scene scene;
        QSignalSpy dim(&scene, &Scene::dimChangedSignal);
        TestItem *a = addItem(scene, QPointF(10, 20)); // 100 x 50 dots
        TestItem *locked = addItem(scene, QPointF(30, 40));
        locked->setLocked(true);
        scene.selectAll();
        // A height of 0 leaves y alone. Across, the item goes to (1000 - 100) / 2 = 450, while the
        // locked one stays although it is selected.
        scene.centerItems(1000, 0); // horizontally only
        QCOMPARE(a->pos(), QPointF(450, 20));
        QCOMPARE(locked->pos(), QPointF(30, 40));
        QCOMPARE(History::instance()->undoCount(), 1);
        QCOMPARE(dim.size(), 1);
        scene.centerItems(1000, 0); // already there: nothing to record
        QCOMPARE(History::instance()->undoCount(), 1);
        History::instance()->undo();
        QCOMPARE(a->pos(), QPointF(10, 20));

        // Fitting makes one dimension record per changed item.
        locked->setLocked(false);
        scene.fitWidth();
        // The canvas is measured in dots and an item in inches, hence the division. Sizes are
        // requested in thousandths, so the result may be a little off.
        const double inches = Config::instance()->canvasSize().width()
            / Config::instance()->printerDpi().width();
        QVERIFY(std::abs(a->size().width() - inches) < 0.001);
        QCOMPARE(History::instance()->undoCount(), 2);
    }

    void stackingOrder()
    {
        Scene scene;
        TestItem *a = addItem(scene, QPointF(0, 0));
        TestItem *b = addItem(scene, QPointF(10, 10));
        TestItem *lonely = addItem(scene, QPointF(1000, 1000));
        // This item touches no other, so there is nothing to pass in the stack, and no step is
        // recorded.
        scene.selectItems({lonely});
        scene.bringToFront();
        QCOMPARE(History::instance()->undoCount(), 0);

        scene.selectItems({a});
        scene.bringToFront();
        QVERIFY(a->zValue() > b->zValue());
        QCOMPARE(History::instance()->undoCount(), 1);
        // A second step, from the front to the back. The first undo brings the item to the front
        // again, and the second gives back the order of adding, in which the later item lies
        // above.
        scene.sendToBack();
        QVERIFY(a->zValue() < b->zValue());
        History::instance()->undo();
        QVERIFY(a->zValue() > b->zValue());
        History::instance()->undo();
        QVERIFY(a->zValue() < b->zValue());
    }

    void mergeAllReportsChanges()
    {
        kelvane::test::RegisteredMainWindow window;
        Scene scene;
        TestItem *a = addItem(scene, QPointF(0, 0));
        a->setMergeKey("Code");
        addPicture(scene, QPointF(10, 10));
        QSignalSpy dim(&scene, &Scene::dimChangedSignal);
        // The result does not tell whether a key matched: it is false for the unknown key and for
        // the known one. What tells a change is dimChangedSignal, sent once for the call that set
        // the text.
        QVERIFY(!scene.mergeAll("Other", "x"));
        QCOMPARE(dim.size(), 0);
        QVERIFY(!scene.mergeAll("Code", "42"));
        QCOMPARE(dim.size(), 1);
        QCOMPARE(a->text(), QString("42"));
    }

    void resolutionChangeKeepsThePlace()
    {
        Config *config = Config::instance();
        // Set before the items are added, so that their dots are placed for 203 dpi: (203, 406) is
        // 1 inch across and 2 down.
        config->setPrinterType(2); // 203 dpi
        Scene scene;
        PixmapItem *picture = addPicture(scene, QPointF(203, 406), 203, 203);
        TestItem *text = addItem(scene, QPointF(0, 0), ItemType::Text);
        TestItem *bar = addItem(scene, QPointF(203, 0));
        bar->setLocked(true);
        // The change reaches the items already on the label. The places in inches stay, so the
        // dots must change: 203 dots become 300, for the locked item as well.
        config->setPrinterType(8); // 300 dpi
        // 300/203 to thousandths, like every size request.
        QCOMPARE(text->width().toString(), QString("739/500"));
        QCOMPARE(bar->width(), Fraction(1, 1));
        QCOMPARE(picture->posInches(), QPointF(1.0, 2.0));
        QCOMPARE(bar->posInches(), QPointF(1.0, 0.0));
        QVERIFY(std::abs(picture->size().width() - 1.0) < 0.001);
    }

    void itemListRoundTrip()
    {
        Scene scene;
        TestItem *a = addItem(scene, QPointF(30, 60));
        a->setText("abc");
        a->scale(Fraction(3, 2), Fraction(1, 2));
        a->setLocked(true);
        addItem(scene, QPointF(90, 90), ItemType::Shape)->setRotation(45);
        addPicture(scene, QPointF(300, 150));
        const QByteArray bytes = kelvane::test::savedBytes(scene);

        Scene back;
        QVERIFY(loadScene(back, bytes));
        const QList<QGraphicsItem *> items = back.canvasItems();
        QCOMPARE(items.size(), 3);
        // Saving the loaded items must give the same bytes again. This covers the values not
        // compared one by one below, such as the scale and the rotation.
        QCOMPARE(kelvane::test::savedBytes(back), bytes);
        // The list keeps the order the items were put on the label.
        auto *first = dynamic_cast<TestItem *>(items.first());
        QVERIFY(first);
        QCOMPARE(first->text(), QString("abc"));
        QVERIFY(first->isLocked());
        QCOMPARE(first->pos(), QPointF(30, 60));
    }

    void damagedItemList_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("items");

        Scene scene;
        addItem(scene, QPointF(30, 60));
        addPicture(scene, QPointF(300, 150));
        // Two records, of a test item and a picture, while `single` below holds one. The damaged
        // rows are made by cutting these bytes or by putting others before or after them.
        const QByteArray good = kelvane::test::savedBytes(scene);
        Scene one;
        addItem(one, QPointF(30, 60));
        const QByteArray single = kelvane::test::savedBytes(one);

        QTest::newRow("whole") << good << true << 2;
        QTest::newRow("empty") << QByteArray() << true << 0;
        // A section reads whole or not at all: no item of a damaged one is kept.
        QTest::newRow("cut inside the second record") << good.left(good.size() - 10) << false << 0;
        QTest::newRow("cut inside the first record") << good.left(30) << false << 0;
        // Two bytes are too few for the four of a type word, so this is not taken for the end of
        // the list.
        QTest::newRow("half a type word") << single + QByteArray(2, '\0') << false << 0;
        QTest::newRow("text child word skipped") << word(ItemType::TextChild) + single << true << 1;
        QTest::newRow("unknown item type skipped") << word(ItemType::Text + 0x40) + single << true << 1;
        // A word passed over lands on a record, or the section is damaged.
        QTest::newRow("two words skipped") << word(ItemType::TextChild) + word(ItemType::TextChild) + single << false << 0;
        QTest::newRow("a word skipped at the end") << single + word(ItemType::TextChild) << false << 0;
        QTest::newRow("a type that is no item's") << word(0x7fff0000) + single << false << 0;
        // Four bytes make a whole type word, 0x01010101, but no record follows it.
        QTest::newRow("a record that ends early") << single + QByteArray(4, '\x01') << false << 0;
        // The length stays as it was and the last 40 bytes change, so the load has to notice the
        // values themselves and not a missing end.
        QTest::newRow("damaged values") << single.left(single.size() - 40) + QByteArray(40, '\xff') << false << 0;
    }
    void damagedItemList()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ok);
        QFETCH(int, items);
        Scene scene;
        QCOMPARE(loadScene(scene, bytes), ok);
        QCOMPARE(scene.canvasItems().size(), items);
    }

    void wrongVersionStopsTheList()
    {
        MessageRecorder messages;
        Scene scene;
        addItem(scene, QPointF(1, 1));
        const QByteArray bytes = kelvane::test::savedBytes(scene);
        Scene back;
        // The bytes are whole, so the version alone makes the load fail. It fails with one message
        // and before an item is put on the label.
        QVERIFY(!loadScene(back, bytes, 2000015));
        QCOMPARE(back.canvasItems().size(), 0);
        QCOMPARE(messages.count(), 1);
    }

    // A label holds at most Scene::MaxItems items: a paste past them is refused whole,
    // with one message, and the label and its history stay as they were.
    void pastePastTheBoundIsRefused()
    {
        kelvane::test::MessageRecorder messages;
        Scene scene;
        for (int i = 0; i < Scene::MaxItems - 1; ++i)
            addItem(scene, QPointF(i % 100, i / 100));
        // Two items where there is room for one: a paste that took what fits would leave a full
        // label, while a refused one leaves it one short.
        scene.selectItems(scene.canvasItems().mid(0, 2));
        scene.copySelected();
        const int steps = History::instance()->undoCount();

        scene.paste();
        QCOMPARE(scene.canvasItems().size(), Scene::MaxItems - 1);
        QCOMPARE(scene.selectedCanvasItems().size(), 2);
        QCOMPARE(History::instance()->undoCount(), steps);
        QCOMPARE(scene.refusals(), 1);
        QCOMPARE(messages.texts(), QStringList{QString("A label holds at most %1 items: it has %2, and 2 more do not fit.")
                                                   .arg(Scene::MaxItems)
                                                   .arg(Scene::MaxItems - 1)});

        // One item fills the label exactly, so the bound itself is allowed and the next item is
        // refused. An empty list still fits on a full label.
        scene.selectItems(scene.canvasItems().mid(0, 1));
        scene.copySelected();
        scene.paste();
        QCOMPARE(scene.canvasItems().size(), Scene::MaxItems);
        TestItem one(ItemType::Shape);
        QVERIFY(!scene.hasRoomFor({&one}));
        QVERIFY(scene.hasRoomFor({}));
        // Asking hasRoomFor() counts as a refusal when the answer is no, so callers should ask
        // once for an edit.
        QCOMPARE(scene.refusals(), 2);
    }

    // The pictures of a label take at most Scene::MaxPictureBytes. A barcode counts the
    // picture it holds, one bit a dot, also while a copy shares it (either may be drawn
    // anew); a picture item counts its source once, however many copies show it. An
    // edit that would pass the bound is refused whole, with one message.
    void picturesPastTheBoundAreRefused()
    {
        MessageRecorder messages;
        Scene scene;
        BarcodeItem *code = kelvane::test::largeBarcode();
        scene.addCanvasItem(code);
        QCOMPARE(code->picture().size(), QSize(4200, 2100));
        QCOMPARE(code->picture().depth(), 1);
        // A row of 4200 dots takes 525 bytes, padded to 528 as QImage keeps rows in whole 32-bit
        // words. 528 * 2100 = 1108800 bytes.
        const qint64 each = code->picture().sizeInBytes();
        QCOMPARE(Scene::pictureBytes({code}), each);

        // Doubled by copy and paste: 256 such barcodes fit in the bound, but not with
        // their copies in the clipboard beside them, so their copy is refused.
        QVERIFY(256 * each <= Scene::MaxPictureBytes && 512 * each > Scene::MaxPictureBytes);
        // Eight rounds double one barcode to 256, which take 270.7 MB. In the ninth the copies
        // would make it 541.4 MB, so the copy is refused and the paste after it is left out. The
        // count of refusals ends the loop.
        for (int i = 0; i < 9 && scene.refusals() == 0; ++i) {
            scene.selectAll();
            scene.copySelected();
            if (scene.refusals() == 0)
                scene.paste();
        }
        QCOMPARE(scene.canvasItems().size(), 256);
        QCOMPARE(Scene::pictureBytes(scene.canvasItems()), 256 * each);
        QCOMPARE(scene.refusals(), 1);
        const auto megabytes = [](qint64 bytes) { return QString::number(bytes / 1048576.0, 'f', 1); };
        const QString refusal =
            QStringLiteral("The pictures of a label take at most 512 MB: this edit would take them from %1 MB to %2 MB.");
        QCOMPARE(messages.texts(), QStringList{refusal.arg(megabytes(256 * each), megabytes(512 * each))});

        // A scale that does not grow them passes; one that would pass the bound is refused
        // whole.
        scene.selectAll();
        scene.scaleSelected(Fraction(1, 2), Fraction(1, 1));
        QCOMPARE(code->width(), Fraction(7, 1));
        // Half of 4200 dots is 2100, or 263 bytes a row padded to 264, exactly half of 528. So the
        // 512 barcodes pasted next take as much as the 256 did before.
        QCOMPARE(code->picture().sizeInBytes() * 2, each);
        scene.selectAll();
        scene.copySelected();
        scene.paste();
        QCOMPARE(scene.canvasItems().size(), 512);
        QCOMPARE(scene.refusals(), 1);
        scene.selectAll();
        const int steps = History::instance()->undoCount();
        scene.scaleSelected(Fraction(2, 1), Fraction(1, 1));
        QCOMPARE(scene.refusals(), 2);
        QCOMPARE(messages.count(), 2);
        // The same numbers as in the first message: 512 halves are 270.7 MB, and doubled they
        // would be 541.4 MB.
        QCOMPARE(messages.texts().last(), messages.texts().first());
        QCOMPARE(History::instance()->undoCount(), steps);
        for (QGraphicsItem *item : scene.canvasItems())
            QCOMPARE(toCanvasItem(item)->width(), Fraction(7, 1));

        PixmapItem picture;
        picture.setSourceImage(QPixmap::fromImage(QImage(100, 50, QImage::Format_RGB32)));
        std::unique_ptr<CanvasItem> copy(picture.clone());
        // Four bytes a pixel for 5000 pixels, 20000 bytes, counted once for the two items that
        // share the source.
        QCOMPARE(Scene::pictureBytes({&picture, copy->graphicsItem()}), 100 * 50 * 4);
    }

    // Texts' glyphs count with the pictures, one bit a dot: the largest text on the
    // largest label, doubled by copy and paste, fits four times in the bound; the paste to
    // eight is refused whole with one message, and the label and its history stay as they
    // were. A text record applied and a text typed that would pass the bound are refused
    // alike.
    void largestTextsPastTheBoundAreRefused()
    {
        MessageRecorder messages;
        Config::instance()->setPrinterType(1); // a Pelix: labels of 100 inches at 304.8 dpi
        Scene scene;
        TextItem *text = kelvane::test::largestText();
        scene.addCanvasItem(text);
        // 100 inches at 304.8 dpi. The glyphs are cut to the label, so this is the largest mask a
        // side can have.
        constexpr int Side = 30480;
        QCOMPARE(QSize(text->child()->layout().maskWidth(), text->child()->layout().maskHeight()), QSize(Side, Side));
        const qint64 each = Scene::pictureBytes({text});
        // A row is rounded up to whole 32-bit words: (30480 + 31) / 32 cuts to 953 words, or 3812
        // bytes. Times 30480 rows that is 116189760 bytes, some 110.8 MB, so four texts take 443.2
        // MB and eight would take 886.5 MB.
        QCOMPARE(each, qint64((Side + 31) / 32 * 4) * Side);
        QVERIFY(4 * each <= Scene::MaxPictureBytes && 8 * each > Scene::MaxPictureBytes);

        for (int i = 0; i < 2; ++i) {
            scene.selectAll();
            scene.copySelected();
            scene.paste();
        }
        scene.selectAll();
        scene.copySelected();
        const int steps = History::instance()->undoCount();
        scene.paste();
        QCOMPARE(scene.canvasItems().size(), 4);
        QCOMPARE(History::instance()->undoCount(), steps);
        QCOMPARE(scene.refusals(), 1);
        const auto megabytes = [](qint64 bytes) { return QString::number(bytes / 1048576.0, 'f', 1); };
        const QString refusal =
            QStringLiteral("The pictures of a label take at most 512 MB: this edit would take them from %1 MB to %2 MB.");
        QCOMPARE(messages.texts(), QStringList{refusal.arg(megabytes(4 * each), megabytes(8 * each))});

        // A text that would grow as large by typing, or by its record, is refused alike.
        const QString lines = text->text();
        auto *typed = new TextItem;
        typed->setText(QStringLiteral("W"));
        auto *applied = new TextItem;
        applied->setText(lines);
        scene.addCanvasItem(typed);
        scene.addCanvasItem(applied);
        TextState state;
        typed->textState(&state);
        state.fontSize = 1000;
        // The mask limits the change to the font size. The state was read from the text with one
        // W, and its other values must not reach the second text. `state` is held by reference, so
        // it has to outlive the lambda.
        const auto largest = [&state](TextItem &item) { item.applyState(&state, TextState::FontSizeBit); };
        QVERIFY(scene.hasRoomToChange({typed}, largest)); // one W at the largest size fits
        largest(*typed);
        // At the largest size the one W fits, but the full lines would not. The text is passed
        // beside its item, so the question is put before the item changes, and it still holds its
        // W afterwards.
        QVERIFY(!scene.hasRoomForTexts({{typed, lines}}));
        QVERIFY(!scene.hasRoomToChange({applied}, largest));
        QCOMPARE(scene.refusals(), 3);
        QCOMPARE(messages.count(), 3);
        QCOMPARE(typed->text(), QStringLiteral("W"));
        QVERIFY(Scene::pictureBytes(scene.canvasItems()) <= Scene::MaxPictureBytes);
        Config::instance()->setPrinterType(8);
    }

    void clearingTheSceneFreesEverything()
    {
        // On the heap, so that the test can delete the scene itself and count the live items
        // straight after.
        auto *scene = new Scene;
        TestItem *a = addItem(*scene, QPointF(0, 0));
        addItem(*scene, QPointF(10, 10));
        scene->setBackgroundPixmap(QPixmap(10, 10));
        scene->selectItems({a});
        scene->copySelected();
        // After the cut the item is off the label, and the clipboard and the history hold what was
        // taken. clearItems() has to let go of all of these, but it keeps the background picture.
        scene->cutSelected();
        QVERIFY(History::instance()->canUndo());
        scene->clearItems();
        QVERIFY(!History::instance()->canUndo());
        QVERIFY(scene->canvasItems().isEmpty());
        QVERIFY(scene->clipboard().isEmpty());
        QVERIFY(scene->backgroundPixmapItem());
        // A new item, so that the destructor has one to free as well, and not just what
        // clearItems() left.
        addItem(*scene, QPointF(0, 0));
        delete scene;
        QCOMPARE(TestItem::live(), 0);
    }

    void printModeAndColours()
    {
        Scene scene;
        scene.setBackgroundPixmap(QPixmap(10, 10));
        scene.setColors(QColor(128, 128, 128), Qt::red);
        // The brush paints the area around the label and is chosen to stand out from the label's
        // colour: light grey around a mid grey, dark grey around white.
        QCOMPARE(scene.backgroundBrush().color(), QColor(Qt::lightGray));
        QCOMPARE(CanvasItem::foregroundColor(), QColor(Qt::red));
        scene.setPrintMode(true);
        // Print mode overrides the chosen colours with black on white and hides the background
        // picture. The chosen red is kept aside, as it is back when the mode ends.
        QCOMPARE(CanvasItem::foregroundColor(), QColor(Qt::black));
        QCOMPARE(CanvasItem::backgroundColor(), QColor(Qt::white));
        QVERIFY(!scene.backgroundPixmapItem()->isVisible());
        scene.setPrintMode(false);
        QVERIFY(scene.backgroundPixmapItem()->isVisible());
        QCOMPARE(CanvasItem::foregroundColor(), QColor(Qt::red));
        scene.setColors(Qt::white, Qt::black);
        QCOMPARE(scene.backgroundBrush().color(), QColor(Qt::darkGray));
    }
};

// Creates the application object before the tests run, which pixmaps need. The include below
// brings in the meta-object code of the class, as it is declared in a source file and not in a
// header.
QTEST_MAIN(TestScene)
#include "tst_scene.moc"
