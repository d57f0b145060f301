#include "privatehome.h"
#include "config.h"
#include "folders.h"
#include "itemkinds.h"
#include "scene.h"
#include "shapeitem.h"
#include "shapelibrary.h"
#include "streamversion.h"
#include "symbolitem.h"
#include "testsupport.h"

#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

#include <memory>

#include <sys/stat.h>

using kelvane::test::MessageRecorder;
using kelvane::test::readFile;
using kelvane::test::writeFile;

namespace {

// 203 x 203 SVG units: one inch square at 203 dpi. A black square on the left half, a
// white one on the right.
const QByteArray TwoSquares =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"203\" height=\"203\">\n"
    "  <rect x=\"0\" y=\"0\" width=\"100\" height=\"203\" fill=\"#000000\"/>\n"
    "  <rect x=\"103\" y=\"0\" width=\"100\" height=\"203\" fill=\"#FFFFFF\"/>\n"
    "</svg>\n";

QByteArray symbolRecord(const SymbolItem &common, const QString &path, const QByteArray *bytes)
{
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out.setVersion(kelvane::StreamVersion);
    common.CanvasItem::save(out);
    out << path;
    if (bytes)
        out << *bytes;
    return record;
}

bool loadSymbol(SymbolItem &item, const QByteArray &record, int version = FileVersion)
{
    QDataStream in(record);
    in.setVersion(kelvane::StreamVersion);
    return item.load(in, version);
}

QImage render(SymbolItem &item)
{
    QImage image(203, 203, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    item.paint(&painter, &option, nullptr);
    return image;
}

} // namespace

class TestSymbolItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void recolorReplacesAttributeColours_data();
    void recolorReplacesAttributeColours();
    void rendersInTheLabelColours();
    void shippedSymbolsLoadInAnyColour();
    void missingFileTriesUnderscores();
    void invalidDocumentHasNoSize();
    void sizeIsScaleOfNaturalSize();
    void recordRoundTrip();
    void desktopSaveKeepsLocalPathAndBytes();
    void desktopSymbolOutsideShellFolderLoadsAgain();
    void savedBytesAreOnlySvgDocuments_data();
    void savedBytesAreOnlySvgDocuments();
    void embeddedBytesRecreateMissingSymbol();
    void embeddedBytesNeverLeaveSymbolsFolder_data();
    void embeddedBytesNeverLeaveSymbolsFolder();
    void olderRecordsCarryNoBytes();
    void folderThatCannotBeMadeStopsTheLabel();
    void labelWithShapeAndSymbolRoundTrips();

private:
    QString m_shell;
    QString m_symbols;
};

void TestSymbolItem::initTestCase()
{
    Config::instance()->setPrinterType(2); // 203 x 203 dpi
    Config::instance()->setDesktop(false);
}

void TestSymbolItem::init()
{
    m_shell = kelvane::test::freshDir("shell");
    m_symbols = m_shell + "/symbols";
    QDir().mkpath(m_symbols + "/Basic");
    kelvane::setShellDirectoryOverride(m_shell);
    writeFile(m_symbols + "/Basic/Squares.svg", TwoSquares);
    CanvasItem::setForegroundColor(Qt::black);
    CanvasItem::setBackgroundColor(Qt::white);
    Config::instance()->setDesktop(false);
}

void TestSymbolItem::cleanupTestCase()
{
    kelvane::setShellDirectoryOverride(kelvane::test::privateShellDirectory());
    Config::destroy();
}

