#include "privatehome.h"
#include "configfixture.h"

#include <QGraphicsPixmapItem>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace kelvane;
using test::SignalLog;

namespace {

// A stock record as the supply editor writes it (16 hexadecimal digits).
struct Record
{
    int widthInches = 4, widthSixteenths = 0, color = 1, format = 1, material = 1, rollFeet = 100;
    int stripeColor = 0, stripeInches = 0, stripeSixteenths = 0; // formats 0 to 2
    int lengthInches = 0, lengthSixteenths = 0;                   // formats 3 and above
};

QByteArray encode(const Record &r)
{
    quint64 v = quint64(r.widthInches & 0x3f) << 4 | quint64(r.widthSixteenths & 0xf) << 10
                | quint64(r.color & 0x1ff) << 14 | quint64(r.format & 0x3f) << 23
                | quint64(r.material & 0xff) << 29 | quint64(r.rollFeet & 0x3ff) << 37;
    if (r.format <= 2)
        v |= quint64(r.stripeColor & 0xf) << 47 | quint64(r.stripeInches & 0x3f) << 51
             | quint64(r.stripeSixteenths & 0xf) << 57;
    else
        v |= quint64(r.lengthInches & 0x3f) << 47 | quint64(r.lengthSixteenths & 0xf) << 53;
    return QByteArray::number(v, 16).toUpper().rightJustified(16, '0');
}

Record continuous(int color, int widthInches = 4, int widthSixteenths = 0)
{
    Record r;
    r.color = color;
    r.widthInches = widthInches;
    r.widthSixteenths = widthSixteenths;
    return r;
}

Record striped()
{
    Record r = continuous(2);
    r.format = 2;
    r.stripeColor = 1;
    r.stripeInches = 1;
    return r;
}

Record labels(int widthInches, int lengthInches)
{
    Record r = continuous(1, widthInches);
    r.format = 3;
    r.lengthInches = lengthInches;
    return r;
}

Record tubing(int color, int lengthSixteenths)
{
    Record r = continuous(color, 1);
    r.format = 40;
    r.material = 5;
    r.lengthSixteenths = lengthSixteenths;
    return r;
}

Record unknownStock()
{
    Record r;
    r.widthInches = 0;
    r.color = 0;
    r.format = 0;
    r.material = 0;
    return r;
}

// A picture whose left half is red and right half blue.
void writePicture(const QString &file, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    p.fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(), Qt::blue);
    p.end();
    QDir().mkpath(QFileInfo(file).path());
    QVERIFY(image.save(file));
}

} // namespace

Q_DECLARE_METATYPE(Record)

class TestConfigStock : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void encoderMatchesTheSupplyEditor();
    void bestRow_data();
    void bestRow();
    void rollWidth_data();
    void rollWidth();
    void signalsFollowTheMode();
    void identifiers();
    void tablesThatDescribeLittle();
    void shippedTablesFitTheirStock();
    void rows();
    void colours();
    void stripedBackground();
    void pictureBackground();
    void backgroundPictureStaysInTheShellFolder();
    void hugeLabelBackgroundIsBounded();
};

void TestConfigStock::cleanup()
{
    Config::destroy();
    setShellDirectoryOverride(kelvane::test::privateShellDirectory());
}

void TestConfigStock::encoderMatchesTheSupplyEditor()
{
    Record r = striped();
    r.color = 1;
    r.stripeColor = 3;
    QCOMPARE(encode(r), QByteArray("00098C8021004040"));
}

// Score: format 64, material 32, width 16, length 8, colour 4, stripe width 2, stripe
// colour 1; rows whose printer mask lacks the printer's bit are skipped; ties go to the
// earlier row; cells that are not numbers never match.
void TestConfigStock::bestRow_data()
{
    QTest::addColumn<Record>("record");
    QTest::addColumn<int>("printer");
    QTest::addColumn<int>("row");
    QTest::addColumn<QSize>("canvas");
    QTest::newRow("white, tie with the picture row") << continuous(1) << 1 << 0 << QSize(1219, 1200);
    QTest::newRow("yellow") << continuous(2) << 1 << 1 << QSize(1219, 1200);
    QTest::newRow("striped, tie") << striped() << 1 << 2 << QSize(1200, 1219);
    QTest::newRow("labels, Drumo") << labels(2, 3) << 2 << 4 << QSize(609, 406);
    QTest::newRow("labels, masked out") << labels(2, 3) << 1 << 0 << QSize(914, 600);
    QTest::newRow("tubing, 10 sixteenths") << tubing(1, 10) << 1 << 5 << QSize(229, 479);
    QTest::newRow("tubing, 8 sixteenths") << tubing(1, 8) << 1 << 6 << QSize(152, 450);
    QTest::newRow("unknown stock, no false code match") << unknownStock() << 1 << 0 << QSize(1219, 1200);
}

