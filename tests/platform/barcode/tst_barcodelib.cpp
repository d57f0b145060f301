/*
 * Drives the C-style BC barcode calls from settings to pixels: encode() pushes a Setup through the
 * handle's setters and BCCreate, BCSaveImage draws into a QImage, and the image is decoded with
 * ZXing or measured dot by dot. The table-driven tests come in pairs, a _data function that fills
 * the rows and a test that fetches one row per run. A Handle lives inside one test run, so the
 * settings made on it do not reach the next. Error texts are different, as they are fetched by
 * code and without a handle.
 */
#include "barcodelib.h"
#include "decode.h"

#include <QGuiApplication>
#include <QImage>
#include <QTest>

#include <climits>
#include <numeric>

using namespace kelvane::test;

namespace {

// Settings for one run of encode(). The defaults describe a Code 128 barcode, type 20 in the
// tables below, so a test names only what it changes.
struct Setup
{
    int type = 20;
    QByteArray data;
    int cdMethod = 0;
    // Left unset, this reaches the library as an empty string and not as null, because constData()
    // of a null QByteArray still points at a terminator.
    QByteArray ratio;
    // Borrowed, not owned: the text it points at has to live at least until encode() returns. Null
    // means that no format is given.
    const char *format = nullptr;
    bool translateEsc = false;
    // The level is passed on for QR (58) and PDF417 (55), rows and columns for PDF417 alone; with
    // other types the three have no effect.
    int level = 0;
    int rows = 0;
    int columns = 0;
};

// Encodes one barcode; the code of the first failing call, or 0.
int encode(BCHandle h, const Setup &s)
{
    // Each call runs only if those before it returned 0. A non-zero result may therefore come from
    // a refused setting as well as from BCCreate, and the settings after the refused one have not
    // been made.
    if (int c = BCSetBCType(h, s.type))
        return c;
    if (int c = BCSetCDMethod(h, s.cdMethod))
        return c;
    if (int c = BCSetRatioA(h, s.ratio.constData()))
        return c;
    if (int c = BCSetFormatA(h, s.format))
        return c;
    if (int c = BCSetTranslateEsc(h, s.translateEsc))
        return c;
    if (s.type == 58)
        if (int c = BCSet_QR_ECLevel(h, s.level))
            return c;
    if (s.type == 55) {
        if (int c = BCSet_PDF417_ECLevel(h, s.level))
            return c;
        if (int c = BCSet_PDF417_Rows(h, s.rows))
            return c;
        if (int c = BCSet_PDF417_Columns(h, s.columns))
            return c;
    }
    if (int c = BCSetEncodingMode(h, 1))
        return c;
    if (int c = BCSetTextA(h, s.data.constData(), int(s.data.size())))
        return c;
    return BCCreate(h);
}

// The buffer starts as "nothing", so a code for which the library hands out no text shows up as
// that word in the message of a failed check.
QString errorText(int code)
{
    char buffer[256] = "nothing";
    BCGetErrorTextA(code, buffer, sizeof buffer);
    return QString::fromLatin1(buffer);
}

// A handle that frees itself.
struct Handle
{
    // A Handle must stay where it was made: a copy would share h, and both destructors would free
    // it.
    Handle() { BCAlloc(&h); }
    ~Handle() { BCFree(h); }
    // Null before the constructor's body runs. Freeing a null handle only returns an error code,
    // as the last test checks.
    BCHandle h = nullptr;
};

} // namespace

