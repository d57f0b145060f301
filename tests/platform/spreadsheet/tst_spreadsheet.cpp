#include "spreadsheet.h"

#include "testsupport.h"
#include "xlsfixture.h"
#include "xlsxfixture.h"

#include <QFileInfo>
#include <QTest>

namespace {

// A minimal package as other writers make it: no package relationships, the workbook's
// relationships with absolute targets, cells without references, rich and phonetic
// runs, inline strings, rows and cells out of order.
QList<QPair<QString, QByteArray>> package(const QByteArray &sheet1, const QByteArray &sheet2)
{
    return {
        {"xl/workbook.xml",
         "<workbook xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'\n"
          "              xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'>\n"
          "            <workbookPr date1904='true'/>\n"
          "            <bookViews><workbookView activeTab='1'/><workbookView activeTab='0'/></bookViews>\n"
          "            <sheets><sheet name='One' sheetId='1' r:id='rId1'/>\n"
          "                    <sheet name='Two' sheetId='2' r:id='rId2'/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>\n"
          "            <Relationship Id='rId1' Type='http://x/worksheet' Target='/xl/sheets/a.xml'/>\n"
          "            <Relationship Id='rId2' Type='http://x/worksheet' Target='sheets/b.xml'/>\n"
          "            <Relationship Id='rId3' Type='http://x/sharedStrings' Target='strings.xml'/>\n"
          "            <Relationship Id='rId4' Type='http://x/styles' Target='styles.xml'/>\n"
          "            </Relationships>"},
        {"xl/strings.xml",
         "<sst><si><t>plain</t></si>\n"
          "                 <si><r><t>ri</t></r><r><rPr/><t xml:space='preserve'>ch </t></r>\n"
          "                     <rPh><t>PHONETIC</t></rPh></si></sst>"},
        {"xl/styles.xml",
         "<styleSheet><numFmts><numFmt numFmtId='164' formatCode='d/m/yy\\ &quot;h&quot;'/>\n"
          "              <numFmt numFmtId='165' formatCode='0.0&quot; days&quot;'/></numFmts>\n"
          "              <cellStyleXfs><xf numFmtId='3'><alignment horizontal='right'/></xf></cellStyleXfs>\n"
          "              <cellXfs><xf numFmtId='0'/>\n"
          "                       <xf numFmtId='164'><alignment horizontal='centerContinuous' vertical='distributed'/></xf>\n"
          "                       <xf numFmtId='165'/><xf numFmtId='22'/></cellXfs></styleSheet>"},
        {"xl/sheets/a.xml", sheet1},
        {"xl/sheets/b.xml", sheet2},
    };
}

const QByteArray sheetTwo = "<worksheet><sheetData>\n"
          "    <row r='3'><c r='B3' s='2'><v>1.5</v></c><c r='A3' t='s'><v>0</v></c></row>\n"
          "    <row><c t='s'><v>1</v></c><c t='inlineStr'><is><t>in</t><r><t>line</t></r></is></c>\n"
          "         <c s='1'><v>45000.25</v></c><c s='3'/><c t='b'><v>1</v></c>\n"
          "         <c t='e'><f>1/0</f><v>#DIV/0!</v></c><c s='1' t='str'><f>A1</f><v>text</v></c></row>\n"
          "    <row r='1'><c r='C1'><v>7</v></c></row>\n"
          "    <row r='3'><c r='A3'><v>2</v></c></row>\n"
          "    <row r='9'><c r='H9' s='1'/></row>\n"
          "    </sheetData></worksheet>";

} // namespace

class TestSpreadsheet : public QObject
{
    Q_OBJECT

    QString dir;

private slots:
    void initTestCase() { dir = kelvane::test::freshDir(QStringLiteral("spreadsheet")); }

