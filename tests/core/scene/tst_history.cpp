// The undo history and every kind of undo record, on a real scene.

#include "config.h"
#include "history.h"
#include "scene.h"
#include "sceneitems.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// A record that only counts its own life.
class CountingOp : public Op
{
public:
    CountingOp() { ++s_live; }
    ~CountingOp() override { --s_live; }
    int type() const override { return Op::Dim; }
    void undo() override { ++undone; }
    static inline int s_live = 0;
    int undone = 0;
};

TestItem *addItem(Scene &scene, const QPointF &pos, int type = ItemType::Linear)
{
    auto *item = new TestItem(type);
    item->setPos(pos);
    scene.addCanvasItem(item);
    return item;
}

History *history()
{
    return History::instance();
}

} // namespace

class TestHistory : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Config::instance()->setSnapToGrid(false);
        history()->setStackSize(History::DefaultStackSize);
        history()->clear();
    }
    void cleanup()
    {
        history()->clear();
        QCOMPARE(TestItem::live(), 0);
        QCOMPARE(CountingOp::s_live, 0);
    }

    void limitDropsTheOldest()
    {
        QSignalSpy enable(history(), &History::undoEnableSignal);
        for (int i = 0; i < 51; ++i)
            history()->add(new CountingOp);
        QCOMPARE(CountingOp::s_live, 50);
        QCOMPARE(history()->undoCount(), 50);
        QCOMPARE(enable.size(), 1);
        while (history()->undo()) {
        }
        QCOMPARE(enable.size(), 2);
        QCOMPARE(enable.last().at(0).toBool(), false);
        // Records were trimmed away: the label still counts as modified.
        QVERIFY(history()->isModified());
        history()->clear();
        QVERIFY(!history()->isModified());
        QCOMPARE(CountingOp::s_live, 0);
    }

    void stackSizeBounds_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("kept");
        QTest::newRow("negative keeps the limit") << -5 << 50 << 3;
        QTest::newRow("zero keeps nothing") << 0 << 0 << 0;
        QTest::newRow("two") << 2 << 2 << 2;
    }
    void stackSizeBounds()
    {
        QFETCH(int, size);
        QFETCH(int, limit);
        QFETCH(int, kept);
        history()->setStackSize(size);
        QCOMPARE(history()->stackSize(), limit);
        for (int i = 0; i < 3; ++i)
            history()->add(new CountingOp);
        QCOMPARE(history()->undoCount(), kept);
        QVERIFY(history()->isModified());
    }

    void undoRedoOnEmptyLists()
    {
        QVERIFY(!history()->undo());
        QVERIFY(!history()->redo());
    }

    // Every add clears the redo list, also while the undo list is empty, so that no two
    // records ever own the same item (delete, undo, delete again, redo the first).
    void addAlwaysDropsTheRedoList()
    {
        Scene scene;
        TestItem *c = addItem(scene, QPointF(0, 0));
        scene.selectItems({c});
        scene.deleteSelected();
        history()->undo();
        scene.selectItems({c});
        scene.deleteSelected();
        QVERIFY(!history()->canRedo());
        QVERIFY(!history()->redo());
        history()->clear(); // deletes c exactly once
        QCOMPARE(TestItem::live(), 0);
    }

    void undoneInsertIsFreedByTheNextEdit()
    {
        Scene scene;
        addItem(scene, QPointF(0, 0));
        history()->add(new CountingOp);
        TestItem *inserted = addItem(scene, QPointF(10, 10));
        history()->add(new OpInsert(inserted));
        history()->undo();
        QVERIFY(!inserted->scene());
        history()->redo();
        QCOMPARE(inserted->scene(), &scene);
        history()->undo();
        QCOMPARE(TestItem::live(), 2);
        history()->add(new CountingOp);
        QCOMPARE(TestItem::live(), 1);
    }

    void deleteCutPasteUndoRedo()
    {
        Scene scene;
        TestItem *a = addItem(scene, QPointF(0, 0));
        TestItem *b = addItem(scene, QPointF(10, 10));

        scene.selectItems({a});
        scene.deleteSelected();
        QCOMPARE(history()->undoCount(), 1);
        history()->undo();
        QCOMPARE(a->scene(), &scene);
        history()->redo();
        QVERIFY(!a->scene());
        history()->undo();

        scene.selectItems({b});
        scene.cutSelected();
        QVERIFY(!b->scene());
        QCOMPARE(scene.clipboard().size(), 1);
        history()->undo();
        QCOMPARE(b->scene(), &scene);
        QVERIFY(scene.clipboard().isEmpty());
        history()->redo();
        QVERIFY(!b->scene());
        QCOMPARE(scene.clipboard().size(), 1);

        scene.paste();
        const QList<QGraphicsItem *> pasted = scene.selectedCanvasItems();
        QCOMPARE(pasted.size(), 1);
        history()->undo();
        QVERIFY(!pasted.first()->scene());
        history()->redo();
        QCOMPARE(pasted.first()->scene(), &scene);
        // Undo everything, then trim by a new edit: each removed item is freed once.
        while (history()->undo()) {
        }
        history()->add(new CountingOp);
        QCOMPARE(TestItem::live(), 2); // a and b; the pasted clone went with its record
    }

    // Items taken off by a delete, cut or undone paste come back as the selection, and only
    // they: the selection before the undo or redo is cleared.
    void restoredItemsComeBackSelected()
    {
        Scene scene;
        TestItem *a = addItem(scene, QPointF(0, 0));
        TestItem *b = addItem(scene, QPointF(10, 10));
        TestItem *other = addItem(scene, QPointF(20, 20));
        QSignalSpy selection(&scene, &QGraphicsScene::selectionChanged);

        scene.selectItems({a, b});
        scene.deleteSelected();
        other->setSelected(true);
        selection.clear();
        history()->undo();
        QCOMPARE(scene.selectedCanvasItems().size(), 2);
        QVERIFY(a->isSelected() && b->isSelected() && !other->isSelected());
        QVERIFY(!selection.isEmpty());

        scene.selectItems({a});
        scene.cutSelected();
        history()->undo();
        QCOMPARE(scene.selectedCanvasItems(), QList<QGraphicsItem *>{a});

        history()->redo();
        scene.paste();
        const QList<QGraphicsItem *> pasted = scene.selectedCanvasItems();
        QCOMPARE(pasted.size(), 1);
        history()->undo();
        other->setSelected(true);
        history()->redo();
        QCOMPARE(scene.selectedCanvasItems(), pasted);
    }

    void copyUndoRedo()
    {
        Scene scene;
        TestItem *a = addItem(scene, QPointF(0, 0));
        TestItem *b = addItem(scene, QPointF(10, 10));
        scene.selectItems({a});
        scene.copySelected();
        scene.selectItems({a, b});
        scene.copySelected();
        QCOMPARE(scene.clipboard().size(), 2);
        history()->undo();
        QCOMPARE(scene.clipboard().size(), 1);
        history()->redo();
        QCOMPARE(scene.clipboard().size(), 2);
    }

    void moveRotateScaleRecords()
    {
        Scene scene;
        TestItem *a = addItem(scene, QPointF(0, 0));
        scene.selectItems({a});

        scene.moveSelected(QPointF(5, 7));
        history()->undo();
        QCOMPARE(a->pos(), QPointF(0, 0));
        history()->redo();
        QCOMPARE(a->pos(), QPointF(5, 7));

        // Undo and redo of a rotation go through the scene's own rotate, which must not
        // record again.
        scene.rotateSelected(90);
        QCOMPARE(history()->undoCount(), 2);
        history()->undo();
        QCOMPARE(a->rotationAngle(), 0.0);
        history()->redo();
        QCOMPARE(a->rotationAngle(), 90.0);
        QCOMPARE(history()->undoCount(), 2);
        QCOMPARE(history()->redoCount(), 0);

        scene.scaleSelected(Fraction(9, 10), Fraction(9, 10));
        QCOMPARE(a->width().toString(), QString("9/10"));
        history()->undo();
        QCOMPARE(a->width().toString(), QString("1/1"));
        QCOMPARE(a->height().toString(), QString("1/1"));
        history()->redo();
        QCOMPARE(a->height().toString(), QString("9/10"));
    }

    // A scale an item refuses is no edit: undoing it must not change the item. A factor
    // of 0 leaves its axis alone, and the undo still takes the other axis back.
    void scaleRecordsWhatWasApplied()
    {
        Scene scene;
        TestItem *a = addItem(scene, QPointF(0, 0));
        TestItem *b = addItem(scene, QPointF(0, 0));
        a->scale(Fraction(1, 1000), Fraction(1, 1));
        scene.selectItems({a, b});
        scene.scaleSelected(Fraction(1, 2), Fraction(1, 1)); // a would go below 0.001
        QCOMPARE(a->width().toString(), QString("1/1000"));
        QCOMPARE(b->width().toString(), QString("1/2"));
        QCOMPARE(history()->undoCount(), 1);
        history()->undo();
        QCOMPARE(a->width().toString(), QString("1/1000"));
        QCOMPARE(b->width().toString(), QString("1/1"));

        scene.selectItems({a});
        scene.scaleSelected(Fraction(1, 2), Fraction(1, 2));
        QCOMPARE(history()->undoCount(), 0);

        scene.selectItems({b});
        scene.scaleSelected(Fraction(0, 1), Fraction(2, 1));
        QCOMPARE(b->width().toString(), QString("1/1"));
        QCOMPARE(b->height().toString(), QString("2/1"));
        history()->undo();
        QCOMPARE(b->height().toString(), QString("1/1"));
        history()->redo();
        QCOMPARE(b->height().toString(), QString("2/1"));
        QCOMPARE(b->width().toString(), QString("1/1"));
    }

    // Records that own removed items free them when they are trimmed, also under a limit
    // of 0, which trims each record as it comes.
    void trimmingFreesRemovedItems()
    {
        Scene scene;
        TestItem *a = addItem(scene, QPointF(0, 0));
        TestItem *b = addItem(scene, QPointF(10, 10));
        TestItem *c = addItem(scene, QPointF(20, 20));
        history()->setStackSize(1);
        scene.selectItems({a});
        scene.deleteSelected();
        scene.selectItems({b});
        scene.cutSelected(); // trims the delete, which frees a; the clipboard holds a clone
        QCOMPARE(TestItem::live(), 3);
        history()->setStackSize(0); // trims the cut, which frees b
        QCOMPARE(TestItem::live(), 2);
        scene.selectItems({c});
        scene.deleteSelected(); // recorded and trimmed at once: c is freed
        QCOMPARE(TestItem::live(), 1);
        QVERIFY(!history()->canUndo());
        QVERIFY(history()->isModified());
        scene.clearItems();
        QCOMPARE(TestItem::live(), 0);
    }

    // The records own copies and removed items; past MaxOwnedItems between them the
    // oldest go, so that copies of a large selection cannot pile up. The step just made
    // stays, whatever it owns.
    void ownedItemsBoundTheHistory()
    {
        Scene scene;
        constexpr int Items = 100;
        for (int i = 0; i < Items; ++i)
            addItem(scene, QPointF(i, 0));
        scene.selectAll();
        for (int i = 0; i < 20; ++i)
            scene.copySelected(); // owns the copies and the clipboard before: 200 items
        QCOMPARE(history()->undoCount(), int(History::MaxOwnedItems / (2 * Items)));
        QVERIFY(history()->isModified());
        // The label, the clipboard and the records' own.
        QCOMPARE(TestItem::live(), 2 * Items + History::MaxOwnedItems);

        while (scene.canvasItems().size() <= History::MaxOwnedItems)
            addItem(scene, QPointF(0, 0));
        scene.selectAll();
        scene.deleteSelected();
        QCOMPARE(history()->undoCount(), 1);
        // Putting them back would pass a label's own bound (they came on past it).
        kelvane::test::MessageRecorder messages;
        QVERIFY(!history()->undo());
        QCOMPARE(messages.count(), 1);
        QCOMPARE(history()->undoCount(), 1);
        QVERIFY(scene.canvasItems().isEmpty());
    }

    // Their pictures bound it as well: past Scene::MaxPictureBytes between them the
    // oldest steps go.
    void ownedPicturesBoundTheHistory()
    {
        Scene scene;
        const auto deleteItems = [&](int count) {
            for (int i = 0; i < count; ++i)
                addItem(scene, QPointF(i, 0))->m_pictureBytes = Scene::MaxPictureBytes / 4;
            scene.selectAll();
            scene.deleteSelected();
        };
        deleteItems(3);
        deleteItems(1);
        QCOMPARE(history()->undoCount(), 2);
        deleteItems(1);
        QCOMPARE(history()->undoCount(), 2);
        QVERIFY(history()->undo());
        QVERIFY(history()->undo());
        QCOMPARE(scene.canvasItems().size(), 2);

        // The label's own pictures count with them: with half the bound on the label, two
        // records of three eighths each are one too many.
        history()->clear();
        scene.clearItems();
        addItem(scene, QPointF(0, 0))->m_pictureBytes = Scene::MaxPictureBytes / 2;
        for (int i = 0; i < 2; ++i) {
            TestItem *removed = addItem(scene, QPointF(i, 1));
            removed->m_pictureBytes = Scene::MaxPictureBytes / 8 * 3;
            scene.selectItems({removed});
            scene.deleteSelected();
        }
        QCOMPARE(history()->undoCount(), 1);
    }

    void moveZUndoRedo()
    {
        Scene scene;
        TestItem *a = addItem(scene, QPointF(0, 0));
        const double z = a->zValue();
        history()->add(new OpMoveZ(a));
        a->setZValue(9);
        history()->undo();
        QCOMPARE(a->zValue(), z);
        history()->redo();
        QCOMPARE(a->zValue(), 9.0);
    }

    void stateRecords_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("kind");
        QTest::newRow("text") << int(ItemType::Text) << int(Op::Text);
        QTest::newRow("symbol") << int(ItemType::Symbol) << int(Op::Symbol);
        QTest::newRow("shape") << int(ItemType::Shape) << int(Op::Shape);
        QTest::newRow("linear") << int(ItemType::Linear) << int(Op::Linear);
        QTest::newRow("2D") << int(ItemType::TwoD) << int(Op::TwoD);
    }
    void stateRecords()
    {
        QFETCH(int, type);
        QFETCH(int, kind);
        Scene scene;
        QSignalSpy context(&scene, &Scene::contextMenuSignal);
        TestItem *item = addItem(scene, QPointF(0, 0), type);
        const ItemState before = item->itemState();
        QList<TestItem *> items{item};
        Op *op = nullptr;
        switch (type) {
        case ItemType::Text: {
            op = new OpText(items, QList<TextState>{std::get<TextState>(before)});
            TextState s;
            s.fontSize = 20;
            item->m_state = s;
            break;
        }
        case ItemType::Symbol: {
            op = new OpSymbol(items, QList<SymbolState>{std::get<SymbolState>(before)});
            SymbolState s;
            s.lock = true;
            item->m_state = s;
            break;
        }
        case ItemType::Shape: {
            op = new OpShape(items, QList<ShapeState>{std::get<ShapeState>(before)});
            ShapeState s;
            s.shape = "Oval";
            item->m_state = s;
            break;
        }
        case ItemType::Linear: {
            op = new OpLinear(items, QList<LinearState>{std::get<LinearState>(before)});
            LinearState s;
            s.data = "456";
            item->m_state = s;
            break;
        }
        default: {
            op = new OpTwoD(items, QList<TwoDState>{std::get<TwoDState>(before)});
            TwoDState s;
            s.rows = 9;
            item->m_state = s;
            break;
        }
        }
        QCOMPARE(op->type(), kind);
        const ItemState after = item->itemState();
        history()->add(op);
        history()->undo();
        QVERIFY(item->itemState() == before);
        QCOMPARE(context.size(), 1);
        QCOMPARE(context.at(0).at(0).value<QGraphicsItem *>(), static_cast<QGraphicsItem *>(item));
        QCOMPARE(context.at(0).at(1).toBool(), false);
        history()->redo();
        QVERIFY(item->itemState() == after);
        history()->undo();
        QVERIFY(item->itemState() == before);
    }

    void mergeKeyAndStringExchange()
    {
        kelvane::test::RegisteredMainWindow window;
        window.values = {{"Name", "Anna"}};
        Scene scene;
        TestItem *item = addItem(scene, QPointF(0, 0), ItemType::Text);
        item->setText("typed");
        QSignalSpy context(&scene, &Scene::contextMenuSignal);

        history()->add(new OpMergeKey({item}, {item->mergeKey()}, {item->text()}));
        item->setMergeKey("Name");
        QCOMPARE(item->text(), QString("Anna"));
        history()->undo();
        QCOMPARE(item->mergeKey(), QString());
        QCOMPARE(item->text(), QString("typed"));
        QCOMPARE(context.size(), 1); // the side menu shows the item's key again
        QCOMPARE(context.at(0).at(1).toBool(), false);
        history()->redo();
        QCOMPARE(item->mergeKey(), QString("Name"));
        QCOMPARE(item->text(), QString("Anna"));

        history()->add(new OpString(item, item->text()));
        item->setText("second");
        history()->undo();
        QCOMPARE(item->text(), QString("Anna"));
        history()->redo();
        QCOMPARE(item->text(), QString("second"));
        history()->undo();
        QCOMPARE(item->text(), QString("Anna"));
    }

    void dimRecordEmitsDimChanged()
    {
        Scene scene;
        QSignalSpy dim(&scene, &Scene::dimChangedSignal);
        TestItem *item = addItem(scene, QPointF(0, 0));
        DimState s;
        item->getDimState(&s);
        s.locked = true;
        QVERIFY(item->applyDimState(&s, DimState::LockedBit));
        QCOMPARE(history()->undoCount(), 1);
        history()->undo();
        QVERIFY(!item->isLocked());
        QCOMPARE(dim.size(), 1);
        history()->redo();
        QVERIFY(item->isLocked());
        QCOMPARE(history()->undoCount(), 1);
    }

    void clearDisablesUndo()
    {
        history()->add(new CountingOp);
        QSignalSpy enable(history(), &History::undoEnableSignal);
        history()->clear();
        QCOMPARE(enable.size(), 1);
        QCOMPARE(enable.at(0).at(0).toBool(), false);
        QVERIFY(!history()->isModified());
    }
};

QTEST_MAIN(TestHistory)
#include "tst_history.moc"