// Qt Test runs the private slots in the order they are declared and finds a test's rows through
// the slot of the same name with _data added, so the two names of a pair have to change together.
class TestBarcodeLib : public QObject
{
    Q_OBJECT

private slots:
    void rendersDecodeBackWithWholeDotModules_data();
    void rendersDecodeBackWithWholeDotModules();
    void refusedDataGivesCodeAndText_data();
    void refusedDataGivesCodeAndText();
    void warningsAreSuccess();
    void errorTextOutlivesHandleAndIsTerminated();
    void symbolThatDoesNotFitIsRefused();
    void code39RatioWidensWideElements();
    void humanReadableTextFollowsPlacementAndColours();
    void codabarStartStopFollowsTheFormat_data();
    void codabarStartStopFollowsTheFormat();
    void eanAndUpcTakeTheirPrintedForm_data();
    void eanAndUpcTakeTheirPrintedForm();
    void squareModulesStaySquare();
    void detachWithoutAttachFails();
};

// Gives 28 runs: 14 barcodes, each at 203 and 300 dpi. The expected text is what a scanner
// returns, which differs from the data where a check digit or start and stop letters are added.
void TestBarcodeLib::rendersDecodeBackWithWholeDotModules_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("cdMethod");
    QTest::addColumn<QByteArray>("ratio");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<double>("dpi");

    const QByteArray qrData = QByteArray("https://example.org/labels?id=").append(QByteArray(70, 'x'));
    const QByteArray pdfData("PDF417 carries forty characters, 1234567");
    struct Row
    {
        const char *name;
        int type;
        QByteArray data;
        int cd;
        QByteArray ratio;
        QString expected;
        QString format;
        QSize size; // hundredths of an inch
    };
    // Two check digits traced: EAN-13 123456789012 sums to 26 + 3 x 22 = 92, which 8 brings to
    // 100. Code 39 ABC123 sums the character values 10 + 11 + 12 + 1 + 2 + 3 = 39, and 39 is the
    // value of $. The EAN-13 data of 13 digits already ends in its check digit and has to come
    // back unchanged.
    const Row rows[] = {
        {"Code 128", 20, "ABC-12345", 0, {}, "ABC-12345", "Code128", {200, 50}},
        {"Code 128 B", 60, "abc", 0, {}, "abc", "Code128", {150, 50}},
        {"Code 128 C", 61, "123456", 0, {}, "123456", "Code128", {150, 50}},
        {"Code 39 check digit", 8, "ABC123", 3, {}, "ABC123$", "Code39", {250, 50}},
        {"Code 39 ratio 3:1", 8, "KV-42", 0, "1:3:1:3", "KV-42", "Code39", {250, 50}},
        {"Code 39 ratio 2.5:1", 8, "KV-42", 0, "1:2.5:1:2.5", "KV-42", "Code39", {250, 50}},
        {"EAN-13", 13, "123456789012", 0, {}, "1234567890128", "EAN-13", {150, 80}},
        {"EAN-13 with check", 13, "4006381333931", 0, {}, "4006381333931", "EAN-13", {150, 80}},
        {"EAN-8", 10, "1234567", 0, {}, "12345670", "EAN-8", {100, 60}},
        {"UPC-A", 34, "12345678901", 0, {}, "123456789012", "UPC-A", {150, 80}},
        {"Codabar", 18, "123456", 0, {}, "A123456B", "Codabar", {200, 50}},
        {"Data Matrix", 71, "Hello 123", 0, {}, "Hello 123", "DataMatrix", {80, 80}},
        {"PDF417", 55, pdfData, 0, {}, QString::fromLatin1(pdfData), "PDF417", {250, 100}},
        {"QR", 58, qrData, 0, {}, QString::fromLatin1(qrData), "QRCode", {120, 120}},
    };
    // Sizes become dots with the fraction cut off: 200 x 50 hundredths of an inch at 203 dpi are
    // 406 x 101 dots.
    for (double dpi : {203.0, 300.0})
        for (const Row &r : rows)
            QTest::addRow("%s at %d dpi", r.name, int(dpi))
                << r.type << r.data << r.cd << r.ratio << r.expected << r.format
                << QSize(int(r.size.width() * dpi / 100), int(r.size.height() * dpi / 100)) << dpi;
}

