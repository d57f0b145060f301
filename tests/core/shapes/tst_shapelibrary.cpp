/*
 * Checks how the shape library fills itself from a folder of .oxx files and how it hands out
 * outlines. A load writes the built-in shapes that the folder lacks and then reads the files it
 * finds, reporting bad ones in messages that the tests record. The file format is checked byte by
 * byte, and damaged files are built from raw bytes. The library is one object for the whole
 * process, so it is cleared before each test, and each test that loads uses a folder of its own.
 */
#include "privatehome.h"
#include "folders.h"
#include "shapelibrary.h"
#include "testsupport.h"

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QtEndian>

#include <limits>

using kelvane::test::MessageRecorder;
using kelvane::test::writeFile;

namespace {

// A shape file's bytes, built field by field so that a test can damage any of them.
QByteArray shapeBytes(const QString &name, quint32 count, const QList<QPointF> &points)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The version is fixed so that the bytes do not change with the Qt in use. In this format a
    // name is its length in bytes and then UTF-16 letters, high byte first, and a point is two
    // doubles of 8 bytes.
    out.setVersion(QDataStream::Qt_4_6);
    // The count is written as given and not taken from the list, so a test can announce more
    // points than follow.
    out << name << count;
    for (const QPointF &p : points)
        out << p.x() << p.y();
    return bytes;
}

} // namespace

class TestShapeLibrary : public QObject
{
    Q_OBJECT

private slots:
    void init() { ShapeLibrary::instance().clear(); }
    void cleanupTestCase() { ShapeLibrary::instance().clear(); }

    void freshFolderGetsTheBuiltInShapes();
    void triangleFileBytes();
    void roundTripKeepsNameAndPoints();
    void damagedFilesAreSkipped_data();
    void damagedFilesAreSkipped();
    void laterDuplicateNameAddsNothing();
    void outlinesTogetherStopAtTheirBound();
    void fallbackToFirstName();
    void unwritableFolderWarnsAndLeavesLibraryEmpty();
    void shippedShapesAreValid();
    void loadsOnceFromTheShellFolder();
};

void TestShapeLibrary::freshFolderGetsTheBuiltInShapes()
{
    // The folder itself does not exist yet, so the load has to make it before it can write the
    // nine files.
    const QString dir = kelvane::test::freshDir("fresh") + "/shapes";
    MessageRecorder messages;
    ShapeLibrary &lib = ShapeLibrary::instance();
    lib.loadShapes(dir);
    QCOMPARE(messages.count(), 0);
    QCOMPARE(QDir(dir).entryList(QDir::Files).size(), 9);
    // Rectangle is put first and the rest follow by name. This order is for lists; the fallback
    // for an unknown name uses another one.
    QCOMPARE(lib.names(), QStringList({"Rectangle", "Diamond", "Hexagon", "HorizontalLine",
                                       "Octagon", "Oval", "RoundedRectangle", "Triangle",
                                       "VerticalLine"}));
    QCOMPARE(*lib.polygon("Rectangle"),
             QPolygonF({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}}));
    // The flattened outlines stay inside the box and close on themselves.
    for (const char *name : {"Oval", "RoundedRectangle"}) {
        const QPolygonF p = *lib.polygon(name);
        // The curves are stored as many short straight pieces, so a low count would mean that they
        // were flattened too coarsely or not at all.
        QVERIFY2(p.size() > 20, name);
        QCOMPARE(p.boundingRect(), QRectF(0, 0, 1000, 1000));
        QCOMPARE(p.first(), p.last());
    }

    // A second start rewrites nothing: a changed file stays as the user left it.
    const QString triangle = dir + "/Triangle.oxx";
    // The built-in triangle has 5 points, so finding 3 after the second load proves that the file
    // was read and neither overwritten nor replaced by the built-in outline.
    writeFile(triangle, shapeBytes("Triangle", 3, {{0, 0}, {10, 0}, {0, 10}}));
    lib.clear();
    lib.loadShapes(dir);
    QCOMPARE(messages.count(), 0);
    QCOMPARE(lib.polygon("Triangle")->size(), 3);
    QCOMPARE(lib.count(), 9);
}

void TestShapeLibrary::triangleFileBytes()
{
    const QString dir = kelvane::test::freshDir("triangle");
    ShapeLibrary::instance().loadShapes(dir);
    QFile f(dir + "/Triangle.oxx");
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // 4 bytes of name length, 16 for eight letters, 4 for the count and 5 points of 16 bytes make
    // 104.
    QCOMPARE(bytes.size(), 104);
    // The length 16 has to be given, since the text starts with a zero byte and would otherwise
    // count as empty. Hex 10 is the same 16: the name's length is in bytes, not letters.
    QByteArray expected = QByteArray::fromHex("00000010") + QByteArray("\0T\0r\0i\0a\0n\0g\0l\0e", 16)
        + QByteArray::fromHex("00000005");
    for (double v : {0.0, 1000.0, 500.0, 0.0, 1000.0, 1000.0, 0.0, 1000.0, 5.0, 990.0}) {
        QByteArray d(8, '\0');
        qToBigEndian(v, d.data());
        expected += d;
    }
    // Compared as hex so that a failure shows readable digits.
    QCOMPARE(bytes.toHex(), expected.toHex());
}

