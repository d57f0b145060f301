/*
 * Tests BarcodeItem from the outside: a state is applied with a mask of the fields to take, and
 * the resulting picture is decoded again or compared with what the item reports. Qt Test runs
 * init() and cleanup() around each test and each data row, so the shared main window and the
 * global Config start from the same values. A MessageRecorder collects the messages raised while a
 * test runs, and many tests require that there are none. The first state given to a new item draws
 * at once, while later edits wait for a timer, so tests must wait, call render() or let the label
 * draw before they look at the picture.
 */
#include "barcodeitem.h"
#include "barcodewrapper.h"
#include "config.h"
#include "decode.h"
#include "itemkinds.h"
#include "mainwindowbridge.h"
#include "rounding.h"
#include "scene.h"
#include "testsupport.h"

#include <QApplication>
#include <QDataStream>
#include <QImage>
#include <QTest>
#include <QtEndian>

using namespace kelvane;
using kelvane::test::FakeMainWindow;
using kelvane::test::MessageRecorder;
using kelvane::test::Decoded;
using kelvane::test::decodeBarcode;

namespace {

// The common starting point of the linear tests; fields not set here keep the defaults of
// LinearState. The font family is also searched for in the saved bytes by
// refusedSettingsInARecord(), so it must change in both places.
LinearState linearState(int type, const QString &data)
{
    LinearState s;
    s.type = type;
    s.data = data;
    s.showText = true;
    s.fontFamily = QStringLiteral("Liberation Sans");
    s.fontSize = 8;
    return s;
}

// Rows and columns keep the defaults of TwoDState, which the PDF417 tests read back as 3 and 2.
TwoDState twoDState(int type, const QString &data, int ecLevel = 1)
{
    TwoDState s;
    s.type = type;
    s.data = data;
    s.ecLevel = ecLevel;
    return s;
}

// Printer type codes: 2 is a 203 dpi model, 8 a 300 dpi one, 1 a 300 x 304.8 dpi one.
void usePrinter(int code)
{
    Config::instance()->setPrinterType(code);
}

// Compares exact colours, so one pixel of background is enough to fail. A null image has no pixels
// and would pass the loops untested, which is why the result depends on isNull().
bool allInk(const QImage &image)
{
    const QRgb ink = CanvasItem::foregroundColor().rgb();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != ink)
                return false;
    return !image.isNull();
}

} // namespace

// Qt Test finds the private slots by name: a slot ending in _data fills the table for the slot
// without that ending, which then runs once for each row.
class TestBarcodeItem : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void decodesBackThroughTheItem_data();
    void decodesBackThroughTheItem();
    void wrongLengthShowsInkBlockAndCountsAsNotDrawable();
    void imageThatCannotBeMadeIsReportedNotBlank();
    void emptyDataIsKeptAsOneSpace();
    void squareKindsStaySquare();
    void scaleRefusesHugeAndIgnoresTinySizes();
    void pdf417GrowsACopyBounded_data();
    void pdf417GrowsACopyBounded();
    void errorCorrectionLevelsAreClamped();
    void largePdf417StaysWithinTheSymbolLimit();
    void editsRenderOnceAfterTheLastChange();
    void recordRoundTripsAndDamagedValuesAreClamped();
    void refusedSettingsInARecord_data();
    void refusedSettingsInARecord();
    void oldSpecialTextIsUpgraded();
    void hugeStoredSizeIsRefused();
    void specialTextRendersOnceWithItsFinalText();
    void displayTextDropsEscapes();
    void cloneCopiesEverything();

private:
    // Outlives the single tests, so init() has to empty its values. Only its address is handed to
    // the program, and cleanup() takes that back.
    FakeMainWindow m_window;
};

// Config is one object for the whole run, and tests switch the printer, so the 203 dpi model is
// set again each time. The other two settings are needed by data rows: the start and stop letters
// turn 40156 into A40156B for Codabar, and escape translation turns a backslash and n into a line
// break for Data Matrix.
void TestBarcodeItem::init()
{
    setMainWindowInstance(&m_window);
    m_window.values.clear();
    usePrinter(2);
    Config::instance()->setCodabarStartStop(QStringLiteral("A&B"));
    Config::instance()->setTranslateEscapes(true);
}

// Runs after the test's local items are destroyed, so barcodeAttachCount() must be back at 0. A
// test that leaves it higher is reported here, under its own name.
void TestBarcodeItem::cleanup()
{
    setMainWindowInstance(nullptr);
    QCOMPARE(barcodeAttachCount(), 0);
}

