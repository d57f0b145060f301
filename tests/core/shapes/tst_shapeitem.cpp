/*
 * Checks the shape item of a label from its saved record through its geometry to its pixels. Most
 * tests set up an item in code; others build a record by hand, so that it can hold values or names
 * the item itself would not write, and load it back. The expected numbers all rest on a printer of
 * 203 dpi, where a new item of 1 x 1 inch measures 203 x 203 dots. The shape library and the label
 * colours are shared by the whole process, so they are set afresh before each test.
 */
#include "config.h"
#include "itemkinds.h"
#include "shapeitem.h"
#include "shapelibrary.h"
#include "streamversion.h"
#include "testsupport.h"

#include <QDataStream>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <memory>

using kelvane::test::MessageRecorder;

namespace {

// Outlines are drawn in a box of 1000 x 1000 units, which the item stretches to its own size.
// Slash is a line with extent both ways; Backwards is a flat line whose points run from right to
// left, so its first point is not its leftmost.
const QPolygonF Slash({{0, 0}, {1000, 1000}});
const QPolygonF Backwards({{1000, 0}, {0, 0}});

// A shape record with the common part of a default item and the given own fields.
QByteArray shapeRecord(qint32 width, qint32 style, qint32 fill, const QString &name)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kelvane::StreamVersion);
    ShapeItem plain;
    // The qualified call writes just the base class part, even if save is overridden, so the own
    // fields can follow with values of the test's choice. Their order and their 32-bit width must
    // match what ShapeItem reads.
    plain.CanvasItem::save(out);
    out << width << style << fill << name;
    return bytes;
}

// Gives back null when load refuses the record, so a test can check success and failure through
// the pointer alone. The stream version must equal the one used for writing, because Qt's encoding
// of some types depends on it.
std::unique_ptr<ShapeItem> loadShape(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setVersion(kelvane::StreamVersion);
    auto item = std::make_unique<ShapeItem>();
    if (!item->load(in, FileVersion))
        return nullptr;
    return item;
}

QPointF corner(const ShapeItem &item, int i)
{
    // Element i of the path belongs to point i of the outline as long as that is one polygon. For
    // Rectangle, 0 is the upper left corner and 2 the lower right one.
    return item.path().elementAt(i);
}

} // namespace

// Qt Test finds the private slots by name: initTestCase runs once before the tests, init before
// each test or data row, cleanupTestCase once at the end. A slot ending in _data fills the table
// for the test of the same name.
class TestShapeItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void penAndFillFromFileAreClamped_data();
    void penAndFillFromFileAreClamped();
    void outlineStretchesInsideThePen();
    void lineShapes_data();
    void lineShapes();
    void recordRoundTrip();
    void unknownNameDrawsFirstShapeAndKeepsName();
    void emptyLibrary();
    void statesApplyByMask();
    void drawsInTheLabelColours();
    void cloneSharesOutline();
};

void TestShapeItem::initTestCase()
{
    Config::instance()->setPrinterType(2); // 203 x 203 dpi
    Config::instance()->setSnapToGrid(false);
    // Stops the run here if the printer type stands for another resolution, since the dot
    // positions further down would then all be wrong.
    QCOMPARE(Config::instance()->printerDpi(), QSizeF(203, 203));
}

void TestShapeItem::init()
{
    ShapeLibrary &lib = ShapeLibrary::instance();
    // Clearing first drops what an earlier test left or removed: emptyLibrary leaves no shapes at
    // all. The colours are reset for the same reason, as drawsInTheLabelColours changes them for
    // every item.
    lib.clear();
    for (const auto &shape : ShapeLibrary::builtInShapes())
        lib.addShape(shape.first, shape.second);
    lib.addShape("Slash", Slash);
    lib.addShape("Backwards", Backwards);
    CanvasItem::setForegroundColor(Qt::black);
    CanvasItem::setBackgroundColor(Qt::white);
}

void TestShapeItem::cleanupTestCase()
{
    ShapeLibrary::instance().clear();
    Config::destroy();
}

void TestShapeItem::penAndFillFromFileAreClamped_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("fill");
    QTest::addColumn<int>("expectedWidth");
    QTest::addColumn<int>("expectedStyle");
    QTest::addColumn<int>("expectedFill");
    // Width and style above their range go to the upper end, 25 to 20 and 9 to 5, but a fill out
    // of range goes to 0 from either side, so 7 does not become the highest mode. A width of zero
    // or less becomes 2, a style of zero or less becomes 1.
    QTest::newRow("above") << 25 << 9 << 7 << 20 << 5 << 0;
    QTest::newRow("zero") << 0 << 0 << 1 << 2 << 1 << 1;
    QTest::newRow("negative") << -3 << -1 << -1 << 2 << 1 << 0;
    QTest::newRow("in range") << 12 << 3 << 2 << 12 << 3 << 2;
}