void TestSymbolItem::recolorReplacesAttributeColours_data()
{
    QTest::addColumn<QByteArray>("svg");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("black and near-black become ink")
        << QByteArray("<g fill=\"#000000\" stroke=\"#010101\"/>")
        << QByteArray("<g fill=\"#C80000\" stroke=\"#C80000\"/>");
    QTest::newRow("white becomes label colour")
        << QByteArray("<rect fill=\"#FFFFFF\"/>") << QByteArray("<rect fill=\"#FFFF00\"/>");
    QTest::newRow("other spellings stay")
        << QByteArray("<rect fill=\"#ffffff\" stroke=\"#000\" color=\"black\"/>")
        << QByteArray("<rect fill=\"#ffffff\" stroke=\"#000\" color=\"black\"/>");
    QTest::newRow("svg elements get ink defaults")
        << QByteArray("<svg width=\"9\"><svg x=\"1\"/></svg>")
        << QByteArray("<svg fill=\"#C80000\" stroke=\"#C80000\" width=\"9\">"
                      "<svg fill=\"#C80000\" stroke=\"#C80000\" x=\"1\"/></svg>");
    QTest::newRow("svg element's own paint is kept")
        << QByteArray("<svg fill=\"none\" stroke-width=\"2\" viewBox=\"0 0 9 9\">")
        << QByteArray("<svg stroke=\"#C80000\" fill=\"none\" stroke-width=\"2\" viewBox=\"0 0 9 9\">");
}

void TestSymbolItem::recolorReplacesAttributeColours()
{
    QFETCH(QByteArray, svg);
    QTEST(SymbolItem::recolor(svg, QColor(200, 0, 0), QColor(255, 255, 0)), "expected");
}

void TestSymbolItem::rendersInTheLabelColours()
{
    SymbolItem item;
    item.setSymbolFile(m_symbols + "/Basic/Squares.svg");
    QImage image = render(item);
    QCOMPARE(image.pixelColor(50, 100), QColor(Qt::black));
    QCOMPARE(image.pixelColor(150, 100), QColor(Qt::white));

    CanvasItem::setForegroundColor(QColor(200, 0, 0));
    CanvasItem::setBackgroundColor(QColor(255, 255, 0));
    item.updateColors();
    image = render(item);
    QCOMPARE(image.pixelColor(50, 100), QColor(200, 0, 0));
    QCOMPARE(image.pixelColor(150, 100), QColor(255, 255, 0));
    QCOMPARE(image.pixelColor(101, 100), QColor(Qt::gray)); // the gap stays unpainted
}

void TestSymbolItem::shippedSymbolsLoadInAnyColour()
{
    // Every symbol that comes with the program draws in black and in other colours, and
    // every category has its picture.
    const QString root = kelvane::test::sourceDir() + "/data/shell/symbols";
    QVERIFY(QFile::exists(root + "/_All.svg"));
    const QStringList categories = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY(categories.size() >= 4);
    int symbols = 0;
    for (const QString &category : categories) {
        QVERIFY2(QFile::exists(root + "/" + category + "/_" + category + ".svg"),
                 qPrintable(category));
        QDirIterator it(root + "/" + category, {"*.svg"}, QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            const QByteArray bytes = readFile(path);
            QSvgRenderer plain(bytes);
            QSvgRenderer coloured(SymbolItem::recolor(bytes, QColor(200, 0, 0), Qt::yellow));
            QVERIFY2(plain.isValid() && coloured.isValid(), qPrintable(path));
            QVERIFY2(!plain.defaultSize().isEmpty(), qPrintable(path));
            ++symbols;
        }
    }
    QVERIFY(symbols >= 15);
}

void TestSymbolItem::missingFileTriesUnderscores()
{
    MessageRecorder messages;
    const QString folder = m_symbols + "/Two-Part";
    writeFile(folder + "/My_Symbol.svg", TwoSquares);

    SymbolItem item;
    item.setSymbolFile(folder + "/My-Symbol.svg");
    QCOMPARE(messages.count(), 0);
    QCOMPARE(item.symbolFile(), folder + "/My_Symbol.svg"); // the folder keeps its "-"
    QCOMPARE(item.naturalSize(), QSizeF(1, 1));

    // Neither name there: one box, and the path the label asked for stays.
    SymbolItem never;
    never.setSymbolFile(folder + "/Other-Symbol.svg");
    QCOMPARE(never.size(), QSizeF(0, 0));
    messages.clear();
    item.setSymbolFile(folder + "/Other-Symbol.svg");
    QCOMPARE(messages.titles(), QStringList{"SVG File Open"});
    QVERIFY(messages.texts().first().startsWith("Could not open file '"));
    QCOMPARE(item.symbolFile(), folder + "/Other-Symbol.svg");
    QCOMPARE(item.naturalSize(), QSizeF(1, 1));
}