// The expected text differs from the data where something is added on the way. For Code 39 the
// values 10, 11, 12, 1, 2 and 3 of ABC123 add up to 39, and character 39 of the modulo 43 check is
// the dollar sign. EAN-13 and UPC-A get their last digit in the same way: the weighted sum for
// 400638133393 is 89, so 1 completes it to 90.
void TestBarcodeItem::decodesBackThroughTheItem_data()
{
    QTest::addColumn<int>("printer");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("widthFactor"); // the new item is 1 inch wide

    // Eight kinds at two resolutions give 16 rows. The resolution is part of the row name so that
    // a failure tells which printer it belongs to.
    for (int printer : {2, 8}) {
        const char *dpi = printer == 2 ? "203" : "300";
        QTest::addRow("Code 128 %s", dpi) << printer << 20 << "KV-2026-42" << "KV-2026-42" << 1;
        QTest::addRow("Code 39 %s", dpi) << printer << 8 << "ABC123" << "ABC123$" << 2;
        QTest::addRow("EAN-13 %s", dpi) << printer << 13 << "400638133393" << "4006381333931" << 2;
        QTest::addRow("UPC-A %s", dpi) << printer << 34 << "03600029145" << "036000291452" << 2;
        QTest::addRow("Codabar %s", dpi) << printer << 18 << "40156" << "A40156B" << 2;
        QTest::addRow("Data Matrix %s", dpi) << printer << 71 << "Lot 42\\nExp 2027" << "Lot 42\nExp 2027" << 1;
        QTest::addRow("PDF417 %s", dpi) << printer << 55 << "PDF417 from a label item" << "PDF417 from a label item" << 3;
        QTest::addRow("QR %s", dpi) << printer << 58 << QString(100, QLatin1Char('q')) << QString(100, QLatin1Char('q')) << 1;
    }
}

void TestBarcodeItem::decodesBackThroughTheItem()
{
    QFETCH(int, printer);
    QFETCH(int, type);
    QFETCH(QString, data);
    QFETCH(QString, expected);
    QFETCH(int, widthFactor);

    usePrinter(printer);
    MessageRecorder boxes;
    BarcodeItem item;
    // The two families have separate state types and setters, and the setter also decides which
    // item type is reported. The check digit is switched on for Code 39 alone, which the expected
    // text of that row relies on.
    if (BarcodeItem::isTwoDType(type)) {
        const TwoDState s = twoDState(type, data);
        item.setTwoDState(&s, AllFields);
        QCOMPARE(item.type(), int(ItemType::TwoD));
    } else {
        LinearState s = linearState(type, data);
        s.checkDigit = type == 8;
        item.setLinearState(&s, AllFields);
        QCOMPARE(item.type(), int(ItemType::Linear));
        QCOMPARE(item.height(), Fraction(1, 2)); // a new linear barcode starts half as high
    }
    // The arguments of scale() are factors, not sizes, and an empty Fraction leaves its side as it
    // is. A linear item scaled by 2 is thus 2 inches wide and still half an inch high.
    if (widthFactor != 1)
        item.scale(Fraction(quint64(widthFactor), 1), Fraction());
    QVERIFY2(boxes.count() == 0, qPrintable(boxes.texts().join('\n')));
    QVERIFY(item.isValid());

    const QImage image = item.picture();
    const double dpi = printer == 2 ? 203 : 300;
    // The picture has one pixel for each printer dot, with halves rounded up: half an inch at 203
    // dpi is 101.5 dots and gives 102, at 300 dpi exactly 150.
    QCOMPARE(image.width(), roundHalfUp(item.width().value() * dpi));
    QCOMPARE(image.height(), roundHalfUp(item.height().value() * dpi));
    QCOMPARE(kelvane::test::decodeBarcode(image).text, expected);
}

// EAN-13 takes 12 digits and adds the thirteenth itself, so 11 are one too few. The results of
// applyMergeKey() are checked along the way: 0 for a value taken and drawn, 1 for a key the item
// is not bound to, 2 for a bound item that cannot be drawn with the value.
void TestBarcodeItem::wrongLengthShowsInkBlockAndCountsAsNotDrawable()
{
    MessageRecorder boxes;
    BarcodeItem item;
    item.setMergeKey(QStringLiteral("code"));
    const LinearState s = linearState(13, QStringLiteral("12345678901"));
    // The mask leaves out the merge key. With all fields the empty key of the state would replace
    // the one set just before, and the calls below would find nothing bound.
    item.setLinearState(&s, AllFields & ~LinearState::MergeKeyBit);
    QCOMPARE(boxes.titles(), QStringList{"Barcode"});
    QCOMPARE(boxes.texts(), QStringList{"Mismatch between required text length (12) and actual text length (11)"});
    QVERIFY(!item.isValid());
    QVERIFY(allInk(item.picture()));
    QCOMPARE(item.picture().size(), QSize(203, 102));

    boxes.clear();
    // The new value is drawn within the call, without waiting for the timer, because the result
    // has to tell whether it could be drawn.
    QCOMPARE(item.applyMergeKey(QStringLiteral("code"), QStringLiteral("123")), 2);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(item.applyMergeKey(QStringLiteral("code"), QStringLiteral("123456789012")), 0);
    QVERIFY(item.isValid());
    QCOMPARE(item.applyMergeKey(QStringLiteral("other"), QStringLiteral("1")), 1);

    // A column without a name binds no item, also not a barcode without a merge key.
    BarcodeItem unbound;
    const LinearState plain = linearState(20, QStringLiteral("KEEP"));
    unbound.setLinearState(&plain, AllFields);
    QCOMPARE(unbound.applyMergeKey(QString(), QStringLiteral("TAKEN")), 1);
    QCOMPARE(unbound.text(), QStringLiteral("KEEP"));
}