void TestBarcodeLib::rendersDecodeBackWithWholeDotModules()
{
    QFETCH(int, type);
    QFETCH(QByteArray, data);
    QFETCH(int, cdMethod);
    QFETCH(QByteArray, ratio);
    QFETCH(QString, expected);
    QFETCH(QString, format);
    QFETCH(QSize, pixels);
    QFETCH(double, dpi);

    Handle bc;
    Setup s;
    s.type = type;
    s.data = data;
    s.cdMethod = cdMethod;
    s.ratio = ratio;
    // Codabar needs start and stop letters. In the format the data takes the place of &, so 123456
    // becomes A123456B; without a format the bare digits are refused, as the next table shows.
    s.format = type == 18 ? "A&B" : nullptr;
    s.level = 2;
    s.rows = 3;
    s.columns = 2;
    QCOMPARE(encode(bc.h, s), 0);
    QImage image;
    QCOMPARE(BCSaveImage(bc.h, &image, pixels.width(), pixels.height(), dpi, dpi), 0);
    QCOMPARE(image.size(), pixels);
    // Pure black and white means no blended dots at the edges, so the run widths below are exact
    // counts of dots.
    QVERIFY(onlyTwoColours(image, qRgb(0, 0, 0), qRgb(255, 255, 255)));

    const Decoded d = decodeBarcode(image);
    QCOMPARE(d.format, format);
    QCOMPARE(d.text, expected);

    // Every bar and space is a whole multiple of the narrow module (Code 39 wide elements
    // at 2.5:1 excepted), and that module is more than one dot at these sizes.
    const bool matrix = type == 55 || type == 58 || type == 71;
    const QList<int> runs = runWidths(image, image.height() / 2);
    // Has to come before min_element, whose result for an empty list is end() and must not be
    // dereferenced.
    QVERIFY(!runs.isEmpty());
    const int narrow = *std::min_element(runs.begin(), runs.end());
    QVERIFY2(narrow >= 2 || type == 55, qPrintable(QString::number(narrow)));
    // At 2.5:1 a module of two dots gives wide elements of five, and 5 % 2 is 1, so the rule of
    // whole multiples cannot be asked of that ratio.
    if (ratio != "1:2.5:1:2.5")
        for (int w : runs)
            QVERIFY2(w % narrow == 0, qPrintable(QStringLiteral("run %1, module %2").arg(w).arg(narrow)));
    // PDF417 is left out because its rows are taller than its modules are wide, so its shortest
    // vertical run is not one module.
    if (matrix && type != 55) {
        const QList<int> column = runWidths(image, image.width() / 2, true);
        const int module = *std::min_element(column.begin(), column.end());
        QCOMPARE(module, narrow); // square modules
        for (int w : column)
            QCOMPARE(w % module, 0);
    }
}