void TestShapeLibrary::roundTripKeepsNameAndPoints()
{
    const QString path = kelvane::test::freshDir("roundtrip") + "/star.oxx";
    const QString name = QString::fromUtf8("Stern \xE2\x98\x85 groß");
    // One coordinate lies slightly below zero and others are fractions: the file must carry the
    // points as they are, without rounding or forcing them into the box.
    const QPolygonF outline({{0.25, 1000}, {500, -3.5e-7}, {1000, 999.999}, {0.25, 1000}});
    QString error;
    QVERIFY(ShapeLibrary::writeShapeFile(path, name, outline, &error));
    QString readName;
    QPolygonF readOutline;
    QVERIFY2(ShapeLibrary::readShapeFile(path, &readName, &readOutline, &error), qPrintable(error));
    QCOMPARE(readName, name);
    QCOMPARE(readOutline, outline);
}

void TestShapeLibrary::damagedFilesAreSkipped_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QList<QPointF> two{{0, 0}, {1000, 1000}};
    // 46 bytes: 4 for the length, 6 for the name, 4 for the count and 32 for the two points. The
    // rows below cut or replace parts at these places.
    const QByteArray good = shapeBytes("Zed", 2, two);
    const double nan = std::numeric_limits<double>::quiet_NaN();

    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("truncated in the points") << good.left(good.size() - 1);
    // Seven bytes are the length and half of the six name bytes.
    QTest::newRow("truncated in the name") << good.left(7);
    QTest::newRow("huge point count") << shapeBytes("X", 0xFFFFFFF0u, {});
    // Three points need 48 bytes where 32 follow. The count must be held against what the file
    // still contains.
    QTest::newRow("count beyond the file") << shapeBytes("Zed", 3, two);
    QTest::newRow("huge name length") << QByteArray::fromHex("7ffffff0") + good.mid(4);
    // Letters take two bytes each, so a length of 5 cannot be a name.
    QTest::newRow("odd name length") << QByteArray::fromHex("00000005") + good.mid(4);
    // Qt writes the length ffffffff for a null string, which is not the same as the length 0 in
    // the next row; neither will do as a name.
    QTest::newRow("null name") << QByteArray::fromHex("ffffffff00000002") + good.right(32);
    QTest::newRow("empty name") << shapeBytes("", 2, two);
    QTest::newRow("name longer than any") << shapeBytes(QString(65537, QLatin1Char('N')), 2, two);
    QTest::newRow("one point") << shapeBytes("Zed", 1, {{0, 0}});
    // The file is complete in form, so it can be refused for the value of the coordinate alone. A
    // point that is not a number would spoil every size worked out from the outline.
    QTest::newRow("not a number") << shapeBytes("Zed", 2, {{0, nan}, {1, 1}});
}

void TestShapeLibrary::damagedFilesAreSkipped()
{
    QFETCH(QByteArray, bytes);
    const QString dir = kelvane::test::freshDir("damaged");
    writeFile(dir + "/zed.oxx", bytes);
    MessageRecorder messages;
    ShapeLibrary::instance().loadShapes(dir);
    // Exactly one message, and it names the file. The nine built-in shapes in the same folder must
    // load all the same, so one bad file does not stop the rest.
    QCOMPARE(messages.titles(), QStringList{"Shape File Read"});
    QVERIFY(messages.contains(dir + "/zed.oxx"));
    QCOMPARE(ShapeLibrary::instance().count(), 9);
    QCOMPARE(ShapeLibrary::instance().names().first(), QString("Rectangle"));
}

void TestShapeLibrary::laterDuplicateNameAddsNothing()
{
    const QString dir = kelvane::test::freshDir("duplicate");
    // The name inside the file counts, not the file's own name. zz.oxx is read after
    // Rectangle.oxx, so its 2 points must not replace the 5 already there, and this passes without
    // a message.
    writeFile(dir + "/zz.oxx", shapeBytes("Rectangle", 2, {{0, 0}, {5, 5}}));
    MessageRecorder messages;
    ShapeLibrary::instance().loadShapes(dir);
    QCOMPARE(messages.count(), 0);
    QCOMPARE(ShapeLibrary::instance().count(), 9);
    QCOMPARE(ShapeLibrary::instance().polygon("Rectangle")->size(), 5);
}

