/*
 * Checks how xl::Book and xl::Sheet read .xlsx and .xls workbooks. Most inputs are put together as
 * bytes, by package() for XML workbooks and by the xlsfixture helpers for binary ones, and written
 * to one directory that initTestCase() makes first. A Book is then created for one kind and loads
 * the file, after which cells are read by zero-based row and column or the error message is
 * compared. The active sheet is read during load() and a damaged sheet behind it is reported only
 * by getSheet(), so many tests choose with care which of the two sheets gets the special content.
 * Later tests cover limits, cancelling, string tables cut across records, and files of the wrong
 * kind.
 */
#include "spreadsheet.h"

#include "spreadsheet_xmlscan.h"
#include "testsupport.h"
#include "xlsfixture.h"
#include "xlsxfixture.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QTest>

#include <future>

namespace {

// The part cap of the workbooks that test it: low, so that a bomb past it stays small.
constexpr qint64 TestCap = qint64(1) << 20;

// A minimal package as other writers make it: no package relationships, the workbook's
// relationships with absolute targets, cells without references, rich and phonetic
// runs, inline strings, rows and cells out of order.
const QByteArray plainStrings = "<sst><si><t>plain</t></si>\n"
          "                 <si><r><t>ri</t></r><r><rPr/><t xml:space='preserve'>ch </t></r>\n"
          "                     <rPh><t>PHONETIC</t></rPh></si></sst>";

// Builds the parts of a workbook with two sheets: sheet1 becomes One and sheet2 becomes Two, the
// active one. Content that load() itself has to meet therefore goes into sheet2, and content that
// only getSheet(0) should meet goes into sheet1.
QList<QPair<QString, QByteArray>> package(const QByteArray &sheet1, const QByteArray &sheet2,
                                          const QByteArray &strings = plainStrings)
{
    // Several parts hold a choice that the reader has to get right. Two workbookView elements
    // disagree and the first, with tab 1, counts. One sheet target starts from the package root
    // and the other from xl/. In the styles, a cell's s attribute counts the entries of cellXfs
    // only, so s='1' means format 164, and the xf under cellStyleXfs must not shift that count.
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
        {"xl/strings.xml", strings},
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

// Rows come in the order 3, none, 1, 3, 9. The row without a number follows row 3 and so is row 4,
// with its cells in A to G. Strings 0 and 1 are used, so any shared strings given along with this
// sheet need at least two entries. H9 has a format but no value and must not enlarge the used
// area.
const QByteArray sheetTwo = "<worksheet><sheetData>\n"
          "    <row r='3'><c r='B3' s='2'><v>1.5</v></c><c r='A3' t='s'><v>0</v></c></row>\n"
          "    <row><c t='s'><v>1</v></c><c t='inlineStr'><is><t>in</t><r><t>line</t></r></is></c>\n"
          "         <c s='1'><v>45000.25</v></c><c s='3'/><c t='b'><v>1</v></c>\n"
          "         <c t='e'><f>1/0</f><v>#DIV/0!</v></c><c s='1' t='str'><f>A1</f><v>text</v></c></row>\n"
          "    <row r='1'><c r='C1'><v>7</v></c></row>\n"
          "    <row r='3'><c r='A3'><v>2</v></c></row>\n"
          "    <row r='9'><c r='H9' s='1'/></row>\n"
          "    </sheetData></worksheet>";

// The cells of a sheet's used area, row by row: A1"text" for a string, B1=2.5 for a
// number, C1:true for a boolean, D1#7 for an error code, E1_ for a blank cell.
QString dump(const xl::Sheet &sheet)
{
    QStringList cells;
    for (int row = 0; row < sheet.lastRow(); ++row) {
        for (int col = 0; col < sheet.lastCol(); ++col) {
            // The column letter is counted on from A, so the names are right for the first 26
            // columns.
            const QString name = QChar(u'A' + col) + QString::number(row + 1);
            switch (sheet.cellType(row, col)) {
            case xl::CellString:
                cells << name + u'"' + sheet.readStr(row, col) + u'"';
                break;
            case xl::CellNumber:
                cells << name + u'=' + QString::number(sheet.readNum(row, col));
                break;
            case xl::CellBoolean:
                cells << name + (sheet.readBool(row, col) ? QLatin1String(":true") : QLatin1String(":false"));
                break;
            case xl::CellError:
                cells << name + u'#' + QString::number(sheet.readError(row, col));
                break;
            case xl::CellBlank:
                cells << name + u'_';
                break;
            case xl::CellEmpty:
                break;
            }
        }
    }
    return cells.join(u' ');
}

// Shared strings as a writer with namespace prefixes writes them: entities, rich runs
// and a phonetic run.
const QByteArray prefixedStrings =
    "<x:sst xmlns:x='http://schemas.openxmlformats.org/spreadsheetml/2006/main'>"
    "<x:si><x:t>plain</x:t></x:si>"
    "<x:si><x:r><x:rPr><x:b/></x:rPr><x:t>a&amp;</x:t></x:r><x:r><x:t xml:space=\"preserve\"> b</x:t></x:r>"
    "<x:rPh sb='0' eb='1'><x:t>P</x:t></x:rPh><x:phoneticPr fontId='1'/></x:si></x:sst>";

QByteArray sheetOfRows(const QByteArray &rows)
{
    return "<worksheet><sheetData>" + rows + "</sheetData></worksheet>";
}

} // namespace

class TestSpreadsheet : public QObject
{
    Q_OBJECT

    QString dir;

private slots:
    // Qt Test runs this before the other tests and their _data functions, several of which already
    // write files into dir.
    void initTestCase()
    {
        // The default locale is fixed so that number texts such as 16,384 in the expected messages
        // do not depend on the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        dir = kelvane::test::freshDir(QStringLiteral("spreadsheet"));
    }

