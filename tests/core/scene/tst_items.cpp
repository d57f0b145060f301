// The common item behaviour, the merge item and the picture item.

#include "config.h"
#include "history.h"
#include "itemkinds.h"
#include "pixmapitem.h"
#include "scene.h"
#include "sceneitems.h"
#include "streamversion.h"
#include "testsupport.h"

#include <QBuffer>
#include <QDataStream>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

using kelvane::test::MessageRecorder;

namespace {

// The black quarter gives the picture a top left that can be told apart, so a test can sample
// either side of its corner. ARGB32 is also the format the file and record round trip converts
// back to before it compares.
QImage testImage(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(0, 0, w / 2, h / 2, Qt::black);
    return image;
}

// Computes the checksum that PNG stores after each chunk, bit by bit with the reflected
// polynomial. pictureHeaderDecides() needs it to make a header valid again after changing the size
// in it.
quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char c : data) {
        // The cast keeps a byte of 0x80 or more from being sign-extended, which would flip the
        // upper 24 bits as well.
        crc ^= quint8(c);
        // The mask is all ones when the lowest bit is set and zero otherwise, so the polynomial
        // goes in only when a 1 is shifted out.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

} // namespace

// Checks items directly, mostly on no scene, against exact fractions, positions and bytes. The
// tests share two singletons: Config, whose printer and orientation fix the dots per inch behind
// the expected numbers, and History, whose count shows whether a change made a record. QtTest runs
// init() and cleanup() around every data row, so a test may change printer, orientation, units or
// snapping without affecting the next one. The resolution taken from a loaded file is not reset
// there.
class TestItems : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Config *config = Config::instance();
        config->setPrinterType(1);
        config->setOrientation(0); // width along x: 300 x 304.8 dpi
        config->setUnits(0);
        config->setSnapToGrid(false);
    }
    // Records left by one test would change the undo counts that the next one expects to start
    // from 0.
    void cleanup() { History::instance()->clear(); }

    // Angles are stored in 0 up to, but not including, 360: -405 + 2 * 360 = 315. The tiny
    // negative is the rounding case: -1e-20 + 360 is exactly 360.0 in a double, so adding a turn
    // is not enough and the result must still become 0.
    void rotationIsNormalised_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<double>("stored");
        QTest::newRow("-90") << -90.0 << 270.0;
        QTest::newRow("720") << 720.0 << 0.0;
        QTest::newRow("-360") << -360.0 << 0.0;
        QTest::newRow("359.5") << 359.5 << 359.5;
        QTest::newRow("-405") << -405.0 << 315.0;
        QTest::newRow("tiny negative") << -1e-20 << 0.0;
        QTest::newRow("nan keeps") << std::nan("") << 45.0;
        QTest::newRow("inf keeps") << std::numeric_limits<double>::infinity() << 45.0;
    }
    void rotationIsNormalised()
    {
        QFETCH(double, degrees);
        QFETCH(double, stored);
        TestItem item;
        // Starting from 45 rather than 0 tells a refused angle, which keeps 45, from one that was
        // reset.
        item.setRotation(45.0);
        item.setRotation(degrees);
        QCOMPARE(item.rotationAngle(), stored);
    }

    // scale() multiplies the factors the item already has, so the first row gives 2 * 3/2 = 3 and
    // 1/2 * 2 = 1. A product out of range refuses both axes, while a factor that is no usable
    // number skips its own axis only.
    void scaleKeepsLimits_data()
    {
        QTest::addColumn<QString>("sx");
        QTest::addColumn<QString>("sy");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        // Item starts at 2/1 x 1/2.
        QTest::newRow("both") << "3/2" << "2/1" << "3/1" << "1/1";
        // 2 * 1001/2 = 1001 is just past the limit; the height keeps 1/2 although its own factor
        // was fine.
        QTest::newRow("over 1000 refuses both") << "1001/2" << "1/1" << "2/1" << "1/2";
        // 1/2 * 1/1000 = 1/2000, below the smallest factor, so the width is refused along with it.
        QTest::newRow("under 0.001 refuses both") << "1/1" << "1/1000" << "2/1" << "1/2";
        QTest::newRow("zero factor leaves axis") << "0/1" << "2/1" << "2/1" << "1/1";
        QTest::newRow("bad text leaves axis") << "-3" << "2/1" << "2/1" << "1/1";
    }
    void scaleKeepsLimits()
    {
        QFETCH(QString, sx);
        QFETCH(QString, sy);
        QFETCH(QString, width);
        QFETCH(QString, height);
        TestItem item;
        item.scale(Fraction(2, 1), Fraction(1, 2));
        item.scale(Fraction(sx), Fraction(sy));
        QCOMPARE(item.width().toString(), width);
        QCOMPARE(item.height().toString(), height);
    }

    // Sizes that are no sizes must neither divide by zero nor shrink the item 1000 times.
    void setSizeRefusesUnusableSizes_data()
    {
        QTest::addColumn<double>("w");
        QTest::addColumn<double>("h");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        // At factor 1 the item measures 1 x 1 inch, so the factors equal the size asked for. Each
        // axis is judged by itself: in the rows below, a bad width leaves 1/1 while a usable
        // height still applies.
        QTest::newRow("plain") << 2.5 << 0.5 << "5/2" << "1/2";
        QTest::newRow("zero") << 0.0 << 0.5 << "1/1" << "1/2";
        QTest::newRow("negative") << -3.0 << -1.0 << "1/1" << "1/1";
        QTest::newRow("nan") << std::nan("") << 2.0 << "1/1" << "2/1";
        QTest::newRow("inf") << std::numeric_limits<double>::infinity() << 2.0 << "1/1" << "2/1";
        // 0.0001 comes to 0 thousandths, which would be a zero factor, so it is refused like a
        // plain zero.
        QTest::newRow("rounds to nothing") << 0.0001 << 1.0 << "1/1" << "1/1";
    }
    void setSizeRefusesUnusableSizes()
    {
        QFETCH(double, w);
        QFETCH(double, h);
        QFETCH(QString, width);
        QFETCH(QString, height);
        TestItem item;
        item.setSize(QSizeF(w, h));
        QCOMPARE(item.width().toString(), width);
        QCOMPARE(item.height().toString(), height);
    }

    void dimStateApplies()
    {
        TestItem item;
        // Setting a position directly makes no record; only applyDimState() does, as the count
        // after each step shows.
        item.setPosInches(QPointF(1.0004, 0.5));
        QCOMPARE(History::instance()->undoCount(), 0);

        DimState s;
        item.getDimState(&s);
        QVERIFY(!s.showsLabel);
        QCOMPARE(s.x, 1.0004);

        // Over 120 inches, not positive, or equal after rounding: ignored, no record.
        DimState big = s;
        big.width = 120.5;
        big.height = -2.0;
        QVERIFY(!item.applyDimState(&big, DimState::WidthBit | DimState::HeightBit));
        // 1.0004 shows as 1.000, so applying the shown value unchanged must count as no edit.
        // Otherwise it would move the item by 0.0004 inches and add an undo step.
        DimState same = s; // what the menu shows: thousandths
        same.x = 1.0;
        QVERIFY(!item.applyDimState(&same, DimState::XBit));
        QCOMPARE(History::instance()->undoCount(), 0);

        // Lock alone is a change with its own undo record.
        DimState lock = s;
        lock.locked = true;
        QVERIFY(item.applyDimState(&lock, DimState::LockedBit));
        QVERIFY(item.isLocked());
        QCOMPARE(History::instance()->undoCount(), 1);
        QCOMPARE(History::instance()->isModified(), true);

        // This state was read before the lock, so its locked field is false, but without LockedBit
        // that field is not applied. The size and rotation are taken although the item is locked
        // by now.
        DimState size = s;
        size.width = 3.0;
        size.degrees = 90;
        QVERIFY(item.applyDimState(&size, DimState::WidthBit | DimState::DegreesBit));
        QCOMPARE(item.size(), QSizeF(3.0, 1.0));
        QCOMPARE(item.rotationAngle(), 90.0);
        // One undo takes back both the width and the rotation, because one applyDimState() call
        // makes one record for all its bits.
        History::instance()->undo();
        QCOMPARE(item.size(), QSizeF(1.0, 1.0));
        QCOMPARE(item.rotationAngle(), 0.0);
        History::instance()->redo();
        QCOMPARE(item.size(), QSizeF(3.0, 1.0));
    }

    // The third argument lets the call move a locked item. Centring in 1000 x 500 puts the 100 x
    // 50 item at ((1000 - 100) / 2, (500 - 50) / 2) = (450, 225), and the lock is still set
    // afterwards.
    void centerHonoursLock()
    {
        TestItem item; // 100 x 50 dots, centre (50, 25)
        item.setPos(10, 10);
        item.setLocked(true);
        item.center(1000, 500, false);
        QCOMPARE(item.pos(), QPointF(10, 10));
        item.center(1000, 500, true);
        QCOMPARE(item.pos(), QPointF(450, 225));
        QVERIFY(item.isLocked());
        item.setLocked(false);
        // A width of 0 means that this axis is not centred: x keeps 450 while y becomes (300 - 50)
        // / 2 = 125.
        item.center(0, 300, false); // x stays
        QCOMPARE(item.pos(), QPointF(450, 125));
    }

    // Fitting works on the width the item takes up along x after rotation, not on its own width.
    // The unrotated item also moves to x = 0, from where 4 inches fill the whole width.
    void fitWidthFollowsRotation()
    {
        Config::instance()->setOrientation(1); // x 304.8, y 300 dpi
        TestItem item;
        item.setSize(QSizeF(2.0, 1.0));
        item.setPosInches(QPointF(1.0, 1.0));
        item.fitWidth(4.0);
        QCOMPARE(item.size(), QSizeF(4.0, 1.0));
        QCOMPARE(item.posInches().x(), 0.0);

        TestItem turned;
        turned.setSize(QSizeF(2.0, 1.0));
        turned.setRotation(90);
        turned.fitWidth(4.0); // the height lies along x
        QCOMPARE(turned.size().height(), 4.0);

        // At 45 degrees both sides add to the extent along x: 2 x 1 covers (2 + 1) * 0.7071, about
        // 2.12 inches, and must grow until w + h is about 4.24. The tolerance leaves room for
        // rounded factors.
        TestItem slanted;
        slanted.setSize(QSizeF(2.0, 1.0));
        slanted.setRotation(45);
        slanted.fitWidth(3.0);
        // The rotated outline is 3 inches wide: (w + h) cos 45.
        const QSizeF s = slanted.size();
        QVERIFY(std::abs((s.width() + s.height()) * std::cos(M_PI / 4) - 3.0) < 0.01);
    }

    // Width and height are the item's own, not those of its turned outline: at 90 degrees the text
    // still says w:2.000 h:1.000. Inches show three decimals and millimetres one, as in 0.5 * 25.4
    // = 12.7.
    void statusTextInBothUnits()
    {
        Config::instance()->setOrientation(1);
        TestItem item;
        item.setSize(QSizeF(2.0, 1.0));
        item.setRotation(90);
        item.setPosInches(QPointF(1.0, 0.5));
        QCOMPARE(item.statusText(), QString::fromUtf8("x:1.000 y:0.500 w:2.000 h:1.000 90.0°"));
        Config::instance()->setUnits(1);
        QCOMPARE(item.statusText(), QString::fromUtf8("x:25.4 y:12.7 w:50.8 h:25.4 90.0°"));
    }

    // Halves go towards plus infinity on both sides of zero: -0.5 steps becomes 0, -1.5 becomes -1
    // and 0.5 becomes 1. Rounding halves away from zero, as std::round does, would give -1 and -2
    // for the negative ones. With snapping off the point comes back unchanged.
    void snapRoundsHalvesUp()
    {
        Config *config = Config::instance();
        config->setSnapToGrid(true);
        const QSizeF g = config->gridStep(); // 37.5 x 38.1 dots
        QCOMPARE(CanvasItem::snapToGrid(QPointF(-0.5 * g.width(), 1.49 * g.height())),
                 QPointF(0.0, g.height()));
        QCOMPARE(CanvasItem::snapToGrid(QPointF(-1.5 * g.width(), 0.5 * g.height())),
                 QPointF(-g.width(), g.height()));
        config->setSnapToGrid(false);
        QCOMPARE(CanvasItem::snapToGrid(QPointF(3.3, 4.4)), QPointF(3.3, 4.4));
    }

    void lockedItemDoesNotMove()
    {
        TestItem item;
        item.setPos(5, 5);
        item.setLocked(true);
        item.setPos(50, 50);
        QCOMPARE(item.pos(), QPointF(5, 5));
    }

    // The casts go by the number type() returns, not by the C++ class. TestItem is a MergeItem
    // whatever number it is given, yet as TextChild it is no canvas item and as Shape no merge
    // item. The factory likewise returns null for a number it makes no item for.
    void castsAndFactory()
    {
        QGraphicsRectItem plain;
        QCOMPARE(toCanvasItem(&plain), nullptr);
        TestItem child(ItemType::TextChild);
        QCOMPARE(toCanvasItem(&child), nullptr);
        QCOMPARE(toCanvasItem(static_cast<QGraphicsItem *>(nullptr)), nullptr);
        TestItem shape(ItemType::Shape);
        QCOMPARE(toCanvasItem(&shape), static_cast<CanvasItem *>(&shape));
        QCOMPARE(toMergeItem(&shape), nullptr);
        TestItem text(ItemType::Text);
        QCOMPARE(toMergeItem(&text), static_cast<MergeItem *>(&text));
        QCOMPARE(createCanvasItem(ItemType::TextChild), nullptr);
        QCOMPARE(createCanvasItem(0x10009), nullptr);
        QGraphicsItem *picture = createCanvasItem(ItemType::Pixmap);
        QVERIFY(picture);
        QCOMPARE(picture->type(), int(ItemType::Pixmap));
        QVERIFY(toCanvasItem(picture));
        // The new item is on no scene, so nothing else would delete it.
        delete picture;
    }

    // The common record, byte for byte: lock, x, y, z (inches), rotation, width, height.
    void commonRecordBytes()
    {
        TestItem item;
        item.setPosInches(QPointF(1.0, 0.5));
        item.setZValue(2.0);
        item.setRotation(90);
        item.scale(Fraction(3, 4), Fraction(2, 1));
        // The lock comes last, since a locked item ignores a new position.
        item.setLocked(true);
        // One byte for the lock, four doubles of 8, then two strings, each a 4-byte length and 6
        // bytes for three UTF-16 characters: 53 bytes. Anything the item writes after its common
        // part is cut off.
        const QByteArray bytes = kelvane::test::savedBytes(item).left(1 + 4 * 8 + 4 + 6 + 4 + 6);
        const QByteArray golden = QByteArray::fromHex(
            "01"                          // locked
            "3ff0000000000000"            // x 1.0
            "3fe0000000000000"            // y 0.5
            "4000000000000000"            // z 2.0
            "4056800000000000"            // rotation 90.0
            "000000060033002f0034"        // "3/4"
            "000000060032002f0031");      // "2/1"
        QCOMPARE(bytes.toHex(), golden.toHex());
    }

    // The same numbers 150 and 60 mean different places by version: dots in 2000016, inches in
    // 2000017. At 300 x 304.8 dpi the inches become 45000 and 18288 dots.
    void commonRecordReads_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QPointF>("pos");
        QTest::newRow("2000016 in dots") << 2000016 << QPointF(150, 60);
        QTest::newRow("2000017 in inches") << 2000017 << QPointF(150 * 300, 60 * 304.8);
    }
    void commonRecordReads()
    {
        QFETCH(int, version);
        QFETCH(QPointF, pos);
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setVersion(kelvane::StreamVersion);
            out << true << 150.0 << 60.0 << 3.5 << 30.0 << QString("3/2") << QString("0/0");
        }
        QDataStream in(bytes);
        in.setVersion(kelvane::StreamVersion);
        TestItem item(ItemType::Shape);
        // The qualified call bypasses any override and reads the common part alone, which is all
        // that the bytes above hold.
        QVERIFY(item.CanvasItem::load(in, version));
        QCOMPARE(item.pos(), pos);
        QVERIFY(item.isLocked());
        QCOMPARE(item.zValue(), 3.5);
        QCOMPARE(item.rotationAngle(), 30.0);
        QCOMPARE(item.width().toString(), QString("3/2"));
        QCOMPARE(item.height().toString(), QString("1/1")); // 0/0 is no size
    }

    void recordRefusesBadInput()
    {
        MessageRecorder messages;
        TestItem item(ItemType::Shape);
        QByteArray empty;
        QDataStream none(empty);
        // The version is checked before anything is read: the stream is empty, and the one message
        // names the version rather than missing data.
        QVERIFY(!item.CanvasItem::load(none, 2000025));
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.texts().first(), QString("Invalid canvas file version (2000025 != 2000024)"));

        // A record cut short, and one with values no writer makes.
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setVersion(kelvane::StreamVersion);
            out << false << 1.0 << std::nan("") << 1.0 << 0.0 << QString("1/1") << QString("1/1");
        }
        // 20 bytes hold the lock, x and y (1 + 8 + 8 = 17) and three bytes of z, so the record
        // ends inside a number.
        QDataStream cut(bytes.left(20));
        cut.setVersion(kelvane::StreamVersion);
        QVERIFY(!item.CanvasItem::load(cut, FileVersion));
        QDataStream nan(bytes);
        nan.setVersion(kelvane::StreamVersion);
        QVERIFY(!item.CanvasItem::load(nan, FileVersion));
        // This record is complete, so reading it would leave the stream status Ok. load() sets the
        // status itself, and whoever reads on from the stream sees the failure too.
        QCOMPARE(nan.status(), QDataStream::ReadCorruptData);
    }

    // ---- Merge item ----

    void mergeKeyBinding()
    {
        kelvane::test::RegisteredMainWindow window;
        window.values = {{"Name", "Anna"}, {"_ROW", "7"}};
        TestItem item(ItemType::Text);
        item.setMergeKey("Name");
        QCOMPARE(item.text(), QString("Anna"));
        item.setMergeKey("Name"); // the same key: no new lookup
        QCOMPARE(window.lookups, 1);
        item.setMergeKey(QString()); // unbound: keeps its text
        QCOMPARE(item.text(), QString("Anna"));

        // No template was given, so binding to the special key takes the plain text as one. The
        // template stays in specialText() while text() shows it filled in.
        TestItem special(ItemType::Text);
        special.setText("Item %_ROW%");
        special.setMergeKey(MergeKeys::Special);
        QCOMPARE(special.specialText(), QString("Item %_ROW%"));
        QCOMPARE(special.text(), QString("Item 7"));
    }

    // Each row feeds one item a series of keys and values, with _SPECIAL ending a run. A result of
    // 0 means the item took the key, 1 that it has no use for it; y has no placeholder in the
    // first row, so it gives 1.
    void mergeRun_data()
    {
        QTest::addColumn<QString>("special");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QList<int>>("results");
        QTest::addColumn<QString>("text");
        QTest::newRow("repeated key") << "A %x% B %x%" << QStringList{"x", "y", "_SPECIAL"}
                                      << QStringList{"1", "2", ""} << QList<int>{0, 1, 0}
                                      << "A 1 B 1";
        // The template empties part-way: the rest of the run must not take it up again.
        QTest::newRow("empty value") << "%A%" << QStringList{"A", "B", "_SPECIAL"}
                                     << QStringList{"", "b", ""} << QList<int>{0, 1, 0} << "";
        // After _SPECIAL the next key starts again from the template, not from the filled text
        // "1-2". The second run brings only A, so B's placeholder stays and the text is "3-%B%".
        QTest::newRow("two runs") << "%A%-%B%" << QStringList{"A", "B", "_SPECIAL", "A", "_SPECIAL"}
                                  << QStringList{"1", "2", "", "3", ""}
                                  << QList<int>{0, 0, 0, 0, 0} << "3-%B%";
    }
    void mergeRun()
    {
        QFETCH(QString, special);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, values);
        QFETCH(QList<int>, results);
        QFETCH(QString, text);
        kelvane::test::RegisteredMainWindow window;
        TestItem item(ItemType::Text);
        item.setMergeKey(MergeKeys::Special);
        item.setSpecialText(special);
        for (int i = 0; i < keys.size(); ++i)
            QCOMPARE(item.applyMergeKey(keys[i], values[i]), results[i]);
        QCOMPARE(item.text(), text);
        // Filling works on the shown text; the template must survive, or a later run would have no
        // placeholders to fill.
        QCOMPARE(item.specialText(), special);
    }

    void mergeRunSkipsEditedAndUnbound()
    {
        kelvane::test::RegisteredMainWindow window;
        TestItem edited(ItemType::Text);
        edited.setMergeKey(MergeKeys::Special);
        edited.setSpecialText("%x%");
        // While a text is being edited a run must not replace it, so even the key that ends the
        // run is turned down.
        edited.m_editing = true;
        QCOMPARE(edited.applyMergeKey("x", "1"), 1);
        QCOMPARE(edited.applyMergeKey("_SPECIAL", ""), 1);

        TestItem column(ItemType::Linear);
        column.setMergeKey("Code");
        QCOMPARE(column.applyMergeKey("Code", "42"), 0);
        QCOMPARE(column.text(), QString("42"));
        QCOMPARE(column.applyMergeKey("Other", "1"), 1);
        // An unbound item has an empty key, and an empty key passed in would equal it. It must
        // still not match, or the value would overwrite a fixed text.
        TestItem unbound(ItemType::Linear);
        QCOMPARE(unbound.applyMergeKey(QString(), "x"), 1);
    }

    void mergeRecordByVersion()
    {
        kelvane::test::RegisteredMainWindow window;
        window.values = {{"Name", "Bo"}};
        TestItem item(ItemType::Linear);
        item.setText("fixed");
        item.setSpecialText("S %Name%");
        const QByteArray bytes = kelvane::test::savedBytes(item);

        TestItem back(ItemType::Linear);
        QDataStream in(bytes);
        in.setVersion(kelvane::StreamVersion);
        QVERIFY(back.load(in, FileVersion));
        // Loading has to use up exactly what saving wrote; a byte more or less would shift
        // whatever follows in a label file.
        QVERIFY(in.atEnd());
        QCOMPARE(back.text(), QString("fixed"));
        QCOMPARE(back.specialText(), QString("S %Name%"));

        // 2000021 has no merge strings: they stay in the stream.
        TestItem old(ItemType::Linear);
        QDataStream in21(bytes);
        in21.setVersion(kelvane::StreamVersion);
        QVERIFY(old.load(in21, 2000021));
        QVERIFY(!in21.atEnd());
        QCOMPARE(old.text(), QString());

        // A bound key shows its current value after loading.
        item.setMergeKey("Name");
        // Binding has already set the text to Bo, so it is overwritten here. Only a fresh lookup
        // during load, not the stored text, can then give Bo again.
        item.setText("stale");
        QDataStream in2(kelvane::test::savedBytes(item));
        in2.setVersion(kelvane::StreamVersion);
        TestItem bound(ItemType::Linear);
        QVERIFY(bound.load(in2, FileVersion));
        QCOMPARE(bound.text(), QString("Bo"));
    }

    // ---- Picture item ----

    void pictureSizeAndScale()
    {
        Config::instance()->setOrientation(1);
        Config::instance()->setPrinterType(8); // 300 x 300 dpi
        PixmapItem item;
        item.setSourceImage(QPixmap::fromImage(testImage(300, 150)));
        QCOMPARE(item.size(), QSizeF(1.0, 0.5));
        QCOMPARE(item.displayedSize(), QSize(300, 150));
        item.setSize(QSizeF(2.0, 1.0));
        QCOMPARE(item.width().toString(), QString("2/1"));
        QCOMPARE(item.height().toString(), QString("2/1"));
        QCOMPARE(item.displayedSize(), QSize(600, 300));

        // 300 -> 203 dpi keeps about 1 x 0.5 inches, the factors in thousandths.
        Scene scene;
        PixmapItem *onScene = new PixmapItem;
        onScene->setSourceImage(QPixmap::fromImage(testImage(300, 150)));
        scene.addCanvasItem(onScene);
        // The change of printer reaches the picture on the scene and adjusts its factors: 203 /
        // 300 = 0.6767, rounded to 677/1000. The width is then 300 * 0.677 / 203, about 1.0005
        // inches, which is why the check below allows 0.001.
        Config::instance()->setPrinterType(2);
        QCOMPARE(onScene->width().toString(), QString("677/1000"));
        QCOMPARE(onScene->height().toString(), QString("677/1000"));
        QVERIFY(std::abs(onScene->size().width() - 1.0) < 0.001);
        Config::instance()->setPrinterType(1);
    }

    // A size request names the factors in thousandths, so that a resize and its undo give
    // the factors back exactly; sizes that are no sizes leave the factors alone.
    void pictureSetSizeIsExactAndRefusesNoSizes()
    {
        Config::instance()->setOrientation(1);
        Config::instance()->setPrinterType(8); // 300 x 300 dpi
        PixmapItem item;
        item.setSourceImage(QPixmap::fromImage(testImage(300, 150)));
        item.setSize(QSizeF(3.0, 1.5));
        QCOMPARE(item.width().toString(), QString("3/1"));
        DimState s;
        item.getDimState(&s);
        s.width = 1.0;
        s.height = 0.5;
        QVERIFY(item.applyDimState(&s, DimState::WidthBit | DimState::HeightBit));
        QCOMPARE(item.width().toString(), QString("1/1"));
        History::instance()->undo();
        QCOMPARE(item.height().toString(), QString("3/1"));
        History::instance()->undo(); // nothing left: the first resize was no record
        QCOMPARE(item.width().toString(), QString("3/1"));

        const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
        // The factors are at 3/1 here, so a bad size that reset them to 1/1 would show. 0.0001
        // inches of a 1-inch picture rounds to no thousandths at all.
        for (double bad : {0.0, -1.0, 0.0001, nan, inf}) {
            item.setSize(QSizeF(bad, bad));
            QCOMPARE(item.width().toString(), QString("3/1"));
            QCOMPARE(item.height().toString(), QString("3/1"));
        }
        QCOMPARE(item.displayedSize(), QSize(900, 450));
        Config::instance()->setPrinterType(1);
    }

    // Factors anywhere in the scale band are taken, however large or thin the picture
    // shows; it is drawn scaled at paint time, so nothing of the shown size is held.
    void pictureScalesAcrossTheWholeBand()
    {
        PixmapItem item;
        item.setSourceImage(QPixmap::fromImage(testImage(300, 150)));
        item.scale(Fraction(1000, 1), Fraction(1, 1000));
        QCOMPARE(item.width().toString(), QString("1000/1"));
        QCOMPARE(item.height().toString(), QString("1/1000"));
        // The shown size is in whole dots: 150 / 1000 = 0.15 becomes 0, yet the factor itself is
        // kept, and the next call scales the height up again from 1/1000.
        QCOMPARE(item.displayedSize(), QSize(300000, 0));
        item.scale(Fraction(1, 1000000), Fraction(1000000, 1));
        QCOMPARE(item.width().toString(), QString("1/1000"));
        QCOMPARE(item.height().toString(), QString("1000/1"));
        QCOMPARE(item.displayedSize(), QSize(0, 150000));
        // The outline reaches 4 dots beyond the picture on each side, so even a width of 0 dots
        // leaves a rectangle 8 wide.
        QCOMPARE(item.boundingRect(), QRectF(-4, -4, 8, 150008));
        item.scale(Fraction(1, 2), Fraction(1, 1)); // below the band: refused
        QCOMPARE(item.width().toString(), QString("1/1000"));

        // At 1000 x 1000 the black quarter covers the first 150,000 x 75,000 dots; a view
        // of a small window onto its edge shows the source's pixels scaled.
        item.scale(Fraction(1000000, 1), Fraction(1, 1));
        QCOMPARE(item.displayedSize(), QSize(300000, 150000));
        QImage view(100, 100, QImage::Format_ARGB32);
        // Red occurs nowhere in the picture, so a sample point that was not painted fails both
        // colours.
        view.fill(Qt::red);
        QPainter painter(&view);
        // This moves the corner of the black quarter, at (150000, 75000), to (50, 50) in the view.
        // One source pixel covers 1000 x 1000 dots, so samples 40 dots from an edge would come out
        // grey if the scaling blended neighbouring pixels.
        painter.translate(-149950, -74950);
        QStyleOptionGraphicsItem option;
        item.paint(&painter, &option, nullptr);
        painter.end();
        QCOMPARE(view.pixelColor(10, 10), QColor(Qt::black));
        QCOMPARE(view.pixelColor(90, 10), QColor(Qt::white));
        QCOMPARE(view.pixelColor(10, 90), QColor(Qt::white));
        // Painting must not leave a scaled copy behind: at this size one would take 180 GB at four
        // bytes a pixel.
        QVERIFY(item.pixmap().isNull());
    }

    void pictureRotatesAboutItsCentre()
    {
        PixmapItem item;
        item.setSourceImage(QPixmap::fromImage(testImage(200, 100)));
        item.setRotation(90);
        QCOMPARE(item.sourceImage().size(), QSize(200, 100));
        // The centre stays put; the outline turns.
        const QRectF r = item.mapRectToParent(QRectF(0, 0, 200, 100));
        // The centre (100, 50) stays fixed, so the 200 x 100 outline becomes 100 x 200, from 50 to
        // 150 across and from -50 to 150 down. The source image itself is not turned.
        QCOMPARE(r, QRectF(50, -50, 100, 200));
    }

    void emptyPictureIsHarmless()
    {
        PixmapItem item;
        // A picture without an image has size 0 x 0, so a factor for 2 inches would mean dividing
        // by zero; the request leaves the factors at 1/1.
        item.setSize(QSizeF(2.0, 1.0));
        QCOMPARE(item.width().toString(), QString("1/1"));
        QCOMPARE(item.size(), QSizeF(0, 0));
        item.scale(Fraction(2, 1), Fraction(2, 1));
        QVERIFY(item.displayedSize().isEmpty());
        QVERIFY(!item.loadImage("/nonexistent/picture.png"));
        QVERIFY(!item.errorString().isEmpty());
    }

    void pictureCloneIsUnlocked()
    {
        PixmapItem item;
        item.setSourceImage(QPixmap::fromImage(testImage(40, 20)));
        item.setPos(30, 40);
        item.scale(Fraction(3, 2), Fraction(1, 1));
        item.setLocked(true);
        // A clone is on no scene and belongs to the caller. It takes over the position and the
        // factors, 40 * 3/2 = 60 dots wide, but not the lock.
        std::unique_ptr<CanvasItem> copy(item.clone());
        auto *picture = static_cast<PixmapItem *>(copy.get());
        QVERIFY(!copy->isLocked());
        QCOMPARE(picture->pos(), QPointF(30, 40));
        QCOMPARE(copy->width().toString(), QString("3/2"));
        QCOMPARE(picture->displayedSize(), QSize(60, 20));
    }

    void pictureFileAndRecordRoundTrip()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("p.png");
        QVERIFY(testImage(30, 20).save(file));
        PixmapItem item;
        QVERIFY(item.loadImage(file));
        QCOMPARE(item.sourceImage().size(), QSize(30, 20));

        const QByteArray bytes = kelvane::test::savedBytes(item);
        PixmapItem back;
        QDataStream in(bytes);
        in.setVersion(kelvane::StreamVersion);
        QVERIFY(back.load(in, FileVersion));
        QVERIFY(in.atEnd());
        // A pixmap may keep its pixels in another format than the one they were made in, so both
        // sides are compared as ARGB32.
        QCOMPARE(back.sourceImage().toImage().convertToFormat(QImage::Format_ARGB32),
                 testImage(30, 20));
    }

    // A stored picture whose header does not match its pixels: a size past the label's
    // bound refuses the record before anything decodes it; a size within it that does not
    // decode keeps the record's bytes, read to its end, so that saving writes them back,
    // and says so.
    void pictureHeaderDecides_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("read");
        // 40000 x 40000 pixels would take 6.4 GB at four bytes each, while the 2 x 2 of the other
        // row would take 16 bytes.
        QTest::newRow("past the bound") << 40000 << false;
        QTest::newRow("within it, undecodable") << 2 << true;
    }

    void pictureHeaderDecides()
    {
        QFETCH(int, side);
        QFETCH(bool, read);
        // A PNG of one pixel whose header claims side x side pixels.
        QImage small(1, 1, QImage::Format_ARGB32);
        small.fill(Qt::red);
        QByteArray png;
        {
            QBuffer b(&png);
            b.open(QIODevice::WriteOnly);
            small.save(&b, "PNG");
        }
        // Width and height sit at bytes 16..23, the chunk's CRC after them.
        auto put32 = [&](int at, quint32 v) {
            png[at] = char(v >> 24); png[at + 1] = char(v >> 16);
            png[at + 2] = char(v >> 8); png[at + 3] = char(v);
        };
        put32(16, quint32(side));
        put32(20, quint32(side));
        // The checksum covers the chunk's type and its 13 data bytes, 17 from offset 12, and sits
        // right after them at 29. With the old checksum the header could be refused as damaged,
        // and its size would not be what is tested.
        put32(29, crc32(png.mid(12, 17)));

        PixmapItem blank;
        QByteArray bytes = kelvane::test::savedBytes(blank);
        bytes.chop(4); // the null picture's marker
        {
            QDataStream out(&bytes, QIODevice::Append);
            out.setVersion(kelvane::StreamVersion);
            // QDataStream writes a pixmap as a marker, 0 for null and 1 otherwise, followed by the
            // bare PNG. No length is stored, so the reader has to find the end of the picture
            // itself.
            out << qint32(1);
            out.writeRawData(png.constData(), int(png.size()));
            out << qint32(0x5a5a5a5a); // what follows the record
        }
        MessageRecorder messages;
        PixmapItem item;
        QDataStream in(bytes);
        in.setVersion(kelvane::StreamVersion);
        QCOMPARE(item.load(in, FileVersion), read);
        QVERIFY(item.sourceImage().isNull());
        if (!read) {
            QCOMPARE(messages.count(), 0); // the file's reader says why
            return;
        }
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.texts().first().startsWith("A picture of the label could not be read"));
        qint32 next = 0;
        in >> next;
        // Getting the marker back shows that load() stopped exactly at the end of the picture it
        // could not decode, so a following item would still be read from the right place.
        QCOMPARE(next, qint32(0x5a5a5a5a));
        const QByteArray again = kelvane::test::savedBytes(item);
        // Compared without the 4 marker bytes, which are not part of the record. The unreadable
        // picture is written back byte for byte instead of being replaced by a null one.
        QCOMPARE(again, bytes.left(bytes.size() - 4));
    }

    void damagedPictureRecordFails()
    {
        PixmapItem blank;
        QByteArray bytes = kelvane::test::savedBytes(blank);
        bytes.chop(4);
        {
            QDataStream out(&bytes, QIODevice::Append);
            out.setVersion(kelvane::StreamVersion);
            out << qint32(1);
            // The 8-byte signature, the chunk's length and its type, with none of the 13 bytes
            // announced. The count is given because the data contains zero bytes, which would end
            // it as a C string.
            out.writeRawData("\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR", 16); // then nothing
        }
        PixmapItem item;
        QDataStream in(bytes);
        in.setVersion(kelvane::StreamVersion);
        QVERIFY(!item.load(in, FileVersion));
        QVERIFY(in.status() != QDataStream::Ok);
    }

    // Text, symbol and picture sizes are factors of printer dots: a label made at another
    // resolution is converted, and one without a known resolution is not.
    void recordRescalesWithTheFileResolution()
    {
        Config *config = Config::instance();
        config->setOrientation(1);
        config->setPrinterType(2); // 203 dpi
        // The settings are saved while at 203 dpi and loaded later at 300, which stands for
        // opening a label made for the other printer.
        const QByteArray section = kelvane::test::savedBytes(*config);
        config->setPrinterType(8); // 300 dpi
        TestItem text(ItemType::Text);
        text.scale(Fraction(2, 1), Fraction(1, 1));
        TestItem bar(ItemType::Linear);
        const QByteArray textRecord = kelvane::test::savedBytes(text);
        const QByteArray barRecord = kelvane::test::savedBytes(bar);

        const auto reload = [](const QByteArray &bytes, int type) {
            auto item = std::make_unique<TestItem>(type);
            QDataStream in(bytes);
            in.setVersion(kelvane::StreamVersion);
            item->load(in, FileVersion);
            return item;
        };
        // -1 means that no file resolution is known. This holds only while no settings section has
        // been loaded in the process, so a test running earlier must not load one without allowing
        // for this check.
        QCOMPARE(config->fileDpi(), QSizeF(-1, -1));
        QCOMPARE(reload(textRecord, ItemType::Text)->width().toString(), QString("2/1"));

        QDataStream in(section);
        in.setVersion(kelvane::StreamVersion);
        QVERIFY(config->load(in, FileVersion));
        QCOMPARE(config->fileDpi(), QSizeF(203, 203));
        // 2 * 300 / 203 = 600/203 keeps the text's size in inches. The fraction stays exact here,
        // not rounded to thousandths as when the printer changes under a picture.
        QCOMPARE(reload(textRecord, ItemType::Text)->width().toString(), QString("600/203"));
        QCOMPARE(reload(textRecord, ItemType::Text)->height().toString(), QString("300/203"));
        // The linear barcode keeps its factor; only kinds sized in printer dots are converted.
        QCOMPARE(reload(barRecord, ItemType::Linear)->width().toString(), QString("1/1"));

        // Back to a file made here, as the other tests expect.
        config->setPrinterType(1);
        config->setOrientation(0);
        const QByteArray here = kelvane::test::savedBytes(*config);
        QDataStream back(here);
        back.setVersion(kelvane::StreamVersion);
        // Config outlives the test and init() does not reset the file resolution. Loading a
        // section saved with the current settings makes both resolutions equal, so records are
        // read at a ratio of 1 again.
        QVERIFY(config->load(back, FileVersion));
        QCOMPARE(reload(textRecord, ItemType::Text)->height().toString(), QString("1/1"));
    }
};

// QPixmap and the graphics scene need an application object, which this macro creates before the
// tests run.
QTEST_MAIN(TestItems)
#include "tst_items.moc"