void TestBarcodeItem::imageThatCannotBeMadeIsReportedNotBlank()
{
    // Letters the type cannot encode, and a barcode too wide for its item: both leave a
    // solid block, count as not drawable and say why.
    MessageRecorder boxes;
    BarcodeItem item;
    const LinearState s = linearState(20, QString(40, QLatin1Char('A'))); // 40 x 11 modules
    item.setLinearState(&s, AllFields);
    QVERIFY(!item.isValid());
    QVERIFY(allInk(item.picture()));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.titles().at(0), QStringLiteral("Barcode Library Error"));
    QVERIFY(boxes.texts().at(0).startsWith("bcSaveImageToBufferEx: The barcode needs at least"));

    boxes.clear();
    // One inch has 203 dots for 440 data modules. Three inches have 609, enough for these and the
    // 35 modules of start, check and stop characters, so the same data now draws.
    item.scale(Fraction(3, 1), Fraction());
    QVERIFY(item.isValid());
    QCOMPARE(boxes.count(), 0);

    const LinearState letters = linearState(61, QStringLiteral("12AB"));
    // Only type and data are taken, and the width of 3 inches stays, so the failure that follows
    // comes from the letters and not from lack of room. This is a later edit and is drawn by the
    // timer, hence the wait.
    item.setLinearState(&letters, LinearState::TypeBit | LinearState::DataBit);
    QTRY_VERIFY(!item.isDrawPending());
    QVERIFY(!item.isValid());
    QVERIFY(allInk(item.picture()));
    QCOMPARE(boxes.texts(), QStringList{"bcCreate: Code 128 C data may hold digits only"});
    // An item without a merge key answers 1, even while it cannot be drawn; 2 is kept for a value
    // that was meant for it.
    QCOMPARE(item.applyMergeKey(QStringLiteral("_ROW"), QStringLiteral("1")), 1);
}

void TestBarcodeItem::emptyDataIsKeptAsOneSpace()
{
    MessageRecorder boxes;
    BarcodeItem item;
    const LinearState s = linearState(20, QString());
    item.setLinearState(&s, AllFields);
    QCOMPARE(item.text(), QStringLiteral(" "));
    QVERIFY(item.isValid());
    QVERIFY(!item.isDrawPending()); // stored directly, no second render on its way
    // QDataStream writes a QString as its length in bytes and then big-endian UTF-16, so one space
    // is 0 0 0 2 0 32. The size 6 must be given, since the literal would otherwise end at its
    // first zero byte.
    QVERIFY(kelvane::test::savedBytes(item).contains(QByteArray("\0\0\0\x02\0 ", 6)));
}

void TestBarcodeItem::squareKindsStaySquare()
{
    MessageRecorder boxes;
    // A 300 x 304.8 dpi printer: the square symbol is drawn at 300 x 300 and stretched to
    // the item's 300 x 305 dots, and still reads.
    usePrinter(1);
    BarcodeItem qr;
    const TwoDState s = twoDState(58, QStringLiteral("stretched"));
    qr.setTwoDState(&s, AllFields);
    const QSizeF dpi = Config::instance()->printerDpi();
    // Guards the test itself: with equal resolutions nothing would be stretched and the
    // comparisons below would prove nothing.
    QVERIFY(dpi.width() != dpi.height());
    QCOMPARE(qr.picture().size(), QSize(roundHalfUp(dpi.width()), roundHalfUp(dpi.height())));
    QCOMPARE(kelvane::test::decodeBarcode(qr.picture()).text, QStringLiteral("stretched"));

    usePrinter(2);
    BarcodeItem item;
    const TwoDState pdf = twoDState(55, QStringLiteral("123"));
    item.setTwoDState(&pdf, AllFields);
    item.scale(Fraction(2, 1), Fraction()); // 2 x 1 inch
    QCOMPARE(item.size(), QSizeF(2, 1));
    const TwoDState dm = twoDState(71, QStringLiteral("123"));
    // Only the type changes, from PDF417, which may be oblong, to Data Matrix, which may not. The
    // 2 x 1 inch item takes its shorter side and becomes 1 x 1. From then on a factor for one side
    // acts on both, whichever side it is given for.
    item.setTwoDState(&dm, TwoDState::TypeBit);
    QCOMPARE(item.size(), QSizeF(1, 1));
    item.scale(Fraction(2, 1), Fraction());
    QCOMPARE(item.size(), QSizeF(2, 2));
    item.scale(Fraction(), Fraction(1, 2));
    QCOMPARE(item.size(), QSizeF(1, 1));
    QCOMPARE(boxes.count(), 0);
}