void TestSymbolItem::invalidDocumentHasNoSize()
{
    MessageRecorder messages;
    const QString path = m_symbols + "/Basic/Broken.svg";
    writeFile(path, "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect");
    SymbolItem item;
    item.setSymbolFile(path);
    QCOMPARE(messages.texts(), QStringList{QString("Could not load file '%1'.").arg(path)});
    QCOMPARE(item.naturalSize(), QSizeF(0, 0));
    QCOMPARE(item.size(), QSizeF(0, 0));
    item.setSize(QSizeF(2, 2));
    QCOMPARE(item.width(), Fraction(1, 1));
    QCOMPARE(item.height(), Fraction(1, 1));
    QVERIFY(item.boundingRect().isValid());
}

void TestSymbolItem::sizeIsScaleOfNaturalSize()
{
    SymbolItem item;
    item.setSymbolFile(m_symbols + "/Basic/Squares.svg");
    QCOMPARE(item.size(), QSizeF(1, 1));
    item.setSize(QSizeF(2.5, 1));
    QCOMPARE(item.width(), Fraction(5, 2));
    QCOMPARE(item.height(), Fraction(1, 1));
    QCOMPARE(item.size(), QSizeF(2.5, 1));

    // Scaled first, then turned about the scaled centre.
    item.setRotation(90);
    const QRectF r = item.mapRectToParent(QRectF(0, 0, 203, 203));
    QCOMPARE(r.size(), QSizeF(203, 507.5));
    QCOMPARE(r.center(), QPointF(253.75, 101.5));
    QCOMPARE(item.localCenter(), QPointF(253.75, 101.5));
}

void TestSymbolItem::recordRoundTrip()
{
    const QString path = m_symbols + "/Basic/Squares.svg";
    SymbolItem item;
    item.setSymbolFile(path);
    item.setPosInches(QPointF(1, 0.5));
    item.setSize(QSizeF(2, 3));
    item.setRotation(15);
    const QByteArray record = kelvane::test::savedBytes(item);
    const QByteArray bytes = TwoSquares;
    QCOMPARE(record, symbolRecord(item, path, &bytes));

    std::unique_ptr<QGraphicsItem> made(createCanvasItem(ItemType::Symbol));
    QVERIFY(dynamic_cast<SymbolItem *>(made.get()));
    SymbolItem copy;
    QVERIFY(loadSymbol(copy, record));
    QCOMPARE(copy.symbolFile(), path);
    QCOMPARE(copy.width(), Fraction(2, 1));
    QCOMPARE(copy.height(), Fraction(3, 1));
    QCOMPARE(copy.rotationAngle(), 15.0);
    QCOMPARE(copy.sceneTransform(), item.sceneTransform());

    std::unique_ptr<CanvasItem> clone(copy.clone());
    QCOMPARE(clone->graphicsItem()->sceneTransform(), item.sceneTransform());
    QCOMPARE(clone->size(), QSizeF(2, 3));

    QVERIFY(!loadSymbol(copy, record.left(record.size() - 10))); // cut inside the bytes
}

void TestSymbolItem::desktopSaveKeepsLocalPathAndBytes()
{
    const QString shell = kelvane::test::freshDir("desk") + "/Orlix/Shell/Qt";
    const QString path = shell + "/symbols/Basic/Squares.svg";
    writeFile(path, TwoSquares);
    Config::instance()->setDesktop(true);
    MessageRecorder messages;

    SymbolItem item;
    item.setSymbolFile(path);
    const QByteArray record = kelvane::test::savedBytes(item);

    const QByteArray bytes = TwoSquares;
    QCOMPARE(record, symbolRecord(item, "C:/Orlix/Shell/Qt/symbols/Basic/Squares.svg", &bytes));
    QCOMPARE(item.symbolFile(), path);
    item.updateColors();
    QCOMPARE(messages.count(), 0);
}