void TestConfigStock::bestRow()
{
    QFETCH(Record, record);
    QFETCH(int, printer);
    QFETCH(int, row);
    QFETCH(QSize, canvas);
    Config *c = test::freshConfig(false, "Pelix"); // follows the stock
    c->setPrinterType(printer);
    c->updateSupply(encode(record).constData());
    QCOMPARE(c->supplyLabelType(), row);
    QCOMPARE(c->labelType(), row);
    QCOMPARE(c->canvasSize(), canvas);
}

void TestConfigStock::rollWidth_data()
{
    QTest::addColumn<int>("printer");
    QTest::addColumn<int>("inches");
    QTest::addColumn<int>("sixteenths");
    QTest::addColumn<int>("dots");
    QTest::newRow("4 in, Drumo") << 2 << 4 << 0 << 812;
    QTest::newRow("4 in, Pelix") << 1 << 4 << 0 << 1200;
    QTest::newRow("2 8/16 in, Pelix") << 1 << 2 << 8 << 750;
    QTest::newRow("1 1/16 in, Pelix") << 1 << 1 << 1 << 319;
    QTest::newRow("nothing, Drumo") << 2 << 0 << 0 << 812;
}

void TestConfigStock::rollWidth()
{
    QFETCH(int, printer);
    QFETCH(int, inches);
    QFETCH(int, sixteenths);
    QFETCH(int, dots);
    Config *c = test::freshConfig(true);
    c->setPrinterType(printer);
    c->updateSupply(encode(continuous(1, inches, sixteenths)).constData());
    QCOMPARE(c->supplyWidthDots(), dots);
    QCOMPARE(c->rollWidthDots(), dots);
}

void TestConfigStock::signalsFollowTheMode()
{
    // Following the stock: size, then orientation of the row, colours and the notice.
    Config *touch = test::freshConfig(false, "Pelix");
    SignalLog log(touch);
    const QByteArray id = encode(striped());
    touch->updateSupply(id.constData());
    QCOMPARE(log.take(), (QStringList{"canvas 1200x1219", "dynamic 1", "colors", "rfid"}));
    QCOMPARE(touch->orientation(), 0);
    touch->updateSupply(id.constData()); // the same stock again: nothing
    QVERIFY(log.take().isEmpty());
    QCOMPARE(touch->secondaryColorWidthDots(), 300);
    QCOMPARE(touch->secondaryColor(), QColor("#D32027"));
    QCOMPARE(touch->labelColor(), QColor("#FFD200"));

    // The user's label: the stock is recorded, the label stays as it is.
    Config *desktop = test::freshConfig(true);
    SignalLog quiet(desktop);
    desktop->updateSupply(encode(labels(2, 3)).constData());
    QVERIFY(quiet.take().isEmpty());
    QCOMPARE(desktop->supplyFormat(), 3);
    QCOMPARE(desktop->supplyLengthDots(), 914);
    QCOMPARE(desktop->canvasSize(), QSize(1219, 1200));
    desktop->setSupplyDetected(true);
    QCOMPARE(desktop->canvasSize(), QSize(914, 600));
}

// The printer's 20 characters carry the record in their first 16; identifiers of any
// length are kept whole, so two long ones that differ late are still told apart.
void TestConfigStock::identifiers()
{
    Config *c = test::freshConfig(false, "Pelix");
    const QByteArray printerId = encode(labels(2, 3)) + "0A1B";
    c->updateSupply(printerId.constData());
    QCOMPARE(c->supplyId(), printerId);
    QCOMPARE(c->supplyFormat(), 3);
    QCOMPARE(c->canvasSize(), QSize(914, 600));

    const QByteArray longId = encode(continuous(2)) + QByteArray(84, '0');
    c->updateSupply(longId.constData());
    QCOMPARE(c->supplyId(), longId);
    SignalLog log(c);
    QByteArray other = longId;
    other[95] = '1';
    c->updateSupply(other.constData());
    QCOMPARE(c->supplyId(), other);
    QCOMPARE(log.take(), (QStringList{"colors", "rfid"}));
    c->updateSupply(nullptr);
    QCOMPARE(c->supplyId(), QByteArray());
}