// In these rows 5 answers a wrong amount of data, 6 characters or a number system the type cannot
// take, 7 a wrong check digit, and 8 an unsupported type or a bad start/stop format. The text
// column need only be a part of the library's message, so a row can pin the telling words and
// leave the rest free.
void TestBarcodeLib::refusedDataGivesCodeAndText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("codabarFormat");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");

    QTest::newRow("EAN-13 short") << 13 << QByteArray("12345678901") << QByteArray() << 5
                                  << "EAN-13 needs 12 digits (13 with the check digit), not 11";
    QTest::newRow("EAN-13 letters") << 13 << QByteArray("12345678901A") << QByteArray() << 6
                                    << "digits only";
    // The digits before the last sum to 26 + 3 x 22 = 92, so the check digit has to be 8 and the 0
    // is refused.
    QTest::newRow("EAN-13 bad check digit") << 13 << QByteArray("1234567890120") << QByteArray() << 7
                                            << "Invalid check digit '0', expecting '8'";
    // Seven digits would do for a plain EAN-8, but the add-on brings two more, hence nine.
    QTest::newRow("EAN-8+2 wrong length") << 11 << QByteArray("1234567") << QByteArray() << 5
                                          << "EAN-8+2 needs 9 digits";
    QTest::newRow("UPC-A short") << 34 << QByteArray("1234567890") << QByteArray() << 5 << "UPC-A needs 11";
    QTest::newRow("UPC-E number system") << 37 << QByteArray("5123456") << QByteArray() << 6
                                         << "UPC-E data must begin with its number system, 0 or 1, not 5";
    QTest::newRow("Code 128 C odd") << 61 << QByteArray("12345") << QByteArray() << 5 << "even number";
    QTest::newRow("Code 128 C letters") << 61 << QByteArray("12a4") << QByteArray() << 6 << "digits only";
    QTest::newRow("Code 128 A lower case") << 59 << QByteArray("abc") << QByteArray() << 6
                                           << "Code 128 A cannot encode 'a'";
    QTest::newRow("Code 39 invalid character") << 8 << QByteArray("AB~C") << QByteArray() << 6
                                               << "Invalid character";
    QTest::newRow("Codabar bad start/stop") << 18 << QByteArray("123") << QByteArray("X&B") << 8
                                            << "Codabar start/stop \"X&B\"";
    QTest::newRow("Codabar without start/stop") << 18 << QByteArray("123") << QByteArray() << 6
                                                << "Error";
    // A QR symbol holds at most 7,089 digits, so 8,001 characters cannot fit at any size.
    QTest::newRow("QR too long") << 58 << QByteArray(8000, '7').append("x") << QByteArray() << 5
                                 << "Error";
    QTest::newRow("unsupported type") << 999 << QByteArray("1") << QByteArray() << 8
                                      << "Barcode type 999 is not supported";
}

void TestBarcodeLib::refusedDataGivesCodeAndText()
{
    QFETCH(int, type);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, codabarFormat);
    QFETCH(int, code);
    QFETCH(QString, text);

    Handle bc;
    Setup s;
    s.type = type;
    s.data = data;
    // A null QByteArray in the table stands for no format at all and becomes a null pointer; an
    // empty but non-null one would be passed as an empty string.
    s.format = codabarFormat.isNull() ? nullptr : codabarFormat.constData();
    QCOMPARE(encode(bc.h, s), code);
    QVERIFY2(errorText(code).contains(text), qPrintable(errorText(code)));
    QImage image;
    // After a failed encode() there is nothing to draw: saving has an error of its own and leaves
    // the caller's image null.
    QCOMPARE(BCSaveImage(bc.h, &image, 300, 300, 300, 300), int(BC_ERROR_NOT_CREATED));
    QVERIFY(image.isNull());
    // A refused setting is not quietly replaced by the one before: creating fails too.
    QCOMPARE(BCCreate(bc.h), code);
}

void TestBarcodeLib::warningsAreSuccess()
{
    Handle bc;
    Setup s;
    s.type = 55;
    s.data = "hello world";
    s.level = 2;
    s.rows = 3;
    s.columns = 2;
    // PDF417 level 2 takes 8 codewords for error correction alone, while 3 rows of 2 columns hold
    // only 6. The symbol has to grow beyond the rows asked for, which counts as success with a
    // warning.
    QCOMPARE(encode(bc.h, s), 0);
    QVERIFY(QByteArray(BCGetWarningTextA(bc.h)).contains("Rows increased"));
    QCOMPARE(BCGet_PDF417_Rows(bc.h), 3); // the setting stays as given
}

