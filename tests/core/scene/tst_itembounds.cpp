// What a label's items keep in memory, whatever their kind, counted against the label's
// one bound through its doors: copy and paste, undo and redo, the label file.

#include "allfields.h"
#include "config.h"
#include "history.h"
#include "largeitems.h"
#include "pixmapitem.h"
#include "scene.h"
#include "shapeitem.h"
#include "shapelibrary.h"
#include "streamversion.h"
#include "symboldocument.h"
#include "symbolitem.h"
#include "testsupport.h"
#include "textitem.h"
#include "textstate.h"

#include <QDataStream>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using kelvane::test::MessageRecorder;

namespace {

// The largest item of each kind (or near it), on no scene: what each keeps, and whether
// its copies share it.
struct LargeItem
{
    std::function<QGraphicsItem *()> make;
    bool shared;
};

} // namespace

Q_DECLARE_METATYPE(LargeItem)

class TestItemBounds : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Config::instance()->setPrinterType(1); // a Pelix: the longest labels
        Scene::setPastePoint(QPointF(0, 0));
        QVERIFY(m_folder.isValid());
        QVERIFY(QDir::setCurrent(m_folder.path()));
    }
    void cleanup()
    {
        History::instance()->clear();
    }

    // Every kind, as large as it may be, doubled by copy and paste: what its copies keep
    // grows with them unless they share it (pictures, symbols). The copy whose clipboard
    // would take the pictures past their bound beside the label's, or the paste that
    // would take the label past its number of items, is refused whole, with one message,
    // and the label and its history stay as they were.
    void everyKindDoubledUntilABoundRefuses_data()
    {
        QTest::addColumn<LargeItem>("large");
        QTest::newRow("text") << LargeItem{[] { return kelvane::test::largestText(); }, false};
        QTest::newRow("smart text") << LargeItem{[] {
            TextItem *text = kelvane::test::largestText();
            TextState state;
            text->textState(&state);
            state.width = 99; // a fixed box: the text fits its font to it
            state.height = 99;
            text->applyState(&state, TextState::WidthBit | TextState::HeightBit);
            return text;
        }, false};
        QTest::newRow("linear barcode") << LargeItem{[] { return kelvane::test::largeBarcode(); }, false};
        QTest::newRow("2D barcode") << LargeItem{[] {
            auto *code = new BarcodeItem;
            TwoDState state;
            state.type = 58; // QR
            state.data = QStringLiteral("KV-54");
            code->setTwoDState(&state, AllFields);
            code->scale(Fraction(10, 1) / code->width(), Fraction(10, 1) / code->height());
            return code;
        }, false};
        QTest::newRow("shape") << LargeItem{[] {
            QPolygonF outline;
            for (quint32 i = 0; i < ShapeLibrary::MaxPoints; ++i)
                outline.append(QPointF(i % 1000, (i / 1000) % 1000));
            ShapeLibrary::instance().addShape(QStringLiteral("Most points"), outline);
            auto *shape = new ShapeItem;
            shape->setShape(QStringLiteral("Most points"));
            return shape;
        }, false};
        QTest::newRow("symbol") << LargeItem{[] {
            auto *symbol = new SymbolItem;
            symbol->setSymbolFile(QDir::currentPath() + QStringLiteral("/detailed.svg"));
            return symbol;
        }, true};
        QTest::newRow("picture") << LargeItem{[] {
            auto *picture = new PixmapItem;
            picture->setSourceImage(QPixmap(8192, 8192)); // 256 MB, never filled
            return picture;
        }, true};
    }
    void everyKindDoubledUntilABoundRefuses()
    {
        QFETCH(LargeItem, large);
        QFile file(QStringLiteral("detailed.svg"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kelvane::test::detailedSvg(SymbolItem::MaxSvgBytes - 100 * 1024, 0));
        file.close();
        MessageRecorder messages;
        Scene scene;
        QGraphicsItem *first = large.make();
        scene.addCanvasItem(first);
        const qint64 each = Scene::pictureBytes({first});
        QVERIFY(each > 0);
        // What copies share counts once, what each keeps of its own once for each.
        const CanvasItem::PictureMemory memory = toCanvasItem(first)->pictureMemory();
        const auto held = [&](int copies) {
            return (memory.sharedKey != 0 ? memory.bytes : copies * memory.bytes) + copies * memory.ownBytes;
        };
        QCOMPARE(large.shared, memory.sharedKey != 0 && memory.ownBytes == 0);

        int count = 1;
        int steps = 0;
        for (;;) {
            scene.selectAll();
            scene.copySelected();
            steps = History::instance()->undoCount();
            if (scene.refusals() > 0)
                break;
            scene.paste();
            if (scene.canvasItems().size() == count)
                break;
            count *= 2;
            QCOMPARE(scene.canvasItems().size(), count);
            QCOMPARE(Scene::pictureBytes(scene.canvasItems()), held(count));
        }
        QCOMPARE(messages.count(), 1);
        QCOMPARE(scene.refusals(), 1);
        QCOMPARE(History::instance()->undoCount(), steps);
        if (large.shared) {
            QCOMPARE(count, 512);
            QVERIFY(messages.texts().first().startsWith(QStringLiteral("A label holds at most 1000 items")));
        } else {
            QVERIFY(held(count) <= Scene::MaxPictureBytes && held(2 * count) > Scene::MaxPictureBytes);
            QVERIFY(messages.texts().first().startsWith(QStringLiteral("The pictures of a label take at most 512 MB")));
        }
        for (QGraphicsItem *item : scene.canvasItems()) // whole: each as the first
            QCOMPARE(Scene::pictureBytes({item}), each);
        if (first->type() == ItemType::Symbol) {
            // One document for all of them; another drawing is one more.
            QCOMPARE(SymbolDocument::count(), 1);
            QFile other(QStringLiteral("other.svg"));
            QVERIFY(other.open(QIODevice::WriteOnly));
            other.write(kelvane::test::detailedSvg(64 * 1024, 1));
            other.close();
            auto *symbol = new SymbolItem;
            symbol->setSymbolFile(QDir::currentPath() + QStringLiteral("/other.svg"));
            QCOMPARE(SymbolDocument::count(), 2);
            scene.clearItems();
            scene.addCanvasItem(symbol);
            QVERIFY(scene.hasRoomFor({}));
            QCOMPARE(SymbolDocument::count(), 1);
            QVERIFY(Scene::pictureBytes({symbol}) < each);
        }
        scene.clearItems();
    }

    // An undo that would grow the label past the bound (a size, a text or a font taken
    // back) is refused with the bound's message, and the label and both lists stay as
    // they were; with room made, it runs, and so does its redo.
    void undoingAChangeAsksTheBound_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("size") << int(Op::Dim);
        QTest::newRow("text") << int(Op::String);
        QTest::newRow("font") << int(Op::Text);
    }
    void undoingAChangeAsksTheBound()
    {
        QFETCH(int, kind);
        MessageRecorder messages;
        Scene scene;
        QList<TextItem *> large;
        for (int i = 0; i < 4; ++i) {
            large.append(kelvane::test::largestText());
            scene.addCanvasItem(large.last());
        }
        // A fifth, of some 80 x 95 inches (the dimension page takes sizes up to 120
        // inches), made small: its record takes it back.
        TextItem *changed = kelvane::test::largestText();
        changed->setText(QStringList(8, QString(8, QLatin1Char('W'))).join(QLatin1Char('\n')));
        Op *record = nullptr;
        if (kind == Op::Dim) {
            DimState before;
            changed->getDimState(&before);
            changed->scale(Fraction(1, 8), Fraction(1, 8));
            record = new OpDim(changed, before);
        } else if (kind == Op::String) {
            const QString before = changed->text();
            changed->setText(QStringLiteral("W"));
            record = new OpString(changed, before);
        } else {
            TextState before;
            changed->textState(&before);
            TextState small = before;
            small.fontSize = 10;
            changed->applyState(&small, TextState::FontSizeBit);
            record = new OpText(QList<TextItem *>{changed}, QList<TextState>{before});
        }
        scene.addCanvasItem(changed);
        History *history = History::instance();
        history->add(record);
        const qint64 label = Scene::pictureBytes(scene.canvasItems());
        const qint64 small = Scene::pictureBytes({changed});
        QVERIFY(label <= Scene::MaxPictureBytes);

        QVERIFY(!history->undo());
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.texts().first().startsWith(QStringLiteral("The pictures of a label take at most 512 MB")));
        QCOMPARE(Scene::pictureBytes(scene.canvasItems()), label);
        QCOMPARE(history->undoCount(), 1);
        QCOMPARE(history->redoCount(), 0);

        scene.removeItem(large.first());
        delete large.takeFirst();
        QVERIFY(history->undo());
        QVERIFY(Scene::pictureBytes({changed}) > 8 * small);
        QVERIFY(history->pictureBytes() <= Scene::MaxPictureBytes);
        QVERIFY(history->redo());
        QVERIFY(Scene::pictureBytes({changed}) < 2 * small); // sizes go by thousandths
        QCOMPARE(messages.count(), 1);
        scene.clearItems();
    }

    // Cycles of "paste the largest text, scale it to an eighth", undone and redone: the
    // items the records keep (a pasted text taken back) count with the label's. The
    // older steps and the clipboard give way for an undo, and the undo that would still
    // take them past the bound with the steps it keeps for redo is refused, every time
    // it is asked, with the bound's message; redo gives every step back.
    void pasteAndScaleCyclesUndoneAndRedoneStayWithinTheBound()
    {
        MessageRecorder messages;
        Scene scene;
        History *history = History::instance();
        scene.addCanvasItem(kelvane::test::largestText());
        scene.selectAll();
        scene.copySelected();
        for (int i = 0; i < 8; ++i) {
            scene.paste();
            scene.scaleSelected(Fraction(1, 8), Fraction(1, 8));
        }
        QCOMPARE(scene.canvasItems().size(), 9);
        QCOMPARE(messages.count(), 0);
        const int steps = history->undoCount();

        int undone = 0;
        while (history->undo()) {
            ++undone;
            QVERIFY(history->pictureBytes() <= Scene::MaxPictureBytes);
        }
        QVERIFY(undone > 0 && undone < steps); // refused, not run out
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.texts().first().startsWith(QStringLiteral("The pictures of a label take at most 512 MB")));
        const int items = scene.canvasItems().size();
        const qint64 held = history->pictureBytes();
        const int left = history->undoCount();
        QVERIFY(left > 0);
        QVERIFY(!history->undo());
        QCOMPARE(messages.count(), 2);
        QCOMPARE(scene.canvasItems().size(), items);
        QCOMPARE(history->pictureBytes(), held);
        QCOMPARE(history->undoCount(), left);

        int redone = 0;
        while (history->redo()) {
            ++redone;
            QVERIFY(history->pictureBytes() <= Scene::MaxPictureBytes);
        }
        QCOMPARE(redone, undone);
        QCOMPARE(scene.canvasItems().size(), 9);
        QCOMPARE(messages.count(), 2);
        scene.clearItems();
    }

    // A label file of many copies of one large symbol reads into one document, taken
    // from the read's budget once: counted a copy each, they would pass it many times.
    void aLabelFileOfSymbolCopiesReadsOneDocument()
    {
        const QString path = QDir::currentPath() + QStringLiteral("/detailed.svg");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kelvane::test::detailedSvg(SymbolItem::MaxSvgBytes - 100 * 1024, 2));
        file.close();
        QByteArray bytes;
        {
            Scene scene;
            auto *symbol = new SymbolItem;
            symbol->setSymbolFile(path);
            scene.addCanvasItem(symbol);
            for (int i = 1; i < 40; ++i)
                scene.addCanvasItem(symbol->clone()->graphicsItem());
            QVERIFY(40 * Scene::pictureBytes({symbol}) > Scene::MaxPictureBytes);
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setVersion(kelvane::StreamVersion);
            scene.save(out);
        }
        QCOMPARE(SymbolDocument::count(), 0);
        QDataStream in(bytes);
        in.setVersion(kelvane::StreamVersion);
        QList<QGraphicsItem *> items;
        QVERIFY(Scene::readItems(in, kelvane::LabelFileVersion, Config::instance()->labelTerms(), &items));
        QCOMPARE(items.size(), 40);
        QCOMPARE(SymbolDocument::count(), 1);
        QCOMPARE(Scene::pictureBytes(items), Scene::pictureBytes({items.first()}));
        Scene::deleteItems(items);
        QCOMPARE(SymbolDocument::count(), 0);
    }

private:
    QTemporaryDir m_folder;
};

QTEST_MAIN(TestItemBounds)
#include "tst_itembounds.moc"