void TestShapeItem::penAndFillFromFileAreClamped()
{
    QFETCH(int, width);
    QFETCH(int, style);
    QFETCH(int, fill);
    auto item = loadShape(shapeRecord(width, style, fill, "Oval"));
    QVERIFY(item);
    QTEST(item->penWidth(), "expectedWidth");
    QTEST(item->penStyle(), "expectedStyle");
    QTEST(item->fillMode(), "expectedFill");
    // The record holds no cap or join, so the item has to set both itself when it builds the pen
    // from the file's values.
    QCOMPARE(item->pen().capStyle(), Qt::RoundCap);
    QCOMPARE(item->pen().joinStyle(), Qt::RoundJoin);
}

void TestShapeItem::outlineStretchesInsideThePen()
{
    ShapeItem item;
    item.setShape("Rectangle");
    // Two inches by one give 406 x 203 dots. The pen must lie wholly inside, so the outline starts
    // half a pen in and is one pen shorter each way: with pen 2 it runs from 1 over 404 and 201
    // dots, which ends at (405, 202).
    item.scale(Fraction(2, 1), Fraction(1, 1));
    QCOMPARE(item.size(), QSizeF(2, 1));

    QCOMPARE(corner(item, 2), QPointF(405, 202)); // pen 2 puts (1000, 1000) there
    // A new pen width lays the outline anew inside it at once, as the label's file would
    // lay it: 2 x 1 inch at 203 dpi with pen 4 gives W' 402, H' 199. A new style alone
    // keeps it.
    item.setPen(4, 1);
    // Half of pen 4 is 2, and 2 + 402 = 404, 2 + 199 = 201 give the far corner.
    QCOMPARE(corner(item, 0), QPointF(2, 2));
    QCOMPARE(corner(item, 2), QPointF(404, 201));
    item.setPen(4, 3);
    QCOMPARE(corner(item, 2), QPointF(404, 201));

    // Turning keeps the centre and swaps the extents.
    const QPointF centre = item.mapToScene(item.localCenter());
    // 450 is one full turn and 90 degrees, and the angle is kept without the full turn. The
    // bounding rectangle reaches 4 dots past the item on each side here, so these are taken off
    // before the extents are compared; the tolerance allows for rounding in the rotation.
    item.setRotation(450);
    QCOMPARE(item.rotationAngle(), 90.0);
    const QRectF turned = item.mapRectToScene(item.boundingRect().adjusted(4, 4, -4, -4));
    QVERIFY(qAbs(turned.width() - 203) < 1e-6 && qAbs(turned.height() - 406) < 1e-6);
    QCOMPARE(turned.center(), centre);
}

void TestShapeItem::lineShapes_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<bool>("scalableX");
    QTest::addColumn<bool>("scalableY");
    QTest::addColumn<QSizeF>("resized"); // size after setSize(3, 2), pen 6
    QTest::addColumn<QPointF>("hit");    // scene points, item at (100, 100)
    QTest::addColumn<QPointF>("miss");
    // A flat line has no extent of its own across its course, so its size there is the pen width:
    // 6 dots are about 0.03 inch.
    const double pen = 6.0 / 203;
    // The line runs 3 dots, half the pen, inside the item's edge, hence 100 + 3. A point 19 dots
    // away from it still hits and one 25 dots away does not, so a thin line can be picked without
    // exact aim.
    QTest::newRow("horizontal") << "HorizontalLine" << true << false << QSizeF(3, pen)
                                << QPointF(200, 100 + 3 - 19) << QPointF(200, 100 + 3 - 25);
    QTest::newRow("right to left") << "Backwards" << true << false << QSizeF(3, pen)
                                   << QPointF(200, 100 + 3 + 19) << QPointF(200, 100 + 3 + 25);
    QTest::newRow("vertical") << "VerticalLine" << false << true << QSizeF(pen, 2)
                              << QPointF(100 + 3 + 19, 200) << QPointF(100 + 3 + 25, 200);
    // A slanted line is neither: it scales both ways and is hit along its own course.
    QTest::newRow("diagonal") << "Slash" << true << true << QSizeF(3, 2)
                              << QPointF(100 + 103 + 13, 100 + 103 - 13)
                              << QPointF(100 + 103 + 18, 100 + 103 - 18);
}