    void readsWhatOtherWritersWrite()
    {
        const QString path = dir + QStringLiteral("/other.xlsx");
        xlsxfixture::writePackage(path, package("<worksheet/>", sheetTwo));
        xl::Book book(xl::Book::Xml);
        // The active sheet is parsed here, so a failure in it shows up as a failed load, with the
        // message printed.
        QVERIFY2(book.load(path), book.errorMessage());
        QCOMPARE(book.sheetCount(), 2);
        QCOMPARE(book.activeSheet(), 1);
        QVERIFY(book.isDate1904());
        xl::Sheet *sheet = book.getSheet(book.activeSheet());
        QVERIFY(sheet);
        QCOMPARE(sheet->name(), QStringLiteral("Two"));

        // Row 4 (index 3) has no references: its cells count from column A.
        QCOMPARE(sheet->lastRow(), 4);
        // Row 4 reaches column G, the seventh. H9 would have made it nine rows and eight columns
        // if a format alone counted.
        QCOMPARE(sheet->lastCol(), 7);
        // The two runs "ri" and "ch " are joined with the trailing space kept, and the phonetic
        // run between the same tags is left out.
        QCOMPARE(sheet->readStr(3, 0), QStringLiteral("rich "));
        QCOMPARE(sheet->readStr(3, 1), QStringLiteral("inline"));
        const xl::Format *format = nullptr;
        // The optional pointer receives the cell's format together with the value. Style 1 is the
        // second cellXfs entry, whose number format is 164 and whose alignments are checked below.
        QCOMPARE(sheet->readNum(3, 2, &format), 45000.25);
        QVERIFY(format);
        QCOMPARE(format->numFormat(), 164);
        QCOMPARE(format->alignH(), int(xl::AlignHMerge));
        QCOMPARE(format->alignV(), int(xl::AlignVDistributed));
        // D4 has a style but no value, which makes it a blank cell and not an empty one.
        QCOMPARE(sheet->cellType(3, 3), xl::CellBlank);
        QCOMPARE(sheet->readBool(3, 4), true);
        QCOMPARE(sheet->readError(3, 5), int(xl::ErrorDiv0));
        QVERIFY(sheet->isFormula(3, 5));
        QCOMPARE(sheet->cellType(3, 6), xl::CellString);
        QCOMPARE(sheet->readStr(3, 6), QStringLiteral("text"));
        QCOMPARE(sheet->cellType(0, 2), xl::CellNumber);

        // Row 3 given twice, its cells out of order: sorted, the later A3 kept.
        QCOMPARE(sheet->cellType(2, 0), xl::CellNumber);
        // The first A3 was the shared string "plain"; the later one, a number, has replaced both
        // its type and its value.
        QCOMPARE(sheet->readNum(2, 0), 2.0);
        QCOMPARE(sheet->readNum(2, 1), 1.5);

        // Date formats, built in and the workbook's own; text in quotes does not count.
        QVERIFY(sheet->isDate(3, 2));
        // B3 uses format 165, 0.0" days". The letters d, y and s would make it a date if the
        // quoted part were not skipped.
        QVERIFY(!sheet->isDate(2, 1));
        QVERIFY(book.isDateFormat(22));
        QVERIFY(!book.isDateFormat(4));
        QCOMPARE(book.customNumFormat(165), QStringLiteral("0.0\" days\""));
        // Only formats that the workbook defines itself have a text here; for the built-in number
        // 4 it is empty.
        QCOMPARE(book.customNumFormat(4), QString());
    }

    // The XML shapes that writers produce for cells and strings, each read to the same
    // cells as the plain form.
    void readsEveryShapeOfSheetXml_data()
    {
        // A row holds the XML of the first sheet and the dump() of what has to be read from it.
        // Cells with t='s' refer to prefixedStrings, where 0 is "plain" and 1 is "a& b".
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QString>("cells");

        // The last reference, U+1F600, lies above U+FFFF and so takes two QChars, a surrogate
        // pair, in the string read.
        QTest::newRow("entities and character references")
            << sheetOfRows("<row r='1'><c r='A1' t='inlineStr'><is><t>&lt;a&amp;b&gt; &quot;q&quot; "
                           "&apos;&#65;&#x20AC;&#x1F600;</t></is></c></row>")
            << QString::fromUtf8("A1\"<a&b> \"q\" 'A€😀\"");
        QTest::newRow("rich inline text, phonetic run left out")
            << sheetOfRows("<row r='1'><c r='A1' t='inlineStr'><is><r><rPr><b/></rPr>"
                           "<t xml:space='preserve'> bold </t></r><r><t>run</t></r>"
                           "<rPh sb='0' eb='1'><t>PH</t></rPh><phoneticPr fontId='1'/></is></c></row>")
            << QStringLiteral("A1\" bold run\"");
        QTest::newRow("namespace prefixes")
            << QByteArray("<x:worksheet xmlns:x='http://schemas.openxmlformats.org/spreadsheetml/2006/main'>"
                          "<x:sheetData><x:row r='1'><x:c r='A1' t='inlineStr'><x:is><x:r><x:t>pre</x:t></x:r>"
                          "<x:r><x:t>fix</x:t></x:r></x:is></x:c><x:c r='B1' t='s'><x:v>1</x:v></x:c>"
                          "<x:c r='C1'><x:f>A1</x:f><x:v>2.5</x:v></x:c></x:row></x:sheetData></x:worksheet>")
            << QStringLiteral("A1\"prefix\" B1\"a& b\" C1=2.5");
        // Neither the order of attributes nor the kind of quotes may matter. The error text #N/A
        // comes back as its code, 42.
        QTest::newRow("attributes in any order, either quote, spaces around =")
            << sheetOfRows("<row spans=\"1:2\" r = '1'><c t=\"s\"   s='2' r=\"A1\"><v>0</v></c>"
                           "<c s=\"1\" t='b' r='B1'><v>0</v></c><c t='e' r='C1'><v>#N/A</v></c></row>")
            << QStringLiteral("A1\"plain\" B1:false C1#42");
        // B1 has a style and so counts as blank, while A3 has neither style nor value and does not
        // appear at all.
        QTest::newRow("self-closed elements")
            << sheetOfRows("<row r='1'><c r='A1' t='inlineStr'><is><t/><r><t>x</t></r></is></c>"
                           "<c r='B1' s='1'/><c r='C1'><v>3</v></c></row><row r='2'/><row r='3'><c r='A3'/></row>")
            << QStringLiteral("A1\"x\" B1_ C1=3");
        // The <row> in the comment must not open a row, and the markup characters within CDATA are
        // plain text, joined with the d that follows them.
        QTest::newRow("declaration, comments, instructions and CDATA")
            << QByteArray("<?xml version='1.0' encoding='UTF-8' standalone='yes'?>\n<!-- made by hand -->"
                          "<worksheet><sheetData><row r='1'><!-- a <row> in a comment -->"
                          "<c r='A1' t='inlineStr'><?pi x?><is><t><![CDATA[a<b&c]]>d</t></is></c>"
                          "<c r='B1' t='str'><v><![CDATA[1]]></v></c></row></sheetData></worksheet><!-- end -->\n")
            << QStringLiteral("A1\"a<b&cd\" B1\"1\"");
        // XML turns both CR LF and a lone CR into one line feed. References in attributes are
        // decoded before use: &#49; is the row number 1 and &#115; the cell type s.
        QTest::newRow("line ends, and entities in attributes")
            << sheetOfRows("<row r='&#49;'><c r='A&#x31;' t='inlineStr'><is><t>one\r\ntwo\rthree\nfour</t></is></c>"
                           "<c r='B1' t=\"&#115;\"><v>0</v></c></row>")
            << QStringLiteral("A1\"one\ntwo\nthree\nfour\" B1\"plain\"");
        // White space around a number is ignored, and a plus sign, an exponent and a missing
        // leading zero are accepted.
        QTest::newRow("number notations")
            << sheetOfRows("<row r='1'><c r='A1'><v> 1.5 </v></c><c r='B1'><v>+2</v></c><c r='C1'><v>1e3</v></c>"
                           "<c r='D1'><v>-.25</v></c><c r='E1'><v>\n7\n</v></c></row>")
            << QStringLiteral("A1=1.5 B1=2 C1=1000 D1=-0.25 E1=7");
        // Writers that compute no formulas (openpyxl) leave the result empty: no value.
        QTest::newRow("empty values")
            << sheetOfRows("<row r='1'><c r='A1'><f>B1*2</f><v></v></c><c r='B1' t='n'><v>3</v></c>"
                           "<c r='C1' t='b'><v/></c><c r='D1' t='s'><v> </v></c><c r='E1' t='e'><v></v></c>"
                           "<c r='F1' t='str'><f>\"\"</f><v></v></c></row>")
            << QStringLiteral("A1_ B1=3 C1_ D1_ E1_ F1\"\"");
        // The three bytes in front are the UTF-8 byte-order mark, which has to be skipped and not
        // taken for text before the root.
        QTest::newRow("byte-order mark, UTF-8 text")
            << QByteArray("\xEF\xBB\xBF") + sheetOfRows("<row r='1'><c r='A1' t='inlineStr'><is><t>Größe €</t></is></c></row>")
            << QString::fromUtf8("A1\"Größe €\"");
        const QString utf16 = QString::fromUtf8("<?xml version='1.0' encoding='UTF-16'?><worksheet><sheetData><row r='1'>"
                                                "<c r='A1' t='inlineStr'><is><t>Größe</t></is></c></row></sheetData></worksheet>");
        // The mark FF FE announces little-endian text, while utf16() gives the units in the
        // machine's own byte order, so this row expects a little-endian machine. The size doubles
        // because each unit has two bytes.
        QTest::newRow("UTF-16 with its mark")
            << QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(utf16.utf16()), utf16.size() * 2)
            << QString::fromUtf8("A1\"Größe\"");
    }