// The limit is on the area, not on a side. From 1 x 1 inch, 12 x 9 makes 108 square inches and is
// refused with a message, and the old size stays.
void TestBarcodeItem::scaleRefusesHugeAndIgnoresTinySizes()
{
    MessageRecorder boxes;
    BarcodeItem item;
    const TwoDState s = twoDState(55, QStringLiteral("123"));
    item.setTwoDState(&s, AllFields);
    item.scale(Fraction(12, 1), Fraction(9, 1));
    QCOMPARE(boxes.texts(), QStringList{"Requested size 12.000x9.000 is too large."});
    QCOMPARE(item.size(), QSizeF(1, 1));
    item.scale(Fraction(10, 1), Fraction(10, 1)); // exactly 100 square inches
    QCOMPARE(item.size(), QSizeF(10, 10));
    boxes.clear();
    // Would make the item 10 / 100000 = 0.0001 inch wide. Such a size is dropped without a
    // message, unlike one that is too large, so the recorder is emptied first.
    item.scale(Fraction(1, 100000), Fraction());
    QCOMPARE(item.size(), QSizeF(10, 10));
    QCOMPARE(boxes.count(), 0);
}

// PDF417 spends 2 to the power of level + 1 codewords on error correction. At level 5 that is 64,
// so 1000 characters at one cell each need 1064: 36 x 30 = 1080 cells hold them, 35 x 30 = 1050
// would not. The row with damaged values fits level 8: 100 + 512 = 612 cells go into 25 x 25 =
// 625. Rows end at 90 and columns at 30, the largest a symbol may have.
void TestBarcodeItem::pdf417GrowsACopyBounded_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("grownRows");
    QTest::addColumn<int>("grownColumns");

    QTest::newRow("40 characters") << 40 << 2 << 3 << 2 << 7 << 7;
    QTest::newRow("1000 characters") << 1000 << 5 << 3 << 2 << 36 << 30;
    QTest::newRow("already large enough") << 10 << 0 << 10 << 5 << 10 << 5;
    QTest::newRow("more than the largest symbol") << 100000 << 8 << 3 << 2 << 90 << 30;
    QTest::newRow("damaged values") << 100 << 40 << -5 << INT_MIN << 25 << 25;
    QTest::newRow("negative level") << 10 << -7 << 3 << 2 << 4 << 4;
}

void TestBarcodeItem::pdf417GrowsACopyBounded()
{
    QFETCH(int, length);
    QFETCH(int, level);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, grownRows);
    QFETCH(int, grownColumns);
    // A static function that works on numbers alone, so the extreme rows can be tried without an
    // item, a picture or the time to draw one.
    const BarcodeItem::Pdf417Geometry g = BarcodeItem::pdf417Geometry(length, level, rows, columns);
    QCOMPARE(g.rows, grownRows);
    QCOMPARE(g.columns, grownColumns);
}

// The upper limit depends on the type: 3 for QR, 8 for PDF417, and 0 is the lowest for both. The
// state read back is already limited before anything is drawn anew, so the limit is applied when
// the state is set.
void TestBarcodeItem::errorCorrectionLevelsAreClamped()
{
    MessageRecorder boxes;
    BarcodeItem item;
    TwoDState s = twoDState(58, QStringLiteral("abc"), 5);
    item.setTwoDState(&s, AllFields);
    TwoDState back;
    item.getTwoDState(&back);
    QCOMPARE(back.ecLevel, 3);
    s = twoDState(55, QStringLiteral("abc"), 9);
    item.setTwoDState(&s, AllFields);
    item.getTwoDState(&back);
    QCOMPARE(back.ecLevel, 8);
    s.ecLevel = -1;
    item.setTwoDState(&s, TwoDState::EcLevelBit);
    item.getTwoDState(&back);
    QCOMPARE(back.ecLevel, 0);
    QCOMPARE(back.rows, 3);    // the item keeps its own geometry...
    QCOMPARE(back.columns, 2); // ...the symbol grows a copy
    QTRY_VERIFY(!item.isDrawPending());
    QVERIFY(item.isValid());
    QCOMPARE(boxes.count(), 0);
}