void TestShapeItem::lineShapes()
{
    QFETCH(QString, shape);
    QFETCH(QSizeF, resized);
    QGraphicsScene scene;
    auto *item = new ShapeItem;
    // The scene owns the item from here on, so the test must not delete it.
    scene.addItem(item);
    item->setPos(100, 100);
    item->setPen(6, Qt::DashDotDotLine); // a dashed line measures as a solid one
    item->setShape(shape);
    QTEST(item->isScalableX(), "scalableX");
    QTEST(item->isScalableY(), "scalableY");

    QFETCH(QPointF, hit);
    QFETCH(QPointF, miss);
    // The scene looks up items at a point by their shape(), so this tests the widened outline
    // rather than the bounding rectangle.
    QVERIFY(scene.items(hit).contains(item));
    QVERIFY(!scene.items(miss).contains(item));

    item->setSize(QSizeF(3, 2));
    // The tolerance of 0.005 inch is about one dot at 203 dpi. For a flat line, the size asked for
    // across its course must have been ignored.
    QVERIFY2(qAbs(item->size().width() - resized.width()) < 0.005
                 && qAbs(item->size().height() - resized.height()) < 0.005,
             qPrintable(QString("%1 x %2").arg(item->size().width()).arg(item->size().height())));
}

void TestShapeItem::recordRoundTrip()
{
    ShapeItem item;
    item.setShape("Triangle");
    item.setPen(7, 3);
    item.setFill(2);
    item.setPosInches(QPointF(0.5, 0.25));
    item.setSize(QSizeF(2, 1.5));
    item.setRotation(30);
    item.setLocked(true);

    // Saved after the rotation and the lock are set, so the common part of the record also holds
    // values that differ from the defaults.
    const QByteArray bytes = kelvane::test::savedBytes(item);
    // The own fields close the record: pen width, pen style, fill, name.
    QByteArray tail;
    {
        QDataStream out(&tail, QIODevice::WriteOnly);
        out.setVersion(kelvane::StreamVersion);
        out << qint32(7) << qint32(3) << qint32(2) << QString("Triangle");
    }
    // Three numbers of 4 bytes, a length of 4 and eight UTF-16 letters make a tail of 32 bytes.
    // Reordering or widening a field would make existing label files unreadable.
    QVERIFY(bytes.endsWith(tail));

    std::unique_ptr<QGraphicsItem> made(createCanvasItem(ItemType::Shape));
    QVERIFY(dynamic_cast<ShapeItem *>(made.get()));
    auto copy = loadShape(bytes);
    QVERIFY(copy);
    ShapeState a, b;
    item.getState(&a);
    copy->getState(&b);
    QCOMPARE(b, a);
    // The state alone does not cover size, place and angle. Path and transform are compared too,
    // because they are worked out again on loading and must come to the same result.
    QCOMPARE(copy->width(), item.width());
    QCOMPARE(copy->height(), item.height());
    QCOMPARE(copy->rotationAngle(), 30.0);
    QCOMPARE(copy->posInches(), item.posInches());
    QCOMPARE(copy->path(), item.path());
    QCOMPARE(copy->transform(), item.transform());

    // Damaged: the record ends inside the name.
    QVERIFY(!loadShape(bytes.left(bytes.size() - 3)));
}

void TestShapeItem::unknownNameDrawsFirstShapeAndKeepsName()
{
    MessageRecorder messages;
    auto item = loadShape(shapeRecord(2, 1, 0, "Star"));
    QVERIFY(item);
    // A missing name is no reason for a message while the library has some shape to draw instead.
    QCOMPARE(messages.count(), 0);
    // "Backwards" comes first in the library's order (upper case, then code units).
    QCOMPARE(item->outline(), ShapeLibrary::instance().polygon("Backwards").data());
    QCOMPARE(item->shapeName(), QString("Star"));

    const QByteArray saved = kelvane::test::savedBytes(*item);
    // The last 12 bytes are the name: 4 for its length and 8 for the four letters of "Star".
    // Saving the name of the shape drawn instead would lose the user's choice for good.
    QVERIFY(saved.endsWith(shapeRecord(2, 1, 0, "Star").right(4 + 8)));
}

void TestShapeItem::emptyLibrary()
{
    ShapeLibrary::instance().clear();
    MessageRecorder messages;

    ShapeItem item;
    item.setShape("Rectangle");
    QCOMPARE(messages.titles(), QStringList{"Warning"});
    QCOMPARE(messages.texts(), QStringList{"Shape \"Rectangle\" not found"});
    // Unlike loading, setShape does not take over a name that it cannot find.
    QVERIFY(item.shapeName().isEmpty());
    QVERIFY(item.isScalableX() && item.isScalableY());
    QCOMPARE(item.size(), QSizeF(1, 1));
    item.setSize(QSizeF(2, 0.5));
    QCOMPARE(item.size(), QSizeF(2, 0.5));
    QVERIFY(item.shape().isEmpty());
    QImage image(64, 64, QImage::Format_ARGB32);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    // Nothing is compared in the image: the call must merely get through without an outline to
    // draw.
    item.paint(&painter, &option, nullptr);

    // A label read without a library keeps its shape names for the next save.
    messages.clear();
    auto loaded = loadShape(shapeRecord(4, 2, 1, "Hexagon"));
    QVERIFY(loaded);
    // Here the load does report, since there is not even a first shape to fall back on.
    QCOMPARE(messages.count(), 1);
    QCOMPARE(loaded->shapeName(), QString("Hexagon"));
}