    void readsEveryShapeOfSheetXml()
    {
        QFETCH(QByteArray, sheet);
        QFETCH(QString, cells);
        const QString path = dir + QStringLiteral("/shape.xlsx");
        xlsxfixture::writePackage(path, package(sheet, sheetTwo, prefixedStrings));
        xl::Book book(xl::Book::Xml);
        QVERIFY2(book.load(path), book.errorMessage());
        // Sheet 0 is not the active one, so its XML is parsed by this call and its errors belong
        // to this call too.
        const xl::Sheet *read = book.getSheet(0);
        QVERIFY2(read, book.errorMessage());
        QCOMPARE(dump(*read), cells);
    }

    // Texts and tags that cross the reader's pieces of the part: a text longer than a
    // piece, and tens of thousands of rows.
    void readsASheetLargerThanItsBuffer()
    {
        // At 700,000 characters the text is longer than the 262,144 bytes the scanner reads first.
        // The entity at its start and the two-byte letter at its end show that both ends survive.
        const QByteArray longText = QByteArray("&amp;") + QByteArray(700000, 'x') + "\xC3\xA9";
        QByteArray rows = "<row r='1'><c r='A1' t='inlineStr'><is><t>" + longText + "</t></is></c></row>";
        constexpr int count = 30000;
        for (int r = 2; r <= count; ++r) {
            const QByteArray n = QByteArray::number(r);
            // Row n holds the text "row <n>" with escaped brackets and the number n.5, so a piece
            // that was lost, repeated or joined wrongly shows up as a mismatch in a row that can
            // be named. Halves are exact in binary, which allows a plain comparison.
            rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"inlineStr\"><is><t>row &lt;" + n
                + "&gt;</t></is></c><c r=\"B" + n + "\" s=\"1\"><v>" + n + ".5</v></c></row>\n";
        }
        const QString path = dir + QStringLiteral("/large.xlsx");
        xlsxfixture::writePackage(path, package(sheetOfRows(rows), sheetTwo));
        xl::Book book(xl::Book::Xml);
        QVERIFY(book.load(path));
        const xl::Sheet *sheet = book.getSheet(0);
        QVERIFY2(sheet, book.errorMessage());
        QCOMPARE(sheet->lastRow(), count);
        QCOMPARE(sheet->readStr(0, 0), u'&' + QString(700000, u'x') + QChar(0xE9));
        for (int r = 2; r <= count; ++r) {
            if (sheet->readStr(r - 1, 0) != QStringLiteral("row <%1>").arg(r) || sheet->readNum(r - 1, 1) != r + 0.5)
                QFAIL(qPrintable(QStringLiteral("row %1 is %2").arg(r).arg(sheet->readStr(r - 1, 0))));
        }
    }

    // A text that runs on past the scanner's first piece of the part goes out in pieces,
    // never cut inside a reference or a line end, whichever of its bytes ends the piece.
    void longTextsComeInPiecesCutWhereTheyMay_data()
    {
        // across holds the bytes that must stay together, and decoded what they turn into.
        QTest::addColumn<QByteArray>("across");
        QTest::addColumn<QByteArray>("decoded");
        QTest::newRow("entity") << QByteArray("&amp;") << QByteArray("&");
        QTest::newRow("character reference") << QByteArray("&#x20AC;") << QByteArray("\xE2\x82\xAC");
        QTest::newRow("line end") << QByteArray("\r\n") << QByteArray("\n");
    }