void TestBarcodeLib::errorTextOutlivesHandleAndIsTerminated()
{
    int code = 0;
    {
        // The inner block destroys the handle before the text is asked for, so the text has to be
        // kept somewhere other than in the handle.
        Handle bc;
        Setup s;
        s.type = 13;
        s.data = "12345678901";
        code = encode(bc.h, s);
    }
    QCOMPARE(code, 5);
    char small[10];
    // Filling with x means that the terminator checked below has to be written by the call. Ten
    // bytes leave room for nine characters, and nine is also the value returned.
    std::fill(std::begin(small), std::end(small), 'x');
    QCOMPARE(BCGetErrorTextA(code, small, sizeof small), 9);
    QCOMPARE(QByteArray(small), QByteArray("EAN-13 ne"));
    // Another code's text is not handed out for this one: the buffer stays as it was.
    char other[40] = "Barcode library function failed!";
    QCOMPARE(BCGetErrorTextA(6, other, sizeof other), 0);
    QCOMPARE(QByteArray(other), QByteArray("Barcode library function failed!"));
}

void TestBarcodeLib::symbolThatDoesNotFitIsRefused()
{
    Handle bc;
    Setup s;
    // Code 128 takes 11 modules for each character, the start and the check character, and 13 for
    // the stop: 22 x 11 + 13 = 255.
    s.data = "ABCDEFGHIJKLMNOPQRST"; // 20 characters, 255 modules
    QCOMPARE(encode(bc.h, s), 0);
    QImage image;
    QCOMPARE(BCSaveImage(bc.h, &image, 200, 100, 203, 203), int(BC_ERROR_IMAGE_SIZE));
    QVERIFY(errorText(BC_ERROR_IMAGE_SIZE).contains("needs at least"));
    QVERIFY(image.isNull());
    QCOMPARE(BCSaveImage(bc.h, &image, 255, 100, 203, 203), 0); // one dot a module fits
    // The symbol has 22 x 6 + 7 = 139 bars and spaces and here fills the whole width. The corner
    // pixel is then a bar, so runWidths takes the bar colour for the background and drops the
    // first and last bar, which leaves 137, still an odd number.
    QCOMPARE(runWidths(image, 50).size() % 2, 1);
}

void TestBarcodeLib::code39RatioWidensWideElements()
{
    Handle bc;
    Setup s;
    s.type = 8;
    s.data = "A";
    QCOMPARE(encode(bc.h, s), 0);
    QImage plain;
    QCOMPARE(BCSaveImage(bc.h, &plain, 400, 60, 300, 300), 0);
    // The ratio is changed after BCCreate, and the next save has to show it without encoding
    // again.
    QCOMPARE(BCSetRatioA(bc.h, "1:3:1:3"), 0);
    QImage wide;
    QCOMPARE(BCSaveImage(bc.h, &wide, 400, 60, 300, 300), 0);

    // Reduces a row to its distinct widths in rising order. std::unique removes only equal
    // neighbours, so the list is sorted first. Code 39 has to give exactly two widths, narrow and
    // wide: 1:2 without a ratio set, 1:3 after "1:3:1:3".
    auto widths = [](const QImage &img) {
        QList<int> runs = runWidths(img, 30);
        std::sort(runs.begin(), runs.end());
        runs.erase(std::unique(runs.begin(), runs.end()), runs.end());
        return runs;
    };
    const QList<int> a = widths(plain), b = widths(wide);
    QCOMPARE(a.size(), 2);
    QCOMPARE(a.at(1), 2 * a.at(0));
    QCOMPARE(b.size(), 2);
    QCOMPARE(b.at(1), 3 * b.at(0));

    // A refused ratio leaves the last accepted one in place, which the getter confirms.
    QCOMPARE(BCSetRatioA(bc.h, "1:7:1:3"), int(BC_ERROR_INVALID_OPTION));
    QCOMPARE(BCSetRatioA(bc.h, "two to one"), int(BC_ERROR_INVALID_OPTION));
    QCOMPARE(QByteArray(BCGetRatioA(bc.h)), QByteArray("1:3:1:3"));
}