void TestSymbolItem::desktopSymbolOutsideShellFolderLoadsAgain()
{
    // A symbol the user keeps in a folder of their own, saved and opened on the same
    // desktop, then on a machine where that file is missing.
    const QString path = kelvane::test::freshDir("own") + "/u/Squares.svg";
    writeFile(path, TwoSquares);
    Config::instance()->setDesktop(true);
    MessageRecorder messages;

    SymbolItem item;
    item.setSymbolFile(path);
    item.setSize(QSizeF(2, 1));
    const QByteArray record = kelvane::test::savedBytes(item);
    const QByteArray bytes = TwoSquares;
    QCOMPARE(record, symbolRecord(item, path, &bytes));

    SymbolItem same;
    QVERIFY(loadSymbol(same, record));
    QCOMPARE(same.symbolFile(), path);
    QCOMPARE(same.size(), QSizeF(2, 1));

    // The file is gone: the item draws the copy the label carries, in the label's
    // colours, and a second save carries it on.
    QVERIFY(QFile::remove(path));
    CanvasItem::setForegroundColor(QColor(200, 0, 0));
    SymbolItem moved;
    QVERIFY(loadSymbol(moved, record));
    QCOMPARE(moved.size(), QSizeF(2, 1));
    moved.setSize(QSizeF(1, 1));
    QCOMPARE(render(moved).pixelColor(50, 100), QColor(200, 0, 0));
    QVERIFY(!QFileInfo::exists(path));
    std::unique_ptr<CanvasItem> clone(moved.clone());
    QCOMPARE(clone->size(), QSizeF(1, 1));
    moved.setSize(QSizeF(2, 1));
    QCOMPARE(kelvane::test::savedBytes(moved), record);
    QCOMPARE(messages.count(), 0);

    // Labels that stored such a path below the printer's folder draw from their copy.
    SymbolItem older;
    QVERIFY(loadSymbol(older, symbolRecord(SymbolItem(), "C:/Orlix" + path, &bytes)));
    QCOMPARE(older.naturalSize(), QSizeF(1, 1));
    QCOMPARE(messages.count(), 0);

    // Without a copy the missing file is reported as before.
    SymbolItem bare;
    QVERIFY(loadSymbol(bare, symbolRecord(SymbolItem(), path, nullptr), 2000022));
    QCOMPARE(messages.titles(), QStringList{"SVG File Open"});
}

void TestSymbolItem::savedBytesAreOnlySvgDocuments_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("embedded");
    QTest::addColumn<bool>("drawn");
    const QByteArray key = "-----BEGIN OPENSSH PRIVATE KEY-----\nb3BlbnNzaC1rZXktdjEA\n"
                           "-----END OPENSSH PRIVATE KEY-----\n";
    QByteArray huge = TwoSquares;
    huge.insert(huge.indexOf("</svg>"), "<!--" + QByteArray(SymbolItem::MaxSvgBytes, 'x') + "-->");
    QTest::newRow("symbol") << "Squares.svg" << TwoSquares << true << true;
    QTest::newRow("upper-case suffix") << "Squares.SVG" << TwoSquares << true << true;
    QTest::newRow("private key") << "id_ed25519" << key << false << false;
    QTest::newRow("private key named .svg") << "key.svg" << key << false << false;
    QTest::newRow("svg without the suffix") << "Squares.txt" << TwoSquares << false << true;
    QTest::newRow("xml that is no svg") << "data.svg"
                                        << QByteArray("<?xml version=\"1.0\"?><secrets/>") << false << false;
    // The symbol above, gzip-compressed: the renderer would inflate it without bound, so
    // it is neither drawn nor carried, nor is a document past the size limit.
    const QByteArray packed = QByteArray::fromBase64(
        "H4sIAAAAAAACA42OsQ6DMAxEd77CcndsYEMJY3+EQhIp0AqsGv6eJnRh44aTTnpPOrN+HWxTnFeLXuTTEqlqqU35XhzVzEw/"
        "AkHDS7zFmhsEPwTn5RxdAWCWoRfYLDLCnvtPV8xXGsYQo8UH5yBd7CoB9/xnTvJNutcVB+Dg2AzHAAAA");
    QTest::newRow("compressed") << "packed.svg" << packed << false << false;
    QTest::newRow("past the size limit") << "huge.svg" << huge << false << false;
    QTest::newRow("pipe that never ends") << "pipe.svg" << QByteArray("fifo") << false << false;
}