    void longTextsComeInPiecesCutWhereTheyMay()
    {
        QFETCH(QByteArray, across);
        QFETCH(QByteArray, decoded);
        constexpr int FirstPiece = 1 << 18; // what the scanner reads first
        const QByteArray head = "<t>";
        const QByteArray after(1000, 'y');
        // Moves the cut through the sequence one byte at a time, with the cases before its first
        // byte and after its last included.
        for (int split = 0; split <= across.size(); ++split) {
            // Head and filler together end split bytes before the piece does, so that many bytes
            // of the sequence close the first piece. For &amp; and a split of 2, the piece ends in
            // &a and the next one starts with mp;.
            const QByteArray before(FirstPiece - head.size() - split, 'x');
            QByteArray xml = head + before + across + after + "</t>";
            QBuffer device(&xml);
            QVERIFY(device.open(QIODevice::ReadOnly));
            xl::XmlScanner scanner(&device, std::size_t(1) << 30);
            // The scanner has to stand on the start tag before the element's text can be read.
            QCOMPARE(scanner.next(), xl::XmlScanner::StartElement);
            std::string text;
            QVERIFY2(scanner.readElementText(text, false), qPrintable(scanner.errorString()));
            // The number printed on failure is the split, which tells which byte the cut fell on.
            QVERIFY2(QByteArray::fromStdString(text) == before + decoded + after, qPrintable(QString::number(split)));
        }
    }

    // Damaged XML in a sheet: the sheet is refused with a message that names the part, the
    // line and the fault; the workbook's other sheets still read.
    void damagedSheetXmlIsRefused_data()
    {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty part") << QByteArray() << QStringLiteral("line 1: Premature end of document");
        QTest::newRow("cut short") << QByteArray("<worksheet>\n<sheetData>\n<row r='1'><c r='A1'><v>1")
                                   << QStringLiteral("line 3: Premature end of document");
        QTest::newRow("tags closed out of order")
            << sheetOfRows("\n<row><c>\n</row></c>") << QStringLiteral("line 3: Opening and ending tag mismatch");
        // XML itself knows five named entities, amp, lt, gt, quot and apos; nbsp comes from HTML.
        QTest::newRow("unknown entity") << sheetOfRows("<row><c t='str'><v>&nbsp;</v></c></row>")
                                        << QStringLiteral("Entity 'nbsp' not declared");
        QTest::newRow("entity without its end") << sheetOfRows("<row><c t='str'><v>a &amp b</v></c></row>")
                                                << QStringLiteral("Unterminated entity reference");
        // The number is well formed, but XML allows no character zero.
        QTest::newRow("character reference to nothing") << sheetOfRows("<row><c t='str'><v>&#0;</v></c></row>")
                                                          << QStringLiteral("Invalid character reference");
        QTest::newRow("attribute without quotes") << sheetOfRows("<row r=1/>")
                                                  << QStringLiteral("Expected a quoted attribute value");
        QTest::newRow("less-than in an attribute") << sheetOfRows("<row r='<1'/>")
                                                   << QStringLiteral("Attribute values may not hold '<'");
        QTest::newRow("a second root") << QByteArray("<worksheet/><worksheet/>")
                                       << QStringLiteral("Extra content at end of document");
        QTest::newRow("text after the root") << QByteArray("<worksheet/>junk")
                                             << QStringLiteral("Extra content at end of document");
        // The whole declaration is refused, so an entity defined in it never comes into use.
        QTest::newRow("document type declaration")
            << QByteArray("<!DOCTYPE worksheet [<!ENTITY e 'x'>]><worksheet/>")
            << QStringLiteral("Document type declarations are not read");
        QTest::newRow("element inside a value") << sheetOfRows("<row><c><v><b/>1</v></c></row>")
                                                << QStringLiteral("Expected character data");
        // The default locale has no say here: a decimal comma is not a number in sheet XML.
        QTest::newRow("number in another notation") << sheetOfRows("<row><c><v>1,5</v></c></row>")
                                                    << QStringLiteral("bad number");
        // The active sheet's own texts are kept after the shared strings; an index past
        // the shared strings does not reach them.
        QTest::newRow("shared string past the list") << sheetOfRows("<row><c t='s'><v>2</v></c></row>")
                                                     << QStringLiteral("bad shared string index");
        // The row says 2 and the cell says A3; the contradiction is an error, and neither of the
        // two is preferred.
        QTest::newRow("cell reference in another row") << sheetOfRows("<row r='2'><c r='A3'><v>1</v></c></row>")
                                                       << QStringLiteral("bad cell reference");
    }

    void damagedSheetXmlIsRefused()
    {
        QFETCH(QByteArray, sheet);
        QFETCH(QString, message);
        const QString path = dir + QStringLiteral("/damaged.xlsx");
        xlsxfixture::writePackage(path, package(sheet, sheetTwo, prefixedStrings));
        xl::Book book(xl::Book::Xml);
        // The damaged part is not the active sheet, so loading succeeds and the fault appears at
        // getSheet(0).
        QVERIFY(book.load(path));
        QVERIFY(!book.getSheet(0));
        // The message is copied before the next read, because a read that succeeds sets it back to
        // "ok".
        const QString error = QString::fromUtf8(book.errorMessage());
        QVERIFY2(error.contains(QLatin1String("xl/sheets/a.xml")) && error.contains(message), qPrintable(error));
        QCOMPARE(book.getSheet(1)->readNum(0, 2), 7.0);
    }

    void readsOfTheWrongKindFailThroughTheMessage()
    {
        const QString path = dir + QStringLiteral("/kinds.xlsx");
        xlsxfixture::writePackage(path, package("<worksheet/>", sheetTwo));
        xl::Book book(xl::Book::Xml);
        QVERIFY(book.load(path));
        const xl::Sheet *sheet = book.getSheet(1);
        // The pointer starts at a real format, so finding it null afterwards proves that the
        // failed read cleared it.
        const xl::Format someFormat;
        const xl::Format *format = &someFormat;
        QCOMPARE(sheet->readNum(3, 0, &format), 0.0);
        QVERIFY(!format);
        QVERIFY(qstrcmp(book.errorMessage(), "ok") != 0);
        // A read that succeeds clears the message of the one before, so the message speaks for the
        // latest call only.
        QCOMPARE(sheet->readNum(0, 2), 7.0);
        QCOMPARE(book.errorMessage(), "ok");
        // A cell outside the used area gives the neutral value, and only the message tells this
        // apart from a cell without an error.
        QCOMPARE(sheet->readError(20, 20), int(xl::ErrorNone));
        QVERIFY(qstrcmp(book.errorMessage(), "ok") != 0);
        QVERIFY(!sheet->cellFormat(20, 20));
    }

    void aDamagedSheetBehindTheActiveOneStillLoads()
    {
        const QString path = dir + QStringLiteral("/behind.xlsx");
        // The sheet ends inside an open row. It is sheet 0, so load() and getSheet(1) do not
        // stumble over it.
        xlsxfixture::writePackage(path, package("<worksheet><sheetData><row>", sheetTwo));
        xl::Book book(xl::Book::Xml);
        QVERIFY(book.load(path));
        QVERIFY(book.getSheet(1));
        QVERIFY(!book.getSheet(0));
        QVERIFY(QByteArray(book.errorMessage()).contains("xl/sheets/a.xml"));
        // There are only sheets 0 and 1; an index past the last gives null.
        QVERIFY(!book.getSheet(2));
    }