void TestShapeLibrary::outlinesTogetherStopAtTheirBound()
{
    // Five outlines of the most points a shape may have, 80 MB of points together: the
    // library takes them while their points fit its bound, and says once which file it
    // refused first; a small shape after them is still read.
    const QString dir = kelvane::test::freshDir("bound");
    const quint32 points = ShapeLibrary::MaxPoints;
    // Zero bytes are valid doubles of 0.0, so this block stands for all the points of one outline.
    // Appending it to a header without points saves building a list of that many.
    const QByteArray zeros(qsizetype(points) * 16, '\0');
    for (int i = 0; i < 5; ++i)
        writeFile(dir + QStringLiteral("/big%1.oxx").arg(i), shapeBytes(QStringLiteral("Big %1").arg(i), points, {}) + zeros);
    writeFile(dir + "/small.oxx", shapeBytes("Small", 2, {{0, 0}, {5, 5}}));
    MessageRecorder messages;
    ShapeLibrary::instance().loadShapes(dir);
    // Both Big 3 and Big 4 are refused, but one message is enough; the first three, about 16 MB
    // each, are in. The refusal does not end the reading, or Small would be missing.
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.contains(dir + "/big3.oxx"));
    QVERIFY(messages.contains("the outlines of the shapes would take more than 64 MB"));
    ShapeLibrary &lib = ShapeLibrary::instance();
    QVERIFY(lib.contains("Big 2") && !lib.contains("Big 3") && !lib.contains("Big 4"));
    QVERIFY(lib.contains("Small"));
}

void TestShapeLibrary::fallbackToFirstName()
{
    ShapeLibrary &lib = ShapeLibrary::instance();
    // Nothing to fall back on in an empty library, so the result is null and callers have to allow
    // for that.
    QVERIFY(shapePolygon("Rectangle").isNull());
    lib.loadShapes(kelvane::test::freshDir("fallback"));
    // The first name in the library's order (upper case before lower), not in list order.
    QCOMPARE(shapePolygon("NoSuchShape"), lib.polygon("Diamond"));
    QCOMPARE(shapePolygon("Oval"), lib.polygon("Oval"));
    QVERIFY(lib.polygon("Oval") != lib.polygon("Diamond"));
    // Items keep their outline when the library lets go of it.
    const ShapePolygon kept = shapePolygon("Oval");
    lib.clear();
    QVERIFY(kept->size() > 20);
}

void TestShapeLibrary::unwritableFolderWarnsAndLeavesLibraryEmpty()
{
    // A folder below a plain file can be neither made nor written, even by root.
    const QString blocker = kelvane::test::freshDir("blocked") + "/file";
    writeFile(blocker, "x");
    MessageRecorder messages;
    ShapeLibrary::instance().loadShapes(blocker + "/shapes");
    // One warning for each of the nine shapes that could not be written, then a single one for
    // reading. The built-in outlines are not used straight from memory: without files the library
    // stays empty.
    QCOMPARE(messages.titles().count("Shape File Write"), 9);
    QCOMPARE(messages.titles().count("Shape File Read"), 1);
    QVERIFY(ShapeLibrary::instance().isEmpty());
    QVERIFY(shapePolygon("Rectangle").isNull());
}

void TestShapeLibrary::shippedShapesAreValid()
{
    // The shell folder that comes with the program holds every built-in shape, so a
    // read-only installation needs to write nothing.
    const QString dir = kelvane::test::sourceDir() + "/data/shell/shapes";
    for (const auto &shape : ShapeLibrary::builtInShapes()) {
        QString name, error;
        QPolygonF outline;
        // A file must bear the exact name of its shape, in the same case, or it is not found where
        // file names are case-sensitive.
        QVERIFY2(ShapeLibrary::readShapeFile(dir + "/" + shape.first + ".oxx", &name, &outline,
                                             &error),
                 qPrintable(error));
        QCOMPARE(name, shape.first);
        // Only the extents are compared, so a shipped outline may differ from the built-in one in
        // its single points.
        QCOMPARE(outline.boundingRect(), shape.second.boundingRect());
    }
}

void TestShapeLibrary::loadsOnceFromTheShellFolder()
{
    const QString shell = kelvane::test::freshDir("shell");
    kelvane::setShellDirectoryOverride(shell);
    ShapeLibrary &lib = ShapeLibrary::instance();
    lib.loadShapes();
    // The override is set back before the checks, so that a failing one, which ends the test at
    // once, cannot leave it in place. The library still names the folder it was loaded from.
    kelvane::setShellDirectoryOverride(kelvane::test::privateShellDirectory());
    QCOMPARE(ShapeLibrary::shapesDirectory(), shell + "/shapes/");
    QVERIFY(QFile::exists(shell + "/shapes/Oval.oxx"));
    QCOMPARE(lib.count(), 9);

    // Once loaded, the library stays as it is: a later call reads nothing.
    QFile::remove(shell + "/shapes/Oval.oxx");
    lib.loadShapes();
    QVERIFY(!QFile::exists(shell + "/shapes/Oval.oxx"));
    QCOMPARE(lib.count(), 9);
}

QTEST_MAIN(TestShapeLibrary)
#include "tst_shapelibrary.moc"