void TestBarcodeItem::largePdf417StaysWithinTheSymbolLimit()
{
    // 1000 characters at level 5 grow the geometry to 36 x 30 cells, more than a PDF417
    // symbol holds (928 codewords): the symbol is made with fewer rows and still reads.
    MessageRecorder boxes;
    BarcodeItem item;
    const QString data = QString(1000, QLatin1Char('k'));
    const TwoDState s = twoDState(55, data, 5);
    // The long data is held back until the item has been enlarged to 6 x 2 inches. Messages from
    // this preparation do not count and are cleared before the data arrives.
    item.setTwoDState(&s, AllFields & ~TwoDState::DataBit);
    item.scale(Fraction(6, 1), Fraction(2, 1));
    boxes.clear();
    item.setTwoDState(&s, TwoDState::DataBit);
    // Draws in the call instead of waiting for the timer, and its result tells whether the symbol
    // could be made.
    QVERIFY(item.render());
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(kelvane::test::decodeBarcode(item.picture()).text, data);
    TwoDState back;
    item.getTwoDState(&back);
    QCOMPARE(back.rows, 3);
    QCOMPARE(back.columns, 2);
}

// On the label, as the pages edit it: a burst of edits draws once, after the last, and
// that drawing shows the last data; whatever draws the label before then (a print, a
// save) draws the pending picture at once. The same for a 2D barcode's new type and data.
void TestBarcodeItem::editsRenderOnceAfterTheLastChange()
{
    MessageRecorder boxes;
    Scene label;
    auto *item = new BarcodeItem;
    LinearState s = linearState(20, QStringLiteral("A"));
    item->setLinearState(&s, AllFields);
    label.addCanvasItem(item);
    // The later counts are checked relative to this one, so each step shows how many drawings it
    // has added.
    const int first = item->renderCount();
    QCOMPARE(first, 1); // the first application renders at once

    for (const char *typed : {"AB", "ABC", "ABCD", "ABCDE", "KV-2026-0815"})
        item->setText(QString::fromLatin1(typed));
    QCOMPARE(item->renderCount(), first);
    QVERIFY(item->isDrawPending());
    // Returns as soon as the count is reached; the long limit matters only on a slow machine. The
    // missing timer is checked afterwards, which proves that no second drawing follows without
    // having to wait for one.
    QTRY_COMPARE_WITH_TIMEOUT(item->renderCount(), first + 1, 60000);
    QVERIFY(!item->isDrawPending());
    QCOMPARE(decodeBarcode(item->picture()).text, QStringLiteral("KV-2026-0815"));
    QVERIFY(!item->isRedrawScheduled()); // nothing more to come: drawn once
    QCOMPARE(item->renderCount(), first + 1);

    s.lock = true;
    // The state still holds the data "A", which the mask keeps away from the item. A lock does not
    // change the picture, so nothing is left to draw.
    item->setLinearState(&s, LinearState::LockBit);
    QVERIFY(!item->isDrawPending());
    QVERIFY(item->isLocked());
    item->setText(QStringLiteral("KV-2026-0815")); // unchanged: nothing to draw
    QVERIFY(!item->isDrawPending());
    // Drawn by the label before the timer: at once, and not again when the timer would
    // have fired.
    s.type = 8; // Code 39
    // Type and text are two edits but leave one drawing to do, so the count goes from first + 1 to
    // first + 2. Again the mask keeps the old "A" of the state out.
    item->setLinearState(&s, LinearState::TypeBit);
    item->setText(QStringLiteral("KV42"));
    QVERIFY(item->isDrawPending());
    label.drawPending();
    QVERIFY(!item->isDrawPending());
    QCOMPARE(item->renderCount(), first + 2);
    QCOMPARE(decodeBarcode(item->picture()).format, QStringLiteral("Code39"));
    QVERIFY(!item->isRedrawScheduled()); // the timer stopped: not drawn again
    QCOMPARE(item->renderCount(), first + 2);

    auto *twoD = new BarcodeItem;
    TwoDState t = twoDState(71, QStringLiteral("old"));
    twoD->setTwoDState(&t, AllFields);
    twoD->scale(Fraction(2, 1), Fraction(2, 1));
    label.addCanvasItem(twoD);
    t = twoDState(58, QStringLiteral("https://example.org/KV"));
    // Between these two edits the item is a QR code with the text "old". Decoding both format and
    // text shows that the drawing used the final pair and not this half-way state.
    twoD->setTwoDState(&t, TwoDState::TypeBit);
    twoD->setTwoDState(&t, TwoDState::DataBit);
    QTRY_VERIFY_WITH_TIMEOUT(!twoD->isDrawPending(), 60000);
    const Decoded qr = decodeBarcode(twoD->picture());
    QCOMPARE(qr.format, QStringLiteral("QRCode"));
    QCOMPARE(qr.text, QStringLiteral("https://example.org/KV"));
    QCOMPARE(boxes.count(), 0);
}