    // A small package whose shared strings unpack past the cap: refused with a message
    // that names the file, the part and the cap, and the workbook keeps what it held. A
    // part of just the cap reads. (The cap is set low, so the bomb stays small.)
    void aPartThatUnpacksPastTheCapIsRefused()
    {
        // Writes a package whose shared strings unpack to exactly size bytes. The room between the
        // opening tag and the two strings is filled with spaces, which compress to almost nothing,
        // and the two strings are there because sheetTwo refers to both.
        const auto bomb = [this](const QString &name, qint64 size) {
            const QByteArray head = "<sst>";
            const QByteArray tail = "<si><t>x</t></si><si><t>y</t></si></sst>";
            auto parts = package("<worksheet/>", sheetTwo);
            for (auto &part : parts) {
                if (part.first == QLatin1String("xl/strings.xml"))
                    part.second = head + QByteArray(size - head.size() - tail.size(), ' ') + tail;
            }
            const QString path = dir + u'/' + name;
            xlsxfixture::writePackage(path, parts);
            return path;
        };
        const QString good = dir + QStringLiteral("/good.xlsx");
        xlsxfixture::writePackage(good, package("<worksheet/>", sheetTwo));
        xl::Book book(xl::Book::Xml);
        book.setMaxPartBytes(TestCap);
        // Exactly 1,048,576 bytes still load, so together with the file one byte larger this fixes
        // the limit to the byte.
        QVERIFY2(book.load(bomb(QStringLiteral("full.xlsx"), TestCap)), book.errorMessage());
        // Replaces the held workbook with a known one, which the checks after the refused load
        // look for.
        QVERIFY(book.load(good));

        const QString path = bomb(QStringLiteral("bomb.xlsx"), TestCap + 1);
        // Less than a hundredth of the cap, or 10,485 bytes: the size of the file on disk gives no
        // warning of what it unpacks to.
        QVERIFY(QFileInfo(path).size() < TestCap / 100);
        QVERIFY(!book.load(path));
        const QByteArray message = book.errorMessage();
        QVERIFY2(message.contains("\"bomb.xlsx\"") && message.contains("xl/strings.xml")
                     && message.contains("more than 1 MB"),
                 message.constData());
        QCOMPARE(book.sheetCount(), 2);
        QCOMPARE(book.getSheet(1)->readNum(0, 2), 7.0);
    }

    // A workbook past a bound is refused whole, its message naming the bound, and the
    // workbook keeps what it held. The rows and columns of the product's bounds cost a
    // reference each; texts and memory are tried against lowered bounds. A cell with a
    // format only, past the rows or columns, is left out.
    void workbooksPastABoundAreRefused_data()
    {
        using namespace xlsfixture;
        QTest::addColumn<QString>("file");
        QTest::addColumn<kelvane::SourceBounds>("bounds");
        QTest::addColumn<QString>("message"); // empty: it loads

        const kelvane::SourceBounds product;
        // The bounds not set here keep their defaults, so a row fails on the one bound it is
        // about. The narrow bounds allow cells in A1 to B3.
        kelvane::SourceBounds narrow;
        narrow.columns = 2;
        narrow.rows = 3;
        kelvane::SourceBounds shortCells;
        shortCells.cellBytes = 1024;
        kelvane::SourceBounds littleMemory;
        littleMemory.tableBytes = 64 << 10;

        // Puts the rows into the second, active sheet, so that load() itself meets the bound. The
        // name goes into the file name and has to differ between rows, as the files are written
        // before the tests run.
        const auto xlsx = [this](const char *name, const QByteArray &rows, const QByteArray &strings = plainStrings) {
            const QString path = dir + QStringLiteral("/bounds-") + QLatin1String(name) + QStringLiteral(".xlsx");
            xlsxfixture::writePackage(path, package("<worksheet/>", sheetOfRows(rows), strings));
            return path;
        };
        // XFE is column 24 x 676 + 6 x 26 + 5 = 16,385, the first past the bound.
        QTest::newRow("xlsx value in column 16,385")
            << xlsx("wide", "<row r='1'><c r='A1'><v>1</v></c><c r='XFE1'><v>2</v></c></row>") << product
            << "it has more than 16,384 columns";
        QTest::newRow("xlsx value in row 1,048,577")
            << xlsx("tall", "<row r='1048577'><c r='B1048577' t='s'><v>0</v></c></row>") << product
            << "it has more than 1,048,576 rows";
        // The same positions as in the two rows above, but with a format only; the workbook has to
        // load.
        QTest::newRow("xlsx formats only past both")
            << xlsx("formats", "<row r='1'><c r='A1'><v>1</v></c><c r='XFE1' s='1'/></row>"
                               "<row r='1048577'><c r='A1048577' s='1'/></row>")
            << product << QString();
        // Cells without a reference are counted from A, so the third lands in column C.
        QTest::newRow("xlsx third cell without a reference")
            << xlsx("third", "<row><c><v>1</v></c><c><v>2</v></c><c t='b'><v>1</v></c></row>") << narrow
            << "it has more than 2 columns";
        // The three empty rows hold nothing but still move the count on, which puts the value in
        // row 4.
        QTest::newRow("xlsx fourth row")
            << xlsx("fourth", "<row/><row/><row/><row><c><v>1</v></c></row>") << narrow << "it has more than 3 rows";
        // No cell uses the string; its length alone, one byte over the bound, gets the workbook
        // refused.
        QTest::newRow("xlsx shared string of 1,025 bytes")
            << xlsx("shared", "", "<sst><si><t>a</t></si><si><t>" + QByteArray(1025, 'x') + "</t></si></sst>")
            << shortCells << "a cell of it holds more than 1 KB";
        // Each run of 600 bytes would fit, but the 1,200 bytes they make together do not: the
        // bound is on the joined text.
        QTest::newRow("xlsx inline string of runs")
            << xlsx("runs", "<row><c t='inlineStr'><is><r><t>" + QByteArray(600, 'x') + "</t></r><r><t>"
                                + QByteArray(600, 'y') + "</t></r></is></c></row>")
            << shortCells << "a cell of it holds more than 1 KB";
        // Written out, the value takes 1,021 + 4 = 1,025 bytes, but &lt; decodes to a single
        // character. It loads because the bound is on the decoded text, here 1,022 bytes.
        QTest::newRow("xlsx cell of 1,024 bytes")
            << xlsx("fits", "<row><c t='str'><v>" + QByteArray(1021, 'x') + "&lt;</v></c></row>") << shortCells
            << QString();
        // 64 KB spread over 8,000 strings leave about 8 bytes for each, so the table is refused
        // for the number of its strings and not for their length.
        QByteArray strings = "<sst>";
        for (int i = 0; i < 8000; ++i)
            strings += "<si><t>s</t></si>";
        QTest::newRow("xlsx shared strings past 64 KB")
            << xlsx("strings", "", strings + "</sst>") << littleMemory << "it would take more than 64 KB of memory";
        // 100 rows of 30 cells share the 64 KB, which leaves about 21 bytes for a cell.
        QByteArray cells;
        for (int r = 1; r <= 100; ++r)
            cells += "<row>" + QByteArray("<c><v>1</v></c>").repeated(30) + "</row>";
        QTest::newRow("xlsx cells past 64 KB") << xlsx("cells", cells) << littleMemory
                                               << "it would take more than 64 KB of memory";

        // The sample's active sheet has 4 rows and 6 columns; its longest text is the
        // shared string "ABCDEFGH".
        const QString xls = writeSample(dir + QStringLiteral("/bounds-sample.xls"));
        kelvane::SourceBounds fourColumns;
        fourColumns.columns = 4;
        QTest::newRow("xls of 6 columns") << xls << fourColumns << "it has more than 4 columns";
        kelvane::SourceBounds threeRows;
        threeRows.rows = 3;
        QTest::newRow("xls of 4 rows") << xls << threeRows << "it has more than 3 rows";
        // One byte less than the eight of "ABCDEFGH".
        kelvane::SourceBounds sevenBytes;
        sevenBytes.cellBytes = 7;
        QTest::newRow("xls shared string of 8 bytes") << xls << sevenBytes << "a cell of it holds more than 7 bytes";
        // 400 rows of 10 cells make 4,000, or about 16 bytes for each within the bound.
        QTest::newRow("xls past 64 KB")
            << writeSample(dir + QStringLiteral("/bounds-many.xls"),
                           bof(0x10) + [] {
                               QByteArray many;
                               for (int r = 0; r < 400; ++r)
                                   for (int c = 0; c < 10; ++c)
                                       many += cell(0x027E, r, c, 0, u32(rkInt(c)));
                               return many;
                           }() + eof())
            << littleMemory << "it would take more than 64 KB of memory";
        // Columns count from 0 in the records, so 255 is the last of 256. The cell at 256 carries
        // no data and is left out like the formats past the edge of an .xlsx sheet.
        QTest::newRow("xls of 256 columns, and a format past them")
            << writeSample(dir + QStringLiteral("/bounds-256.xls"),
                           bof(0x10) + cell(0x027E, 0, 255, 0, u32(rkInt(1))) + cell(0x0201, 0, 256, 0, {}) + eof())
            << product << QString();
        // The same place as the format in the row above, now with a value. The message names 256
        // columns although the bounds passed are the product's, under which an .xlsx sheet may
        // have 16,384.
        QTest::newRow("xls value in column 257")
            << writeSample(dir + QStringLiteral("/bounds-257.xls"), bof(0x10) + cell(0x027E, 0, 256, 0, u32(rkInt(1))) + eof())
            << product << "it has more than 256 columns";
    }