    void readsWhatOtherWritersWrite()
    {
        const QString path = dir + QStringLiteral("/other.xlsx");
        xlsxfixture::writePackage(path, package("<worksheet/>", sheetTwo));
        xl::Book book(xl::Book::Xml);
        QVERIFY2(book.load(path), book.errorMessage());
        QCOMPARE(book.sheetCount(), 2);
        QCOMPARE(book.activeSheet(), 1);
        QVERIFY(book.isDate1904());
        xl::Sheet *sheet = book.getSheet(book.activeSheet());
        QVERIFY(sheet);
        QCOMPARE(sheet->name(), QStringLiteral("Two"));

        // Row 4 (index 3) has no references: its cells count from column A.
        QCOMPARE(sheet->lastRow(), 4);
        QCOMPARE(sheet->lastCol(), 7);
        QCOMPARE(sheet->readStr(3, 0), QStringLiteral("rich "));
        QCOMPARE(sheet->readStr(3, 1), QStringLiteral("inline"));
        const xl::Format *format = nullptr;
        QCOMPARE(sheet->readNum(3, 2, &format), 45000.25);
        QVERIFY(format);
        QCOMPARE(format->numFormat(), 164);
        QCOMPARE(format->alignH(), int(xl::AlignHMerge));
        QCOMPARE(format->alignV(), int(xl::AlignVDistributed));
        QCOMPARE(sheet->cellType(3, 3), xl::CellBlank);
        QCOMPARE(sheet->readBool(3, 4), true);
        QCOMPARE(sheet->readError(3, 5), int(xl::ErrorDiv0));
        QVERIFY(sheet->isFormula(3, 5));
        QCOMPARE(sheet->cellType(3, 6), xl::CellString);
        QCOMPARE(sheet->readStr(3, 6), QStringLiteral("text"));
        QCOMPARE(sheet->cellType(0, 2), xl::CellNumber);

        // Row 3 given twice, its cells out of order: sorted, the later A3 kept.
        QCOMPARE(sheet->cellType(2, 0), xl::CellNumber);
        QCOMPARE(sheet->readNum(2, 0), 2.0);
        QCOMPARE(sheet->readNum(2, 1), 1.5);

        // Date formats, built in and the workbook's own; text in quotes does not count.
        QVERIFY(sheet->isDate(3, 2));
        QVERIFY(!sheet->isDate(2, 1));
        QVERIFY(book.isDateFormat(22));
        QVERIFY(!book.isDateFormat(4));
        QCOMPARE(book.customNumFormat(165), QStringLiteral("0.0\" days\""));
        QCOMPARE(book.customNumFormat(4), QString());
    }

    void readsOfTheWrongKindFailThroughTheMessage()
    {
        const QString path = dir + QStringLiteral("/kinds.xlsx");
        xlsxfixture::writePackage(path, package("<worksheet/>", sheetTwo));
        xl::Book book(xl::Book::Xml);
        QVERIFY(book.load(path));
        const xl::Sheet *sheet = book.getSheet(1);
        const xl::Format someFormat;
        const xl::Format *format = &someFormat;
        QCOMPARE(sheet->readNum(3, 0, &format), 0.0);
        QVERIFY(!format);
        QVERIFY(qstrcmp(book.errorMessage(), "ok") != 0);
        QCOMPARE(sheet->readNum(0, 2), 7.0);
        QCOMPARE(book.errorMessage(), "ok");
        QCOMPARE(sheet->readError(20, 20), int(xl::ErrorNone));
        QVERIFY(qstrcmp(book.errorMessage(), "ok") != 0);
        QVERIFY(!sheet->cellFormat(20, 20));
    }

    void aDamagedSheetBehindTheActiveOneStillLoads()
    {
        const QString path = dir + QStringLiteral("/behind.xlsx");
        xlsxfixture::writePackage(path, package("<worksheet><sheetData><row>", sheetTwo));
        xl::Book book(xl::Book::Xml);
        QVERIFY(book.load(path));
        QVERIFY(book.getSheet(1));
        QVERIFY(!book.getSheet(0));
        QVERIFY(QByteArray(book.errorMessage()).contains("xl/sheets/a.xml"));
        QVERIFY(!book.getSheet(2));
    }