void TestBarcodeItem::recordRoundTripsAndDamagedValuesAreClamped()
{
    MessageRecorder boxes;
    BarcodeItem item;
    LinearState s = linearState(8, QStringLiteral("KV42"));
    s.ratio = QStringLiteral("1:3:1:3");
    s.checkDigit = true;
    s.bold = true;
    s.alignment = 2;
    item.setLinearState(&s, AllFields);
    item.scale(Fraction(2, 1), Fraction());

    const QByteArray bytes = kelvane::test::savedBytes(item);
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_6);
    // The label reader makes barcodes of both kinds through the item registry.
    std::unique_ptr<QGraphicsItem> made(createCanvasItem(ItemType::Linear));
    auto *read = dynamic_cast<BarcodeItem *>(made.get());
    QVERIFY(read);
    BarcodeItem &copy = *read;
    QVERIFY(copy.load(in, FileVersion));
    // The reader must take exactly the bytes that were written, or the next item on a label would
    // be read from the wrong place.
    QVERIFY(in.atEnd());
    LinearState a, b;
    item.getLinearState(&a);
    copy.getLinearState(&b);
    QCOMPARE(b, a);
    QCOMPARE(b.alignment, 2);
    QCOMPARE(copy.size(), item.size());
    QCOMPARE(copy.picture(), item.picture());

    // A PDF417 record with values no menu makes: level 40, rows -7, columns INT_MIN.
    QByteArray damaged;
    {
        BarcodeItem pdf;
        const TwoDState t = twoDState(55, QString(20, QLatin1Char('x')));
        pdf.setTwoDState(&t, AllFields);
        pdf.scale(Fraction(5, 1), Fraction(2, 1));
        damaged = kelvane::test::savedBytes(pdf);
        // The record ends with three 32-bit numbers, 12 bytes in all, in the order level, columns,
        // rows. They are cut off and written again with values out of range, which load() must
        // bring to 8, 1 and 3. The item is 5 x 2 inches because level 8 alone adds 512 codewords.
        damaged.chop(12);
        QDataStream tail(&damaged, QIODevice::Append);
        tail.setVersion(QDataStream::Qt_4_6);
        tail << qint32(40) << qint32(INT_MIN) << qint32(-7);
    }
    QDataStream in2(damaged);
    in2.setVersion(QDataStream::Qt_4_6);
    BarcodeItem loaded;
    QVERIFY(loaded.load(in2, FileVersion));
    TwoDState t;
    loaded.getTwoDState(&t);
    QCOMPARE(t.ecLevel, 8);
    QCOMPARE(t.rows, 3);
    QCOMPARE(t.columns, 1);
    QVERIFY(loaded.isValid());
    QCOMPARE(kelvane::test::decodeBarcode(loaded.picture()).text, QString(20, QLatin1Char('x')));

    // A record cut short is a failed load.
    QByteArray cut = bytes.left(bytes.size() - 3);
    QDataStream in3(cut);
    in3.setVersion(QDataStream::Qt_4_6);
    BarcodeItem partial;
    QVERIFY(!partial.load(in3, FileVersion));
    QVERIFY2(boxes.count() == 0, qPrintable(boxes.texts().join('\n')));
}

void TestBarcodeItem::refusedSettingsInARecord_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("messages");
    // Code 39 with an alignment and a ratio the library refuses: both take the default
    // on load and the barcode draws.
    QTest::newRow("defaults") << 8 << 0;
    // A type the library does not make, with the same values: the render stops at the
    // type, with one message instead of one for each refused setting.
    QTest::newRow("one message") << 99 << 1;
}

// The unusual values are written into the saved bytes, so that they reach load() just as a file
// would hold them. The number of expected messages also decides the rest: none means valid and
// readable, one means not valid.
void TestBarcodeItem::refusedSettingsInARecord()
{
    QFETCH(int, type);
    QFETCH(int, messages);
    MessageRecorder boxes;
    QByteArray bytes;
    {
        BarcodeItem item;
        LinearState s = linearState(8, QStringLiteral("KV42"));
        s.ratio = QStringLiteral("1:3:1:3");
        item.setLinearState(&s, AllFields);
        item.scale(Fraction(2, 1), Fraction());
        bytes = kelvane::test::savedBytes(item);
    }
    // Writes a string just as it stands in the record, length included, so that its place can be
    // found by searching.
    const auto streamed = [](const QString &text) {
        QByteArray b;
        QDataStream out(&b, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_6);
        out << text;
        return b;
    };
    // Type, valid, font family, font size, alignment, four flags, ratio.
    const qsizetype family = bytes.indexOf(streamed(QStringLiteral("Liberation Sans")));
    const qsizetype ratio = bytes.indexOf(streamed(QStringLiteral("1:3:1:3")));
    // indexOf() gives -1 when nothing is found. Without this check the offsets below would point
    // before the start of the buffer.
    QVERIFY(family > 5 && ratio > family);
    // Four bytes of type and one of the valid flag stand before the font family, hence family - 5.
    // Four one-byte flags and the four bytes of the alignment stand before the ratio, hence ratio
    // - 8.
    qToBigEndian<qint32>(type, bytes.data() + family - 5);
    qToBigEndian<qint32>(7, bytes.data() + ratio - 8);
    // Replaces 18 bytes by 10. The record stays readable because the string carries its own
    // length.
    bytes.replace(ratio, streamed(QStringLiteral("1:3:1:3")).size(), streamed(QStringLiteral("9:1")));

    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_6);
    BarcodeItem loaded;
    QVERIFY(loaded.load(in, FileVersion));
    QVERIFY(in.atEnd());
    LinearState s;
    loaded.getLinearState(&s);
    QCOMPARE(s.alignment, 0);
    QCOMPARE(s.ratio, QString());
    QVERIFY2(boxes.count() == messages, qPrintable(boxes.texts().join('\n')));
    QCOMPARE(loaded.isValid(), messages == 0);
    if (messages == 0)
        QCOMPARE(kelvane::test::decodeBarcode(loaded.picture()).text, QStringLiteral("KV42"));
    else
        QVERIFY(boxes.texts().first().contains(QLatin1String("99")));
}