void TestSymbolItem::savedBytesAreOnlySvgDocuments()
{
    // A label may name any file of the symbol library; saving it again must not carry
    // that file's content, and drawing it must not unpack or read more than a symbol may
    // hold.
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QVERIFY(QDir().mkpath(m_symbols + "/Named"));
    const QString path = m_symbols + "/Named/" + name;
    if (content == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        writeFile(path, content);
    MessageRecorder messages;
    SymbolItem item;
    QVERIFY(loadSymbol(item, symbolRecord(SymbolItem(), path, nullptr), 2000022));

    // Drawn only from an uncompressed document within the size limit.
    QFETCH(bool, drawn);
    QCOMPARE(item.naturalSize().width() > 0, drawn);

    QByteArray expected;
    QFETCH(bool, embedded);
    if (embedded)
        expected = content;
    QCOMPARE(kelvane::test::savedBytes(item), symbolRecord(item, path, &expected));
}

void TestSymbolItem::embeddedBytesRecreateMissingSymbol()
{
    MessageRecorder messages;
    const QString path = m_symbols + "/New Category/Deep/Squares.svg";
    const QByteArray bytes = TwoSquares;
    SymbolItem item;
    QVERIFY(loadSymbol(item, symbolRecord(SymbolItem(), path, &bytes)));
    QCOMPARE(messages.count(), 0);
    QCOMPARE(readFile(path), bytes);
    QCOMPARE(item.naturalSize(), QSizeF(1, 1));

    // An existing file is left as it is.
    writeFile(path, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"406\" height=\"203\"/>");
    QVERIFY(loadSymbol(item, symbolRecord(SymbolItem(), path, &bytes)));
    QCOMPARE(item.naturalSize(), QSizeF(2, 1));
}

void TestSymbolItem::embeddedBytesNeverLeaveSymbolsFolder_data()
{
    QTest::addColumn<QString>("stored");  // below the test's shell folder unless absolute
    QTest::addColumn<QString>("written"); // where a file must not appear
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray svg = TwoSquares;
    QTest::newRow("climbs out") << "symbols/Basic/../../evil.svg" << "evil.svg" << svg;
    QTest::newRow("beside the folder") << "roc/evil.svg" << "roc/evil.svg" << svg;
    QTest::newRow("other extension") << "symbols/Basic/evil.desktop" << "symbols/Basic/evil.desktop" << svg;
    QTest::newRow("through a link") << "symbols/Link/evil.svg" << "outside/evil.svg" << svg;
    QTest::newRow("onto a dangling link") << "symbols/Basic/dangling.svg" << "outside/dangling.svg" << svg;
    QTest::newRow("relative") << "@symbols/evil.svg" << "symbols/evil.svg" << svg;
    QTest::newRow("not a drawing") << "symbols/Basic/evil.svg" << "symbols/Basic/evil.svg"
                                   << QByteArray("#!/bin/sh\nrm -rf ~\n");
}

void TestSymbolItem::embeddedBytesNeverLeaveSymbolsFolder()
{
    QFETCH(QString, stored);
    QFETCH(QString, written);
    QDir().mkpath(m_shell + "/outside");
    QFile::link(m_shell + "/outside", m_symbols + "/Link");
    QFile::link(m_shell + "/outside/dangling.svg", m_symbols + "/Basic/dangling.svg");
    const QString path = stored.startsWith('@') ? stored.mid(1) : m_shell + "/" + stored;

    QFETCH(QByteArray, bytes);
    MessageRecorder messages;
    SymbolItem item;
    QVERIFY(loadSymbol(item, symbolRecord(SymbolItem(), path, &bytes)));
    QVERIFY(!QFileInfo::exists(m_shell + "/" + written));
    QVERIFY(!QFileInfo::exists(QDir::currentPath() + "/symbols/evil.svg"));
    // The item draws the label's copy of a drawing; other bytes are no symbol at all.
    if (SymbolItem::isSvgDocument(bytes)) {
        QCOMPARE(messages.count(), 0);
        QCOMPARE(item.naturalSize(), QSizeF(1, 1));
    } else {
        QCOMPARE(messages.titles(), QStringList{"SVG File Open"});
    }
}

void TestSymbolItem::olderRecordsCarryNoBytes()
{
    MessageRecorder messages;
    const QString path = m_symbols + "/Basic/Missing.svg";
    SymbolItem item;
    QVERIFY(loadSymbol(item, symbolRecord(SymbolItem(), path, nullptr), 2000022));
    QCOMPARE(messages.texts(), QStringList{QString("Could not open file '%1'").arg(path)});
    QVERIFY(!QFileInfo::exists(path));
}

void TestSymbolItem::folderThatCannotBeMadeStopsTheLabel()
{
    writeFile(m_symbols + "/Blocker", "a file where a folder should go");
    MessageRecorder messages;
    const QByteArray bytes = TwoSquares;
    SymbolItem item;
    QVERIFY(!loadSymbol(item, symbolRecord(SymbolItem(), m_symbols + "/Blocker/Sub/a.svg", &bytes)));
    QCOMPARE(messages.titles(), QStringList{"Warning"});
    QCOMPARE(messages.texts(),
             QStringList{QString("Could not create directory \"%1\"").arg(m_symbols + "/Blocker/Sub")});
}

void TestSymbolItem::labelWithShapeAndSymbolRoundTrips()
{
    for (const auto &shape : ShapeLibrary::builtInShapes())
        ShapeLibrary::instance().addShape(shape.first, shape.second);
    Scene scene;
    auto *symbol = new SymbolItem;
    symbol->setSymbolFile(m_symbols + "/Basic/Squares.svg");
    symbol->setSize(QSizeF(0.5, 0.75));
    scene.addCanvasItem(symbol);
    auto *shape = new ShapeItem;
    const ShapeState state{true, "Octagon", 1, 2, 6};
    shape->setState(&state, AllFields);
    scene.addCanvasItem(shape);

    const QByteArray label = kelvane::test::savedBytes(scene);

    MessageRecorder messages;
    Scene copy;
    QDataStream in(label);
    in.setVersion(kelvane::StreamVersion);
    QVERIFY(copy.load(in, FileVersion));
    QCOMPARE(messages.count(), 0);
    QCOMPARE(copy.canvasItems().size(), 2);
    for (QGraphicsItem *item : copy.canvasItems()) {
        if (auto *s = dynamic_cast<SymbolItem *>(item)) {
            QCOMPARE(s->symbolFile(), symbol->symbolFile());
            QCOMPARE(s->size(), QSizeF(0.5, 0.75));
        } else {
            auto *read = dynamic_cast<ShapeItem *>(item);
            QVERIFY(read);
            QCOMPARE(std::get<ShapeState>(read->itemState()), state);
            QCOMPARE(read->path(), shape->path());
        }
    }
    ShapeLibrary::instance().clear();
}

QTEST_MAIN(TestSymbolItem)
#include "tst_symbolitem.moc"