void TestBarcodeLib::humanReadableTextFollowsPlacementAndColours()
{
    Handle bc;
    Setup s;
    s.data = "KV-42";
    QCOMPARE(encode(bc.h, s), 0);
    // The font is edited through the pointer the library returns and then handed back with
    // BCSetLogFont. The same pointer is used again at the end of this test.
    BCFont *font = BCGetLogFont(bc.h);
    font->height = 10;
    std::strncpy(font->faceName, "Liberation Sans", sizeof font->faceName - 1);
    QCOMPARE(BCSetLogFont(bc.h, font), 0);
    // Colour numbers hold blue in the high byte and red in the low one: 0x0000C8 is red 200,
    // 0xC80000 is blue 200, and 0x00FFFF is red and green at 255.
    QCOMPARE(BCSetColorBC(bc.h, 0x0000C8), 0);   // red bars
    QCOMPARE(BCSetColorFont(bc.h, 0xC80000), 0); // blue text
    QCOMPARE(BCSetColorBk(bc.h, 0x00FFFF), 0);   // yellow label

    // Lists the rows holding at least one pixel of exactly this colour. Bars and text have
    // different colours, so their positions can be told apart; blended pixels would not count.
    auto rowsWith = [](const QImage &img, QRgb colour) {
        QList<int> rows;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) == colour) {
                    rows.append(y);
                    break;
                }
        return rows;
    };
    const QRgb red = qRgb(200, 0, 0), blue = qRgb(0, 0, 200);

    QCOMPARE(BCSetPrintText(bc.h, true, false), 0);
    QImage below;
    QCOMPARE(BCSaveImage(bc.h, &below, 300, 150, 203, 203), 0);
    QCOMPARE(below.pixel(0, 0), qRgb(255, 255, 0));
    const QList<int> barsBelow = rowsWith(below, red), textBelow = rowsWith(below, blue);
    QVERIFY(!barsBelow.isEmpty() && !textBelow.isEmpty());
    QVERIFY(textBelow.first() > barsBelow.last());
    // Ten points at 203 dpi are 10 x 203 / 72 = 28.2 dots, and the ink of this text has to be
    // lower than that.
    QVERIFY(textBelow.last() - textBelow.first() < 28); // 10 pt at 203 dpi

    // The last argument puts the text above the bars; with false it stood below.
    QCOMPARE(BCSetPrintText(bc.h, true, true), 0);
    QImage above;
    QCOMPARE(BCSaveImage(bc.h, &above, 300, 150, 203, 203), 0);
    const QList<int> barsAbove = rowsWith(above, red), textAbove = rowsWith(above, blue);
    QVERIFY(textAbove.last() < barsAbove.first());
    QCOMPARE(decodeBarcode(above).text, QStringLiteral("KV-42"));

    // Left and right alignment move the text to the bars' edges.
    auto firstTextColumn = [&](const QImage &img) {
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (img.pixel(x, y) == blue)
                    return x;
        return -1;
    };
    // Alignment 1 is left and 2 is right. The image saved before any alignment was set serves as
    // the middle position that both are compared with.
    QCOMPARE(BCSetTextAlignment(bc.h, 1), 0);
    QImage left;
    QCOMPARE(BCSaveImage(bc.h, &left, 300, 150, 203, 203), 0);
    QCOMPARE(BCSetTextAlignment(bc.h, 2), 0);
    QImage right;
    QCOMPARE(BCSaveImage(bc.h, &right, 300, 150, 203, 203), 0);
    QVERIFY(firstTextColumn(left) < firstTextColumn(above));
    QVERIFY(firstTextColumn(right) > firstTextColumn(above));

    // A display text that differs from the data is shown as given.
    QCOMPARE(BCSetDisplayTextA(bc.h, "X"), 0);
    QImage shortText;
    QCOMPARE(BCSaveImage(bc.h, &shortText, 300, 150, 203, 203), 0);
    QVERIFY(firstTextColumn(shortText) > firstTextColumn(right) - 1);

    // No room for bars below the text, nor for a font taller than any image.
    QImage tooLow;
    QCOMPARE(BCSaveImage(bc.h, &tooLow, 300, 20, 203, 203), int(BC_ERROR_IMAGE_SIZE));
    // BCSetLogFont takes both heights, and the refusal comes when drawing. 7,000 points are about
    // 19,700 dots at 203 dpi, while INT_MAX times the resolution no longer fits an int and still
    // has to end in the size error.
    for (int points : {7000, INT_MAX}) {
        font->height = points;
        QCOMPARE(BCSetLogFont(bc.h, font), 0);
        QCOMPARE(BCSaveImage(bc.h, &tooLow, 300, 150, 203, 203), int(BC_ERROR_IMAGE_SIZE));
    }
}