// Tables that are missing or narrower than their rows: a cell that is not there never
// matches a code, and the label keeps a length.
void TestConfigStock::tablesThatDescribeLittle()
{
    // A header shorter than the rows: the material cell of the first row is absent, not
    // material 0, so the second row (material 0) is the only one that fits.
    test::freshConfig(false, "Pelix");
    const QString table = shellDirectory() + "/LabelType.csv";
    QFile file(table);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("SKU,Name,Printers,Color,Background,Format\n"
               "A,first,7F,1,,1\n"
               "B,second,7F,1,,1,1,,,,,0\n");
    file.close();
    Config::destroy();
    Config *c = Config::instance();
    c->updateSupply(encode(unknownStock()).constData());
    QCOMPARE(c->supplyLabelType(), 1);

    // No table at all: format 40 stock keeps the length its record gives (10 sixteenths).
    QVERIFY(QFile::remove(table));
    Config::destroy();
    c = Config::instance();
    QCOMPARE(c->labelTypeCount(), 0);
    c->updateSupply(encode(tubing(1, 10)).constData());
    QCOMPARE(c->supplyLabelType(), 1);
    QCOMPARE(c->supplyLengthDots(), 191); // 0.625 x 304.8
    QCOMPARE(c->canvasSize(), QSize(191, 479));
}

// The tables a fresh install starts with pick the row that names the installed stock.
void TestConfigStock::shippedTablesFitTheirStock()
{
    test::freshConfig(false, "Pelix");
    setShellDirectoryOverride(test::sourceDir() + "/data/shell");
    Config::destroy();
    Config *c = Config::instance();

    Record paper = labels(4, 6);
    paper.material = 4;
    Record sleeve = tubing(1, 10);
    sleeve.widthInches = 0;
    sleeve.widthSixteenths = 8;
    const struct
    {
        QByteArray id;
        int printer;
        const char *sku;
        QSize canvas;
    } cases[] = {
        {"00098C8021004040", 1, "KS-400-0103", QSize(1219, 1200)}, // the default record
        {encode(continuous(4, 2)), 1, "KC-200-04", QSize(1219, 600)},
        {encode(continuous(4, 6)), 4, "KC-600-04", QSize(812, 1218)},
        {encode(paper), 1, "KB-400600-01", QSize(1829, 1200)},
        {encode(sleeve), 1, "KV-0500-063", QSize(191, 243)},
    };
    for (const auto &stock : cases) {
        c->setPrinterType(stock.printer);
        c->updateSupply(stock.id.constData());
        QCOMPARE(c->labelTypeCell(c->supplyLabelType(), 0).toString(), QString(stock.sku));
        QCOMPARE(c->canvasSize(), stock.canvas);
    }
}

void TestConfigStock::rows()
{
    Config *c = test::freshConfig(true);
    QCOMPARE(c->labelTypeCount(), 10);
    QCOMPARE(c->labelTypeCell(0, 0).toString(), QString("KC-400-01"));
    QVERIFY(!c->labelTypeCell(99, 0).isValid());
    QCOMPARE(c->labelTypeText(0), QString("4\" White Vinyl, Continuous"));
    QCOMPARE(c->labelTypeText(8), QString());
    QCOMPARE(c->ribbonTypeTexts(), (QStringList{"Black Resin", "Red Resin", "No Colour"}));

    const int classes[] = {2, 2, 2, 2, 1, 1, 1, 2, 0, 0};
    const int orientations[] = {1, 1, 0, 0, 1, 1, 1, 1, 1, 1}; // 1 where the row has none
    for (int row = 0; row < 10; ++row) {
        QCOMPARE(c->labelTypeClass(row), classes[row]);
        QCOMPARE(c->labelTypeOrientation(row), orientations[row]);
    }
    QCOMPARE(c->labelTypeClass(99), 2); // a row past the table reads as format 0
    QCOMPARE(c->labelTypeWidthDots(0), 1200);
    QCOMPARE(c->labelTypeWidthDots(5), 479); // (1 + 0.016) x pi/2 inches, lay-flat
    QCOMPARE(c->labelTypeWidthDots(6), 450); // its own lay-flat width
    QCOMPARE(c->labelTypeLengthDots(4), 914);

    Config *touch = test::freshConfig(false);
    QCOMPARE(touch->labelTypeText(0), QString("KC-400-01: 4\" White Vinyl, Continuous"));
    QCOMPARE(touch->ribbonTypeTexts().first(), QString("KR-BK100: Black Resin"));
}

void TestConfigStock::colours()
{
    Config *c = test::freshConfig(true);
    QCOMPARE(c->colorForCode(2), QColor("#FFD200"));
    QCOMPARE(c->colorForCode(7), QColor("#123456")); // the first row with a valid name
    QCOMPARE(c->colorForCode(0), QColor(Qt::white)); // "x" is no code 0
    QCOMPARE(c->colorForCode(99), QColor(Qt::white));
    QCOMPARE(c->secondaryColorForCode(3), QColor("#1F5CB4"));
    QCOMPARE(c->labelTypeColor(1), QColor("#FFD200"));
    QCOMPARE(c->labelTypeColor(5), QColor(Qt::white));
    QCOMPARE(c->ribbonTypeColor(1), QColor("#D32027"));
    QCOMPARE(c->ribbonTypeColor(3), QColor(Qt::black));
    QCOMPARE(c->ribbonTypeColor(42), QColor(Qt::black));

    c->setUserLabelType(1);
    c->setRibbonType(1);
    QCOMPARE(c->labelColor(), QColor("#FFD200"));
    QCOMPARE(c->ribbonColor(), QColor("#D32027"));
}