void TestShapeItem::statesApplyByMask()
{
    ShapeItem item;
    item.setShape("Oval");
    ShapeState state{true, "Diamond", 1, 4, 9};

    // Just the line width may change, though the state also carries another name and a lock. This
    // lets one field be set on several items without levelling the others.
    item.setState(&state, ShapeState::LineWidthBit);
    QCOMPARE(item.penWidth(), 9);
    QCOMPARE(item.penStyle(), 1);
    QCOMPARE(item.shapeName(), QString("Oval"));
    QVERIFY(!item.isLocked());

    item.setState(&state, AllFields);
    ShapeState read;
    item.getState(&read);
    QCOMPARE(read, state);
    QCOMPARE(item.outline(), ShapeLibrary::instance().polygon("Diamond").data());

    const ItemState kept = item.itemState();
    // The assignment inside the call empties the local state and hands it on, so both it and the
    // item hold defaults. What comes back afterwards can stem from nothing but the kept state.
    item.setState(&(state = ShapeState{}), AllFields);
    item.applyItemState(kept, AllFields);
    item.getState(&read);
    QCOMPARE(read.shape, QString("Diamond"));
    QCOMPARE(read.lineWidth, 9);
}

void TestShapeItem::drawsInTheLabelColours()
{
    CanvasItem::setForegroundColor(QColor(200, 0, 0));
    CanvasItem::setBackgroundColor(QColor(255, 255, 0));
    ShapeItem item;
    item.setShape("Rectangle");
    item.setPen(10, 1);
    item.setFill(1);

    auto render = [&item] {
        QImage image(220, 220, QImage::Format_RGB32);
        image.fill(Qt::gray);
        QPainter painter(&image);
        // Moves the item 4 dots in, so it covers 4 to 207 of the 220 and leaves a grey margin to
        // check. Of its own 203 dots, 3 lies within the 10 of the pen, 100 in the filled middle
        // and 210 beyond the edge.
        painter.translate(4, 4);
        QStyleOptionGraphicsItem option;
        item.paint(&painter, &option, nullptr);
        return image;
    };
    QImage image = render();
    QCOMPARE(image.pixelColor(4 + 3, 4 + 100), QColor(200, 0, 0));   // the pen
    QCOMPARE(image.pixelColor(4 + 100, 4 + 100), QColor(255, 255, 0)); // label fill
    QCOMPARE(image.pixelColor(4 + 210, 4 + 100), QColor(Qt::gray));    // outside

    // New label colours reach pen and brush through updateColors.
    CanvasItem::setForegroundColor(QColor(0, 0, 180));
    CanvasItem::setBackgroundColor(Qt::white);
    item.updateColors();
    image = render();
    QCOMPARE(image.pixelColor(4 + 3, 4 + 100), QColor(0, 0, 180));
    QCOMPARE(image.pixelColor(4 + 100, 4 + 100), QColor(Qt::white));
}

void TestShapeItem::cloneSharesOutline()
{
    ShapeItem item;
    item.setShape("Hexagon");
    item.setPen(5, 2);
    item.setFill(2);
    item.setPos(30, 40);
    item.setSize(QSizeF(1.5, 0.75));
    item.setRotation(45);
    std::unique_ptr<CanvasItem> copy(item.clone());
    // The cast is unchecked and relies on clone giving an item of the same type; the smart pointer
    // owns the copy.
    auto *shape = static_cast<ShapeItem *>(copy.get());
    // Equal addresses show that the clone shares the outline. The comparisons after it cover what
    // the clone must carry over by itself, including the path laid for this size and pen.
    QCOMPARE(shape->outline(), item.outline());
    QCOMPARE(shape->path(), item.path());
    QCOMPARE(shape->transform(), item.transform());
    QCOMPARE(shape->pos(), item.pos());
    QCOMPARE(shape->zValue(), item.zValue());
    QCOMPARE(shape->pen(), item.pen());
    QCOMPARE(shape->fillMode(), 2);
}

QTEST_MAIN(TestShapeItem)
#include "tst_shapeitem.moc"