// The letters around & become start and stop, in upper case whatever the format uses. A bare &
// adds nothing, so the data has to bring its own letters.
void TestBarcodeLib::codabarStartStopFollowsTheFormat_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("decoded");

    QTest::newRow("A&B") << QByteArray("A&B") << QByteArray("40156") << "A40156B";
    QTest::newRow("lower case") << QByteArray("c&d") << QByteArray("40156") << "C40156D";
    QTest::newRow("data carries its own") << QByteArray("&") << QByteArray("D40156A") << "D40156A";
}

void TestBarcodeLib::codabarStartStopFollowsTheFormat()
{
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, data);
    QFETCH(QString, decoded);

    Handle bc;
    Setup s;
    s.type = 18;
    s.data = data;
    s.format = format.constData();
    QCOMPARE(encode(bc.h, s), 0);
    QImage image;
    QCOMPARE(BCSaveImage(bc.h, &image, 400, 100, 203, 203), 0);
    QCOMPARE(decodeBarcode(image).text, decoded);
}

// digitLeft and digitRight tell whether a digit is printed outside the first and last bar. EAN-13
// sets its first digit to the left, EAN-8 keeps its digits under the bars, and UPC puts one on
// each side.
void TestBarcodeLib::eanAndUpcTakeTheirPrintedForm_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("digitLeft");
    QTest::addColumn<bool>("digitRight");
    QTest::addColumn<QString>("decoded");

    QTest::newRow("EAN-13") << 13 << QByteArray("400638133393") << true << false << "4006381333931";
    QTest::newRow("EAN-8") << 10 << QByteArray("9638507") << false << false << "96385074";
    QTest::newRow("UPC-A") << 34 << QByteArray("03600029145") << true << true << "036000291452";
    // UPC-E takes its check digit from the UPC-A number it shortens: 0123456 stands for
    // 01234500006, which sums to 3 x 12 + 9 = 45, so the digit is 5.
    QTest::newRow("UPC-E") << 37 << QByteArray("0123456") << true << true << "01234565";
    // Twelve digits of EAN-13 followed by the five of the add-on. The decoded text holds the main
    // symbol with its check digit 1 and not the add-on.
    QTest::newRow("EAN-13+5") << 15 << QByteArray("40063813339312345") << true << false << "4006381333931";
}