void TestConfigStock::stripedBackground()
{
    Config *c = test::freshConfig(true);
    QImage image = c->makeBackgroundPixmap(2).toImage(); // yellow, red stripe 1 inch
    QCOMPARE(image.size(), QSize(1219, 1200));
    QCOMPARE(image.pixelColor(600, 304), QColor("#D32027")); // along the top, 305 dots
    QCOMPARE(image.pixelColor(600, 305), QColor("#FFD200"));

    c->setOrientation(0);
    image = c->makeBackgroundPixmap(2).toImage();
    QCOMPARE(image.pixelColor(299, 600), QColor("#D32027")); // along the left, 300 dots
    QCOMPARE(image.pixelColor(300, 600), QColor("#FFD200"));

    QCOMPARE(c->makeBackgroundPixmap(0).toImage().pixelColor(5, 5), QColor(Qt::white));
    c->setUserLabelType(1);
    QCOMPARE(c->updateBackground().toImage().pixelColor(5, 5), QColor("#FFD200"));
}

// A landscape picture on a portrait canvas turns a quarter turn, then fills the canvas.
void TestConfigStock::pictureBackground()
{
    Config *c = test::freshConfig(true);
    writePicture(shellDirectory() + "/background/label.png", QSize(800, 400));
    c->setOrientation(0);
    c->setUserLabelSize(QSizeF(2.0, 1200 / 304.8));
    QCOMPARE(c->canvasSize(), QSize(600, 1200));
    const QImage image = c->makeBackgroundPixmap(7).toImage();
    QCOMPARE(image.size(), QSize(600, 1200));
    QCOMPARE(image.pixelColor(300, 1100), QColor(Qt::red)); // -90 degrees: left goes down
    QCOMPARE(image.pixelColor(300, 100), QColor(Qt::blue));
}

// A picture name from the label-type table is taken only for a file inside the shell
// folder: a name that climbs out, an absolute path or a link out get the label's colour.
void TestConfigStock::backgroundPictureStaysInTheShellFolder()
{
    test::freshConfig(true);
    const QString background = shellDirectory() + "/background";
    const QString outside = test::freshDir("outside") + "/secret.png";
    writePicture(background + "/label.png", QSize(40, 40));
    writePicture(shellDirectory() + "/inside.png", QSize(40, 40));
    writePicture(outside, QSize(40, 40));
    QVERIFY(QFile::link(outside, background + "/link.png"));
    const QString climb = "../../" + QFileInfo(QFileInfo(outside).path()).fileName() + "/secret.png";
    QVERIFY(QFileInfo::exists(background + "/" + climb));

    QFile file(shellDirectory() + "/LabelType.csv");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("SKU,Name,Printers,Color,Background,Format\n"
               "A,inside,7F,1,label.png,1\n"
               "B,shell,7F,1,../inside.png,1\n"
               "C,climbs out,7F,1," + climb.toUtf8() + ",1\n"
               "D,absolute,7F,1," + outside.toUtf8() + ",1\n"
               "E,link out,7F,1,link.png,1\n");
    file.close();
    Config::destroy();
    Config *c = Config::instance();
    c->setUserLabelSize(QSizeF(1.0, 1.0));
    const QList<QColor> expected{Qt::red, Qt::red, Qt::white, Qt::white, Qt::white};
    for (int row = 0; row < expected.size(); ++row) {
        const QImage image = c->makeBackgroundPixmap(row).toImage();
        QCOMPARE(image.pixelColor(2, 2), expected.at(row));
    }
}

void TestConfigStock::hugeLabelBackgroundIsBounded()
{
    Config *c = test::freshConfig(true);
    c->setPrinterType(16);
    c->setUserLabelSize(QSizeF(118.0, 118.0));
    const QSize canvas = c->canvasSize();
    QCOMPARE(canvas, QSize(23954, 23954));
    for (int row : {2, 7}) {
        writePicture(shellDirectory() + "/background/label.png", QSize(40, 20));
        const QPixmap pixmap = c->makeBackgroundPixmap(row);
        QVERIFY(qint64(pixmap.width()) * pixmap.height() <= (qint64(1) << 24) + 2 * 4097);
        // Shown behind the label, it covers the canvas.
        const QSizeF shown = QGraphicsPixmapItem(pixmap).boundingRect().size();
        QVERIFY2(shown.width() >= canvas.width() && shown.width() < canvas.width() + 8,
                 qPrintable(QString::number(shown.width())));
        QVERIFY(shown.height() >= canvas.height() && shown.height() < canvas.height() + 8);
    }
}

QTEST_MAIN(TestConfigStock)
#include "tst_configstock.moc"