    void workbooksPastABoundAreRefused()
    {
        QFETCH(QString, file);
        QFETCH(kelvane::SourceBounds, bounds);
        QFETCH(QString, message);
        // The file name decides which kind of Book is used, so the names given in the table have
        // to end in the right extension.
        const bool xlsx = file.endsWith(QLatin1String(".xlsx"));
        xl::Book book(xlsx ? xl::Book::Xml : xl::Book::Binary);
        const QString good = dir + (xlsx ? QStringLiteral("/held.xlsx") : QStringLiteral("/held.xls"));
        if (xlsx)
            xlsxfixture::writePackage(good, package("<worksheet/>", sheetOfRows("<row><c><v>7</v></c></row>")));
        else
            xlsfixture::writeSample(good, xlsfixture::bof(0x10) + xlsfixture::cell(0x0203, 0, 0, 0, xlsfixture::f64(7))
                                              + xlsfixture::eof());
        // A good workbook is loaded before the bounds are set, so it is not subject to them itself
        // and the refused load has something to leave untouched.
        QVERIFY(book.load(good));
        book.setBounds(bounds);
        // An empty message marks the rows that have to load; what follows is for refusals.
        if (message.isEmpty()) {
            QVERIFY2(book.load(file), book.errorMessage());
            return;
        }
        QVERIFY(!book.load(file));
        QCOMPARE(QString::fromUtf8(book.errorMessage()), message);
        // Both kinds of held workbook have two sheets and a 7 in A1 of the second one, so the same
        // checks serve both.
        QCOMPARE(book.sheetCount(), 2);
        QCOMPARE(book.getSheet(1)->readNum(0, 0), 7.0);
    }