    // A small package whose shared strings unpack past the cap: refused with a message
    // that names the file and the part, and the workbook keeps what it held.
    void aPartThatUnpacksPastTheCapIsRefused()
    {
        const QString path = dir + QStringLiteral("/bomb.xlsx");
        auto parts = package("<worksheet/>", sheetTwo);
        for (auto &part : parts) {
            if (part.first == QLatin1String("xl/strings.xml"))
                part.second = "<sst>" + QByteArray(xl::MaxPartBytes, ' ') + "<si><t>x</t></si></sst>";
        }
        xlsxfixture::writePackage(path, parts);
        QVERIFY(QFileInfo(path).size() < xl::MaxPartBytes / 100);

        const QString good = dir + QStringLiteral("/good.xlsx");
        xlsxfixture::writePackage(good, package("<worksheet/>", sheetTwo));
        xl::Book book(xl::Book::Xml);
        QVERIFY(book.load(good));
        QVERIFY(!book.load(path));
        const QByteArray message = book.errorMessage();
        QVERIFY2(message.contains("\"bomb.xlsx\"") && message.contains("xl/strings.xml")
                     && message.contains("128 MB"),
                 message.constData());
        QCOMPARE(book.sheetCount(), 2);
        QCOMPARE(book.getSheet(1)->readNum(0, 2), 7.0);
    }

    void readsBinaryWorkbooks()
    {
        const QString path = xlsfixture::writeSample(dir + QStringLiteral("/sample.xls"));
        xl::Book book(xl::Book::Binary);
        QVERIFY2(book.load(path), book.errorMessage());
        QCOMPARE(book.sheetCount(), 2);
        QCOMPARE(book.activeSheet(), 1);
        QVERIFY(!book.isDate1904());
        const xl::Sheet *sheet = book.getSheet(1);
        QVERIFY(sheet);
        QCOMPARE(sheet->name(), QStringLiteral("Two"));
        QCOMPARE(sheet->lastRow(), 4);
        QCOMPARE(sheet->lastCol(), 6);

        QCOMPARE(sheet->readStr(0, 0), QStringLiteral("Name"));
        QCOMPARE(sheet->readStr(0, 1), QStringLiteral("Label"));
        const xl::Format *format = nullptr;
        QCOMPARE(sheet->readNum(1, 0, &format), 2.24);
        QCOMPARE(format->numFormat(), 164);
        QCOMPARE(format->alignH(), int(xl::AlignHCenter));
        QCOMPARE(format->alignV(), int(xl::AlignVTop));
        QCOMPARE(sheet->readNum(1, 1), 1234.56);
        QCOMPARE(sheet->readNum(1, 2), -7.0);
        QCOMPARE(sheet->readNum(1, 3), 46368.0);
        QVERIFY(sheet->isDate(1, 3));
        QVERIFY(!sheet->isDate(1, 0));
        QCOMPARE(sheet->readBool(2, 0), true);
        QCOMPARE(sheet->readError(2, 1), int(xl::ErrorNA));
        QCOMPARE(sheet->readNum(2, 2), 12.5);
        QVERIFY(sheet->isFormula(2, 2));
        QCOMPARE(sheet->readStr(2, 3), QStringLiteral("calc"));
        QCOMPARE(sheet->readBool(2, 4), true);
        QCOMPARE(sheet->readError(2, 5), int(xl::ErrorDiv0));
        QCOMPARE(sheet->readStr(3, 0), QStringLiteral("ABCDEFGH"));
        QCOMPARE(sheet->readStr(3, 1), QStringLiteral("Rich"));
        QCOMPARE(sheet->readStr(3, 2), QString::fromUtf8("€uro"));
        QCOMPARE(sheet->readStr(3, 3), QString::fromUtf8("Größe"));
        QCOMPARE(sheet->cellType(9, 9), xl::CellBlank);
        QCOMPARE(book.customNumFormat(164), QStringLiteral("0.0"));

        QCOMPARE(book.getSheet(0)->readStr(0, 0), QString::fromUtf8("Größe"));
    }