void TestBarcodeLib::eanAndUpcTakeTheirPrintedForm()
{
    QFETCH(int, type);
    QFETCH(QByteArray, data);
    QFETCH(bool, digitLeft);
    QFETCH(bool, digitRight);
    QFETCH(QString, decoded);

    Handle bc;
    Setup s;
    s.type = type;
    s.data = data;
    QCOMPARE(encode(bc.h, s), 0);
    BCFont *font = BCGetLogFont(bc.h);
    font->height = 8;
    QCOMPARE(BCSetLogFont(bc.h, font), 0);
    QCOMPARE(BCSetColorFont(bc.h, 0xC80000), 0); // blue digits, black bars
    QCOMPARE(BCSetPrintText(bc.h, true, false), 0);
    QImage image;
    QCOMPARE(BCSaveImage(bc.h, &image, 400, 150, 203, 203), 0);
    QCOMPARE(decodeBarcode(image).text, decoded);

    const QRgb black = qRgb(0, 0, 0), blue = qRgb(0, 0, 200);
    // Gives the lowest row with this colour in a column, or -1 if there is none. Rows count
    // downwards, so a greater number means that the ink reaches further down.
    auto columnInk = [&](int x, QRgb colour) {
        int bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) == colour)
                bottom = y;
        return bottom;
    };
    // The barcode has decoded by now, so there are black columns and both searches end inside the
    // image.
    int firstBar = 0;
    while (columnInk(firstBar, black) < 0)
        ++firstBar;
    int lastBar = image.width() - 1;
    while (columnInk(lastBar, black) < 0)
        --lastBar;
    // The start guard reaches further down than the bars beside the centre.
    const int guardBottom = columnInk(firstBar, black);
    // Takes the shortest reach among the left-hand bars. The search stops 20 columns before the
    // middle, at column 180, to keep clear of a centre guard, which is long as well.
    int ordinaryBottom = guardBottom;
    for (int x = firstBar; x < image.width() / 2 - 20; ++x)
        if (columnInk(x, black) >= 0)
            ordinaryBottom = std::min(ordinaryBottom, columnInk(x, black));
    QVERIFY2(guardBottom > ordinaryBottom, qPrintable(QStringLiteral("%1 %2").arg(guardBottom).arg(ordinaryBottom)));

    // The range includes from but not to, and is clipped to the image so that pixel() is not asked
    // for a column outside it.
    auto inkBetween = [&](int from, int to) {
        for (int x = std::max(0, from); x < std::min(image.width(), to); ++x)
            if (columnInk(x, blue) >= 0)
                return true;
        return false;
    };
    QCOMPARE(inkBetween(0, firstBar), digitLeft);
    // With an add-on the last bar belongs to the add-on, so ink to the right of it says nothing
    // about the main symbol; the top ten rows over its last 41 columns are searched instead.
    if (type != 15)
        QCOMPARE(inkBetween(lastBar + 1, image.width()), digitRight);
    else { // the add-on digits stand above the add-on's bars
        bool digitsOnTop = false;
        for (int x = lastBar - 40; x <= lastBar; ++x)
            for (int y = 0; y < 10; ++y)
                digitsOnTop = digitsOnTop || image.pixel(x, y) == blue;
        QVERIFY(digitsOnTop);
    }
}

void TestBarcodeLib::squareModulesStaySquare()
{
    Handle bc;
    Setup s;
    s.type = 58;
    s.data = "square";
    QCOMPARE(encode(bc.h, s), 0);
    QImage image;
    QCOMPARE(BCSaveImage(bc.h, &image, 300, 180, 300, 300), 0);
    const QList<int> across = runWidths(image, 90), down = runWidths(image, 150, true);
    const int a = *std::min_element(across.begin(), across.end());
    const int d = *std::min_element(down.begin(), down.end());
    QCOMPARE(a, d);
    // Six characters fit the smallest QR symbol, 21 modules a side. The height limits the module:
    // 180 / 21 gives 8 whole dots, although the width would allow 14.
    QCOMPARE(a, 180 / 21);
    QCOMPARE(decodeBarcode(image).text, QStringLiteral("square"));
}

void TestBarcodeLib::detachWithoutAttachFails()
{
    // These two calls return 1 for success and 0 for failure, the other way round from the calls
    // that return an error code. One attach pays for one detach.
    QCOMPARE(BCAttach(), 1);
    QCOMPARE(BCDetach(), 1);
    QCOMPARE(BCDetach(), 0);
    QCOMPARE(BCSetBCType(nullptr, 20), int(BC_ERROR_INVALID_HANDLE));
    QCOMPARE(BCFree(nullptr), int(BC_ERROR_INVALID_HANDLE));
}

// Drawing text into a QImage needs a QGuiApplication, which this macro creates when the test is
// built with Qt Gui.
QTEST_MAIN(TestBarcodeLib)
#include "tst_barcodelib.moc"