void TestBarcodeItem::oldSpecialTextIsUpgraded()
{
    m_window.values = {{"_SEQUENCE", "0042"}, {"_DATEX", "Monday"}, {"_DATES", "1/2/27"}};
    // Builds the record by hand because savedBytes() writes the present layout. In the old one the
    // type stands between key and data, and the special text comes last.
    auto oldRecord = [](const QString &key) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_6);
        // Common record: lock, x, y, z, rotation, width, height.
        out << false << 0.5 << 0.25 << 1.0 << 0.0 << QStringLiteral("2/1") << QStringLiteral("1/2");
        // Barcode record of version 2000020: key, type, data, then the fields, then the
        // old special text.
        out << key << qint32(20) << QStringLiteral("old data") << true << QStringLiteral("Arial")
            << qint32(8) << qint32(3) << true << false << false << false << QString() << qint32(0)
            << qint32(2) << qint32(3) << QStringLiteral("N$_SEQUENCE D$_DATEX S$_DATES");
        return bytes;
    };

    MessageRecorder boxes;
    const QByteArray special = oldRecord(QStringLiteral("_SPECIAL"));
    QDataStream in(special);
    in.setVersion(QDataStream::Qt_4_6);
    BarcodeItem item;
    QVERIFY(item.load(in, 2000020));
    // The longer names must be matched whole: $_DATEX becomes %_DATEX% and not %_DATE% followed by
    // an X. The text is then made anew from the window's values and replaces the stored "old
    // data".
    QCOMPARE(item.specialText(), QStringLiteral("N%_SEQUENCE% D%_DATEX% S%_DATES%"));
    QCOMPARE(item.text(), QStringLiteral("N0042 DMonday S1/2/27"));
    QVERIFY(item.isValid());

    const QByteArray plain = oldRecord(QStringLiteral("_ROW"));
    QDataStream in2(plain);
    in2.setVersion(QDataStream::Qt_4_6);
    BarcodeItem other;
    QVERIFY(other.load(in2, 2000020));
    // With a key other than _SPECIAL the old special text is dropped and the stored data stays.
    QCOMPARE(other.mergeKey(), QStringLiteral("_ROW"));
    QCOMPARE(other.specialText(), QString());
    QCOMPARE(other.text(), QStringLiteral("old data"));
    QCOMPARE(boxes.count(), 0);
}

void TestBarcodeItem::hugeStoredSizeIsRefused()
{
    // 900 x 900 inches: a damaged file, far beyond what scaling allows.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_6);
    // At 203 dpi each side would be 182700 dots, more than 33 thousand million pixels.
    out << false << 0.0 << 0.0 << 1.0 << 0.0 << QStringLiteral("900/1") << QStringLiteral("900/1");
    out << QStringLiteral("huge") << QString() << QString();
    out << qint32(58) << true << QString() << qint32(8) << qint32(3) << false << false << false
        << false << QString() << qint32(0) << qint32(2) << qint32(3);

    MessageRecorder boxes;
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_6);
    BarcodeItem item;
    // Loading still succeeds, since the record itself is complete. Only the picture is refused,
    // and it stays null instead of becoming a block of ink.
    QVERIFY(item.load(in, FileVersion));
    QVERIFY(!item.isValid());
    QVERIFY(item.picture().isNull());
    QCOMPARE(boxes.count(), 1);
    QVERIFY(boxes.texts().at(0).startsWith("bcSaveImageToBufferEx: Invalid image size"));
}