    // The same run of blank cells given over and over, then a number in it: the cells
    // given again are folded as they come (past a million), and the last given stands.
    void cellsGivenAgainAreFolded()
    {
        using namespace xlsfixture;
        QByteArray blanks = u16(0) + u16(0);
        for (int col = 0; col < 256; ++col)
            blanks += u16(0);
        blanks += u16(255);
        const QByteArray run = record(0x00BE, blanks);
        QByteArray sheet = bof(0x10);
        for (int i = 0; i < 5000; ++i)
            sheet += run;
        sheet += cell(0x0203, 0, 3, 0, f64(7.0)) + record(0x00BE, u16(1) + u16(0) + u16(0) + u16(0) + u16(1))
            + eof();
        const QString path = writeSample(dir + QStringLiteral("/again.xls"), sheet);
        xl::Book book(xl::Book::Binary);
        QVERIFY(book.load(path));
        const xl::Sheet *folded = book.getSheet(1);
        QVERIFY(folded);
        QCOMPARE(folded->readNum(0, 3), 7.0);
        QCOMPARE(folded->cellType(0, 255), xl::CellBlank);
        QCOMPARE(folded->cellType(1, 1), xl::CellBlank);
        QCOMPARE(folded->cellType(0, 256), xl::CellEmpty);
        QCOMPARE(folded->lastRow(), 1);
        QCOMPARE(folded->lastCol(), 4);
    }

    void damagedBinaryWorkbooksAreRefused_data()
    {
        using namespace xlsfixture;
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        const QString text = dir + QStringLiteral("/text.xls");
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Name\tAmount\n");
        f.close();
        QTest::newRow("not a compound file") << text << QStringLiteral("not an Excel workbook (.xls)");

        const QByteArray good = sampleSheetTwo();
        QTest::newRow("sheet cut short")
            << writeSample(dir + QStringLiteral("/cut.xls"), good.left(good.size() - 10))
            << QStringLiteral("sheet \"Two\": it ends early");
        QTest::newRow("bad string index")
            << writeSample(dir + QStringLiteral("/sst.xls"), bof(0x10) + cell(0x00FD, 0, 0, 0, u32(9)) + eof())
            << QStringLiteral("bad shared string index");
        QTest::newRow("short number")
            << writeSample(dir + QStringLiteral("/number.xls"), bof(0x10) + cell(0x0203, 0, 0, 0, u32(1)) + eof())
            << QStringLiteral("bad number");
        // A Workbook stream past the cap is refused before it is read, naming the file.
        QByteArray filler;
        const QByteArray unknown = record(0x00EF, QByteArray(60000, 'x'));
        while (filler.size() <= xl::MaxPartBytes)
            filler += unknown;
        QTest::newRow("stream past the cap")
            << writeSample(dir + QStringLiteral("/huge.xls"), bof(0x10) + filler + eof())
            << QStringLiteral("the workbook \"huge.xls\" is too large to read");
    }

    void damagedBinaryWorkbooksAreRefused()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        xl::Book book(xl::Book::Binary);
        QVERIFY(!book.load(file));
        QVERIFY2(QString::fromUtf8(book.errorMessage()).contains(message), book.errorMessage());
        QCOMPARE(book.sheetCount(), 0);
        // The other kind of workbook is not read as this one.
        xl::Book xml(xl::Book::Xml);
        QVERIFY(!xml.load(file));
    }
};

QTEST_GUILESS_MAIN(TestSpreadsheet)
#include "tst_spreadsheet.moc"