    // The cancel flag stops a load within a second, also inside a long shared-strings
    // part; raised before the load, at once, for both kinds.
    void aCancelStopsTheLoad()
    {
        const QString path = dir + QStringLiteral("/cancelled.xlsx");
        {
            // The block releases the text of some 60 MB before the load starts. The space reserved
            // is a little more than is used, so the text does not move while it grows.
            QByteArray strings = "<sst>";
            strings.reserve(64 << 20);
            const QByteArray item = "<si><t>a string</t></si>";
            // Each item is 24 bytes, which makes about 2.6 million strings, enough to keep the
            // load busy well past the 200 ms waited below.
            while (strings.size() < (60 << 20))
                strings += item;
            xlsxfixture::writePackage(path, package("<worksheet/>", sheetTwo, strings + "</sst>"));
        }
        xl::Book book(xl::Book::Xml);
        std::atomic_bool cancel{false};
        // launch::async forces a thread of its own. The thread uses book and cancel by reference;
        // both are declared before the future, whose destructor waits for the thread, so they
        // outlive it even if a check returns early.
        std::future<bool> load = std::async(std::launch::async, [&] { return book.load(path, &cancel); });
        // If the load were already over, the cancel below would prove nothing.
        QVERIFY2(load.wait_for(std::chrono::milliseconds(200)) == std::future_status::timeout,
                 "the load ended before it was cancelled");
        QElapsedTimer heard;
        heard.start();
        cancel = true;
        // get() waits for the thread to finish, so the book can be read from this thread
        // afterwards.
        QVERIFY(!load.get());
        QVERIFY2(heard.elapsed() < 1000, qPrintable(QString::number(heard.elapsed())));
        QCOMPARE(book.errorMessage(), "the load was cancelled");
        QCOMPARE(book.sheetCount(), 0);

        xl::Book binary(xl::Book::Binary);
        // The flag is still raised from above, so this load has to stop even though the sample
        // itself is good.
        QVERIFY(!binary.load(xlsfixture::writeSample(dir + QStringLiteral("/cancelled.xls")), &cancel));
        QCOMPARE(binary.errorMessage(), "the load was cancelled");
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
        // The used area ends at the last cells with values; a format-only cell further out, at row
        // 9 and column 9, is still reported as blank below.
        QCOMPARE(sheet->lastRow(), 4);
        QCOMPARE(sheet->lastCol(), 6);

        QCOMPARE(sheet->readStr(0, 0), QStringLiteral("Name"));
        QCOMPARE(sheet->readStr(0, 1), QStringLiteral("Label"));
        const xl::Format *format = nullptr;
        // Value and format arrive in one call; the format's number 164 is one that the workbook
        // defines itself, and its text is checked near the end.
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
        // A formula cell reads as its stored result. Number, string, boolean and error results are
        // checked in this row.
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

    // Shared strings cut across CONTINUE records wherever Excel may cut them: between
    // characters (each piece led by a flags byte of its own, switching between 8- and
    // 16-bit characters there), right after a string's header, and inside the rich-text
    // runs after the characters; a header that does not fit starts the next record.
    void readsStringsAcrossContinuations_data()
    {
        // most is the largest size of a record's content, and runs the number of rich-text runs
        // given to the strings.
        QTest::addColumn<int>("most");
        QTest::addColumn<int>("runs");
        // The small sizes make the cuts fall at many different offsets, also within a string's
        // header; 8,224 bytes is the most a record of this format holds.
        for (const int most : {8, 9, 10, 11, 13, 64, 8224})
            for (const int runs : {0, 1})
                QTest::addRow("records of %d bytes, %d runs", most, runs) << most << runs;
    }

    void readsStringsAcrossContinuations()
    {
        QFETCH(int, most);
        QFETCH(int, runs);
        using namespace xlsfixture;
        // Nine letters, of which the euro sign, the omega and the Chinese character need 16 bits
        // and the others fit in 8, so strings of both widths arise.
        const QString letters = QStringLiteral("a\u00e9\u20acb\u03a9c\u4e2dd\u00ff");
        QStringList strings;
        QByteArray sheet = bof(0x10);
        for (int i = 0; i < 400; ++i) {
            QString s;
            // Lengths run from 0 to 18 and the step through the letters from 1 to 3. For i = 4
            // there are four characters with a step of 2, at the places 4, 6, 8 and 1 of the
            // letters. The empty strings matter too, as they have a header and no characters.
            for (int k = 0; k < i % 19; ++k)
                s += letters[(i + k * (i % 3 + 1)) % letters.size()];
            strings << s;
            // Row i refers to string i, so a string that is cut wrongly, and shifts those after
            // it, shows up at its own row.
            sheet += cell(0x00FD, i, 0, 0, u32(quint32(i)));
        }
        const QString path = dir + QStringLiteral("/continued-%1-%2.xls").arg(most).arg(runs);
        write(path, {}, {{QStringLiteral("One"), sheet + eof()}}, sharedStringTable(strings, most, runs));
        xl::Book book(xl::Book::Binary);
        QVERIFY2(book.load(path), book.errorMessage());
        const xl::Sheet *read = book.getSheet(0);
        for (int i = 0; i < strings.size(); ++i)
            QCOMPARE(read->readStr(i, 0), strings[i]);
    }

    // A shared-string table takes work in proportion to its bytes, however many strings
    // and CONTINUE records it holds: a million strings (over 486 records) take at most
    // 12 times the steps of a hundred thousand (over 48), ten times as many. The reader's
    // steps are counted, not timed, so the bound holds on every build and however busy
    // the machine is; a reader that looks through the record's breaks for each string
    // takes about a hundred times the steps.
    void sharedStringsTakeWorkInProportion()
    {
        qint64 steps[2] = {};
        int i = 0;
        // The smaller table comes first, so steps[0] is the measure that steps[1] is held against.
        for (const qint64 count : {100000, 1000000}) {
            const QString path = xlsfixture::writeSharedStrings(dir + QStringLiteral("/sst-%1.xls").arg(count), count);
            xl::Book book(xl::Book::Binary);
            QVERIFY2(book.load(path), book.errorMessage());
            const xl::Sheet *sheet = book.getSheet(0);
            QVERIFY(sheet);
            // The sheet's first 16 rows show the last 16 strings, in reverse. For 100,000 strings
            // row 0 holds number 99,999, and 99,999 % 26 is 3, the letter d. This proves that the
            // table was read to its end.
            for (int row = 0; row < 16; ++row)
                QCOMPARE(sheet->readStr(row, 0), QString(QChar(u'a' + int((count - 1 - row) % 26))));
            steps[i++] = book.readSteps();
        }
        // At least one step for each string; a counter that stood still at zero would otherwise
        // pass the comparison below.
        QVERIFY(steps[0] >= 100000);
        QVERIFY2(steps[1] <= 12 * steps[0],
                 qPrintable(QStringLiteral("%1 steps for a million strings, %2 for a hundred thousand")
                                .arg(steps[1])
                                .arg(steps[0])));
    }

    // The same run of blank cells given over and over, then a number in it: the cells
    // given again are folded as they come (past a million), and the last given stands.
    void cellsGivenAgainAreFolded()
    {
        using namespace xlsfixture;
        // One record covers a run of cells: row 0, first column 0, a format for each of 256
        // columns, and last the number of the final column, 255.
        QByteArray blanks = u16(0) + u16(0);
        for (int col = 0; col < 256; ++col)
            blanks += u16(0);
        blanks += u16(255);
        const QByteArray run = record(0x00BE, blanks);
        QByteArray sheet = bof(0x10);
        // 5,000 runs of 256 cells are 1,280,000 cells given for 256 places.
        for (int i = 0; i < 5000; ++i)
            sheet += run;
        // The number goes into D1, in the middle of the run, and a second record adds two blanks
        // in row 2.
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
        // Column 256 lies just past the run and was not given, so it is empty and not blank.
        QCOMPARE(folded->cellType(0, 256), xl::CellEmpty);
        // Only the number in D1 counts for the used area, which makes it one row and four columns;
        // the blanks to the right and below do not extend it.
        QCOMPARE(folded->lastRow(), 1);
        QCOMPARE(folded->lastCol(), 4);
    }

    // A file refused because it is plainly something else says what it is.
    void otherFilesSayWhatTheyAre_data()
    {
        using namespace xlsfixture;
        QTest::addColumn<bool>("xlsx");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        // The names of these two files contradict their content, so the messages have to come from
        // what is inside the file.
        const QString xls = writeSample(dir + QStringLiteral("/binary.xlsx"));
        const QString xlsx = dir + QStringLiteral("/package.xls");
        xlsxfixture::writePackage(xlsx, package("<worksheet/>", sheetTwo));
        // An encrypted .xlsx is not a zip package but a compound file holding streams of these two
        // names. Their content here is filler, so the names have to be enough to recognise it.
        const QString encrypted = writeCompound(dir + QStringLiteral("/encrypted.xlsx"),
                                                {{"EncryptionInfo", QByteArray(64, '\1')},
                                                 {"EncryptedPackage", QByteArray(4096, '\2')}});
        const QString filePass = dir + QStringLiteral("/filepass.xls");
        // In a binary workbook encryption is announced by a record among those of the workbook
        // itself; the sheet behind it is an ordinary one.
        write(filePass, record(0x002F, u16(1) + QByteArray(52, '\3')), {{QStringLiteral("One"), sampleSheetTwo()}}, {});
        const QString text = kelvane::test::writeFile(dir + QStringLiteral("/text.xlsx"), "Name\tAmount\n");
        const QString zip = dir + QStringLiteral("/notes.zip");
        xlsxfixture::writePackage(zip, {{QStringLiteral("notes.txt"), "Name\tAmount\n"}});
        const QString ods = kelvane::test::fixture(QStringLiteral("spreadsheets/orders.ods"));
        const QString xlsb = kelvane::test::fixture(QStringLiteral("spreadsheets/orders.xlsb"));

        const QString encryptedText = QStringLiteral("the workbook is encrypted: it opens only with its password");
        QTest::newRow(".xls named .xlsx") << true << xls
                                          << "the file is an Excel 97-2003 workbook (.xls), not an .xlsx workbook";
        QTest::newRow(".xlsx named .xls") << false << xlsx
                                          << "the file is an Excel 2007 or later workbook (.xlsx), not an .xls workbook";
        QTest::newRow("encrypted .xlsx") << true << encrypted << encryptedText;
        // The same file opened as the other kind: the encryption is reported in the same words,
        // without a remark on the kind.
        QTest::newRow("encrypted .xlsx named .xls") << false << encrypted << encryptedText;
        QTest::newRow("encrypted .xls") << false << filePass << encryptedText;
        // Files of other kinds, each opened as both kinds of workbook.
        const QString odsText = QStringLiteral("the file is an OpenDocument spreadsheet (.ods), not an Excel workbook");
        const QString zipText = QStringLiteral("the file is a zip archive, not an Excel workbook");
        const QString textText = QStringLiteral("the file is not an Excel workbook");
        QTest::newRow(".ods as .xlsx") << true << ods << odsText;
        QTest::newRow(".ods as .xls") << false << ods << odsText;
        QTest::newRow(".xlsb as .xlsx") << true << xlsb
                                        << "the file is an Excel binary workbook (.xlsb), not an .xlsx workbook";
        // The end of the message follows the kind of Book that was asked, not the name of the
        // file.
        QTest::newRow(".xlsb as .xls") << false << xlsb
                                       << "the file is an Excel binary workbook (.xlsb), not an .xls workbook";
        QTest::newRow("zip as .xlsx") << true << zip << zipText;
        QTest::newRow("zip as .xls") << false << zip << zipText;
        QTest::newRow("text as .xlsx") << true << text << textText;
        QTest::newRow("text as .xls") << false << text << textText;
    }

    void otherFilesSayWhatTheyAre()
    {
        QFETCH(bool, xlsx);
        QFETCH(QString, file);
        QFETCH(QString, message);
        // The kind comes from the table and not from the extension, so that each file can be tried
        // against both readers.
        xl::Book book(xlsx ? xl::Book::Xml : xl::Book::Binary);
        QVERIFY(!book.load(file));
        QCOMPARE(QString::fromUtf8(book.errorMessage()), message);
    }

    void damagedBinaryWorkbooksAreRefused_data()
    {
        using namespace xlsfixture;
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        const QByteArray good = sampleSheetTwo();
        // The last ten bytes hold the end-of-sheet record and part of what comes before it, so the
        // reader runs out of data inside the sheet.
        QTest::newRow("sheet cut short")
            << writeSample(dir + QStringLiteral("/cut.xls"), good.left(good.size() - 10))
            << QStringLiteral("sheet \"Two\": it ends early");
        // The index 9 lies past the sample's own shared strings.
        QTest::newRow("bad string index")
            << writeSample(dir + QStringLiteral("/sst.xls"), bof(0x10) + cell(0x00FD, 0, 0, 0, u32(9)) + eof())
            << QStringLiteral("bad shared string index");
        // The cell's type calls for an eight-byte floating-point value, but only four bytes
        // follow.
        QTest::newRow("short number")
            << writeSample(dir + QStringLiteral("/number.xls"), bof(0x10) + cell(0x0203, 0, 0, 0, u32(1)) + eof())
            << QStringLiteral("bad number");
        // A Workbook stream past the cap is refused before it is read, naming the file.
        QByteArray filler;
        const QByteArray unknown = record(0x00EF, QByteArray(60000, 'x'));
        // Each record brings 60,000 bytes of content, so 18 of them are needed to pass the cap of
        // 1,048,576.
        while (filler.size() <= TestCap)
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
        // The low cap applies to all rows of the table, but only the last file is large enough to
        // meet it.
        book.setMaxPartBytes(TestCap);
        QVERIFY(!book.load(file));
        QVERIFY2(QString::fromUtf8(book.errorMessage()).contains(message), book.errorMessage());
        // Nothing had been loaded before, so a refused file leaves the book with no sheets, not
        // with those read up to the fault.
        QCOMPARE(book.sheetCount(), 0);
        // The other kind of workbook is not read as this one.
        xl::Book xml(xl::Book::Xml);
        QVERIFY(!xml.load(file));
    }
};

// Nothing here draws, so an application object without a GUI is enough, and the test runs without
// a display.
QTEST_GUILESS_MAIN(TestSpreadsheet)
#include "tst_spreadsheet.moc"