void TestBarcodeItem::specialTextRendersOnceWithItsFinalText()
{
    MessageRecorder boxes;
    m_window.values = {{"code", "123"}};
    BarcodeItem item;
    LinearState s = linearState(13, QStringLiteral("4006381333931").left(12));
    item.setLinearState(&s, AllFields);
    s.mergeKey = QStringLiteral("_SPECIAL");
    s.data = QStringLiteral("%code%");
    item.setLinearState(&s, LinearState::MergeKeyBit | LinearState::DataBit);
    QTRY_VERIFY(!item.isDrawPending());
    boxes.clear(); // "123" is too short for EAN-13: the warning belongs to the edit

    // Taken only after the pending edit has been drawn, or that drawing would be counted with
    // those of the merge.
    const int before = item.renderCount();
    // A value for a key used inside the special text is taken, with result 0, but only put by. The
    // caller ends the row with the key _SPECIAL, and that call fills in the text and draws. A text
    // with several keys is thus not drawn with some of them still old.
    QCOMPARE(item.applyMergeKey(QStringLiteral("code"), QStringLiteral("400638133393")), 0);
    QCOMPARE(item.applyMergeKey(QStringLiteral("_ROW"), QStringLiteral("7")), 1);
    QCOMPARE(item.renderCount(), before); // nothing drawn half-way
    QCOMPARE(item.applyMergeKey(QStringLiteral("_SPECIAL"), QString()), 0);
    QCOMPARE(item.renderCount(), before + 1);
    QVERIFY(!item.isDrawPending());
    QCOMPARE(item.text(), QStringLiteral("400638133393"));
    QVERIFY(item.isValid());
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(kelvane::test::decodeBarcode(item.picture()).text, QStringLiteral("4006381333931"));
}

void TestBarcodeItem::displayTextDropsEscapes()
{
    // In plain characters the input is A, two backslashes, B, one backslash, n, C. The pair
    // becomes one backslash and the escape disappears, as it has nothing to show in a line of
    // text.
    QCOMPARE(BarcodeItem::displayText(QStringLiteral("A\\\\B\\nC")), QStringLiteral("A\\BC"));
    QCOMPARE(BarcodeItem::displayText(QStringLiteral("\\a\\b\\f\\r\\t\\vX\\\\\\\\")), QStringLiteral("X\\\\"));
    QCOMPARE(BarcodeItem::upgradeSpecialText(QStringLiteral("$_DATE $_DATES $_DATEX $_TIME $_ROW")),
             QStringLiteral("%_DATE% %_DATES% %_DATEX% %_TIME% %_ROW%"));
}

void TestBarcodeItem::cloneCopiesEverything()
{
    MessageRecorder boxes;
    BarcodeItem item;
    LinearState s = linearState(8, QStringLiteral("CLONE"));
    // A long name with letters outside ASCII shows that the copy has the whole name and not a
    // shortened one.
    s.fontFamily = QStringLiteral("A family name well beyond thirty-one bytes of UTF-8 \u00e9\u00e9");
    s.textOnTop = true;
    s.ratio = QStringLiteral("1:2.5:1:2.5");
    item.setLinearState(&s, AllFields);
    item.scale(Fraction(2, 1), Fraction());
    item.setRotation(90);
    item.setPos(40, 50);

    std::unique_ptr<CanvasItem> copy(item.clone());
    auto *c = dynamic_cast<BarcodeItem *>(copy.get());
    QVERIFY(c);
    LinearState a, b;
    item.getLinearState(&a);
    c->getLinearState(&b);
    QCOMPARE(b, a);
    QCOMPARE(c->pos(), item.pos());
    QCOMPARE(c->rotationAngle(), 90.0);
    QCOMPARE(c->picture(), item.picture());
    QCOMPARE(c->transform(), item.transform());
    QVERIFY(c->isValid());
    QCOMPARE(boxes.count(), 0);
    // Not drawn again: the copy shares the picture until either is drawn anew.
    QCOMPARE(c->renderCount(), 0);
    // Equal cache keys mean that both pictures share the same pixel data, which is more than the
    // equal contents checked above.
    QCOMPARE(c->picture().cacheKey(), item.picture().cacheKey());
    c->setRotation(0); // a turn shows the same picture turned
    QCOMPARE(c->picture().cacheKey(), item.picture().cacheKey());
    c->render();
    QVERIFY(c->picture().cacheKey() != item.picture().cacheKey());

    // A copy made while the item waits to be drawn anew draws its own.
    item.setText(QStringLiteral("CHANGED"));
    std::unique_ptr<CanvasItem> fresh(item.clone());
    auto *f = static_cast<BarcodeItem *>(fresh.get());
    // The item's picture is out of date at this point, so sharing it would give the copy the old
    // text. The copy is drawn once during clone(), and rendering the original afterwards must give
    // the same picture.
    QCOMPARE(f->renderCount(), 1);
    item.render();
    QCOMPARE(f->picture(), item.picture());
}

// The class with Q_OBJECT is declared in a source file, so the output of moc has to be included
// here, after the declaration.
QTEST_MAIN(TestBarcodeItem)
#include "tst_barcodeitem.moc"
