/*
 * Checks the table model that shows a worksheet read from an Excel file: its cell texts,
 * alignments, headers and error messages. The tests write workbooks with the fixture helpers,
 * often change a few bytes of a part inside the package, open the result and compare what the
 * model returns. One workbook, written in initTestCase, is shared and only read; a test that
 * alters a file makes its own. The damage tests also check that a failed open leaves the model's
 * earlier workbook in place and the file unchanged.
 */
#include "xltablemodel.h"

#include "testsupport.h"
#include "xlnumberformat.h"
#include "xlsfixture.h"
#include "xlsxfixture.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTest>

namespace {

// The workbook "cells" of writefixture.cpp, its formula errors made error cells.
QString writeWorkbook(const QString &dir)
{
    // The fixture writes the error texts of F4 and F5 as formula strings (t="str"). The type "e"
    // makes them real error cells, so the model has to go through its error handling and not just
    // copy a string.
    const QString path = xlsxfixture::write("cells", dir + QStringLiteral("/cells.xlsx"));
    const QString sheet = QStringLiteral("xl/worksheets/sheet2.xml");
    xlsxfixture::rewritePart(path, sheet, "<c r=\"F4\" t=\"str\">", "<c r=\"F4\" t=\"e\">");
    xlsxfixture::rewritePart(path, sheet, "<c r=\"F5\" t=\"str\">", "<c r=\"F5\" t=\"e\">");
    return path;
}

} // namespace

// The first constructor argument of the model is the number of header rows, 0 or 1 here; the
// second is true for .xlsx and false for .xls.
class TestXlTableModel : public QObject
{
    Q_OBJECT

    QString dir;
    // Path of the shared workbook. Tests must not change this file, since later ones open it
    // again.
    QString workbook;

private slots:
    void initTestCase()
    {
        // Set before a cell is formatted, because the expected texts use a full stop and a comma
        // as group separator.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        dir = kelvane::test::freshDir(QStringLiteral("xlmodel"));
        workbook = writeWorkbook(dir);
    }

    void cellTextsOfTheActiveSheet()
    {
        XlTableModel model(1, true);
        QVERIFY(model.openFile(workbook));
        // A successful open sets the message to "ok"; it is empty only before the first open.
        QCOMPARE(model.errorMessage(), QStringLiteral("ok"));
        QCOMPARE(model.fileName(), workbook);
        // The blank cells with a format only do not count.
        QCOMPARE(model.sourceRowCount(), 5);
        // The source counts include the header row, so five source rows give four data rows below.
        QCOMPARE(model.sourceColumnCount(), 6);
        QCOMPARE(model.rowCount(), 4);
        // A column with an empty header cell gets its letter as name, here "E".
        QCOMPARE(model.columnNames(),
                 QStringList({"Name", "Amount", "When", "Flag", "E", "Calc"}));

        // Numbers and dates appear as formatted by their cell's number format, formulas by their
        // stored result. The last row has nothing but an error in column F and still counts.
        const QStringList expected[] = {
            {"Apple", "1,234.50", "2026-12-12", "True", "", "2469"},
            {"Pear", "0", "2026-12-12", "False", "", "Pear!"},
            {"Plum", "-3", "14:30", "", "", "#N/A"},
            {"", "", "", "", "", "#DIV/0!"},
        };
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 6; ++c)
                QCOMPARE(model.data(model.index(r, c)).toString(), expected[r][c]);
        // Outside the sheet.
        QCOMPARE(model.cellText(100, 0), QString());
        // A position beyond the last row or column gives an empty text and is not an error.
        QCOMPARE(model.cellText(0, 100), QString());
    }

    // openpyxl stores formulas without a computed result, as an empty value: those
    // cells read as empty, the rest of the workbook as written.
    void workbookWithUncomputedFormulas()
    {
        XlTableModel model(1, true);
        QVERIFY2(model.openFile(kelvane::test::fixture(QStringLiteral("xlsx/openpyxl-formulas.xlsx"))),
                 qPrintable(model.errorMessage()));
        // "Total" is the column of formulas without results; its cells are empty below while the
        // columns around it keep their values.
        QCOMPARE(model.columnNames(), QStringList({"Item", "Count", "Price", "Total", "Flag"}));
        QCOMPARE(model.rowCount(), 4);
        const QStringList expected[] = {
            {"Bolts", "12", "0.25", "", "True"},
            {"Nuts", "40", "0.1", "", "False"},
            {"Washers", "7", "1.5", "", ""},
            {"Sum", "", "", "", ""},
        };
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 5; ++c)
                QCOMPARE(model.data(model.index(r, c)).toString(), expected[r][c]);
    }

    void cellAlignment()
    {
        XlTableModel model(1, true);
        QVERIFY(model.openFile(workbook));
        // Rows here are data rows. With General alignment the kind of value decides: text and
        // booleans go left, numbers right, at the bottom. A position without a cell gets left and
        // vertically centred.
        const struct { int row, col, flags; } cases[] = {
            {0, 0, Qt::AlignLeft | Qt::AlignBottom},     // text, General
            {0, 1, Qt::AlignRight | Qt::AlignBottom},    // number, General
            {0, 3, Qt::AlignLeft | Qt::AlignBottom},     // boolean, General
            {1, 0, Qt::AlignHCenter | Qt::AlignTop},
            {2, 0, Qt::AlignJustify | Qt::AlignVCenter},
            {2, 1, Qt::AlignRight | Qt::AlignBottom},
            {2, 2, Qt::AlignRight | Qt::AlignBottom},    // a time is a number
            {0, 4, Qt::AlignLeft | Qt::AlignVCenter},    // no cell, no format
        };
        for (const auto &c : cases)
            QCOMPARE(model.data(model.index(c.row, c.col), Qt::TextAlignmentRole).toInt(),
                     c.flags);
        // The data row counts below the header row: source row 2 is data row 1.
        QCOMPARE(model.cellAlignment(2, 0), int(Qt::AlignHCenter | Qt::AlignTop));
        // 0x81 is Qt::AlignLeft (0x01) with Qt::AlignVCenter (0x80), the same as for a position
        // without a cell.
        QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), 0x81);
    }

    void withoutHeaderRowTheFirstRowIsData()
    {
        XlTableModel model(0, true);
        QVERIFY(model.openFile(workbook));
        // No row is taken off for a header: all five source rows are data, and the headers are
        // plain column letters.
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(model.headerData(5, Qt::Horizontal).toString(), QStringLiteral("F"));
        QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("Name"));
        QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("Apple"));
    }

    void the1904DateSystem()
    {
        // A separate file, as it is rewritten below.
        const QString path = xlsxfixture::write("dates", dir + QStringLiteral("/1904.xlsx"));
        XlTableModel model(0, true);
        QVERIFY(model.openFile(path));
        QCOMPARE(model.cellText(1, 0), QStringLiteral("2026-12-12"));

        // Only the flag in workbook.xml changes; the stored serial numbers stay as they are.
        xlsxfixture::rewritePart(path, QStringLiteral("xl/workbook.xml"), "<workbookPr",
                                 "<workbookPr date1904=\"1\"");
        // Opening again with the same model must replace both the cells and the date system of the
        // first reading.
        QVERIFY(model.openFile(path));
        // The cell holds serial 0, the first day of the 1904 system.
        QCOMPARE(model.cellText(0, 0), QStringLiteral("1904-01-01"));
        // The same serial number is four years and a day later in the 1904 system.
        QCOMPARE(model.cellText(1, 0), QStringLiteral("2030-12-13"));
    }

    // Every error a cell can hold has its text; an error without a name its number.
    void errorTexts()
    {
        const QString path = writeWorkbook(kelvane::test::freshDir(QStringLiteral("errors")));
        const QString sheet = QStringLiteral("xl/worksheets/sheet2.xml");
        // The error text now in the file. Each turn searches for it to put in the next one, so it
        // must be updated after every rewrite.
        QByteArray current = "#N/A";
        for (const char *text : {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!",
                                 "#GETTING_DATA", "#N/A"}) {
            xlsxfixture::rewritePart(path, sheet, "<f>NA()</f><v>" + current + "</v>",
                                     "<f>NA()</f><v>" + QByteArray(text) + "</v>");
            current = text;
            XlTableModel model(1, true);
            QVERIFY(model.openFile(path));
            // Data row 2, column 5 is cell F4, the one with the formula NA(). #GETTING_DATA has
            // the error code 43 and no text of its own in the model.
            QCOMPARE(model.data(model.index(2, 5)).toString(),
                     current == "#GETTING_DATA" ? QStringLiteral("#UNKNOWN43") : QString::fromLatin1(current));
        }
    }

    // Other spreadsheet programs store date codes in upper case; the cell shows the date.
    void upperCaseDateCodeOfAnotherProgram()
    {
        const QString path = xlsxfixture::write("cells", dir + QStringLiteral("/upper.xlsx"));
        // Changes the format code in the styles only; the cell keeps its serial number, so a
        // different text can come only from the new code.
        xlsxfixture::rewritePart(path, QStringLiteral("xl/styles.xml"), "formatCode=\"yyyy-mm-dd\"",
                                 "formatCode=\"DD/MM/YYYY\"");
        XlTableModel model(1, true);
        QVERIFY(model.openFile(path));
        QCOMPARE(model.data(model.index(0, 2)).toString(), QStringLiteral("12/12/2026"));
    }

    void damagedFilesAreRefusedAndTheModelKeepsItsWorkbook_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        // The undamaged original in a directory of its own; the damaged files are made from it,
        // one fault each.
        const QString good = writeWorkbook(kelvane::test::freshDir(QStringLiteral("damage")));
        const QString base = QFileInfo(good).absolutePath();
        auto copy = [&](const QString &name) {
            const QString path = base + u'/' + name;
            // QFile::copy does not overwrite, so a leftover file would stay in place of the fresh
            // copy.
            QFile::remove(path);
            QFile::copy(good, path);
            return path;
        };
        const QString sheet = QStringLiteral("xl/worksheets/sheet2.xml");

        QTest::newRow("missing") << base + QStringLiteral("/none.xlsx")
                                 << QStringLiteral("the file does not exist");
        // The path exists but is a directory, which must give another message than a missing file.
        QTest::newRow("folder") << base << QStringLiteral("the file cannot be read");
        const QString text = base + QStringLiteral("/text.xlsx");
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Name,Amount\nApple,1\n");
        // Closing flushes the text to disk before the test opens the file.
        f.close();
        QTest::newRow("not a zip") << text << QStringLiteral("the file is not an Excel workbook");

        QFile whole(good);
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        const QString cut = base + QStringLiteral("/cut.xlsx");
        QFile half(cut);
        QVERIFY(half.open(QIODevice::WriteOnly));
        // A zip archive keeps its directory at the end. The first half still starts like a zip but
        // has no directory, hence a message that also speaks of damage.
        half.write(bytes.left(bytes.size() / 2));
        half.close();
        QTest::newRow("truncated") << cut
                                   << QStringLiteral("the file is not an Excel workbook (.xlsx) or is damaged");

        const QString brokenXml = copy(QStringLiteral("xml.xlsx"));
        // The closing tag no longer matches the opening one, so the XML is not well formed.
        xlsxfixture::rewritePart(brokenXml, sheet, "</sheetData>", "</sheetDat>");
        QTest::newRow("bad sheet xml") << brokenXml << QStringLiteral("the workbook is damaged: xl/worksheets/sheet2.xml");

        const QString badString = copy(QStringLiteral("string.xlsx"));
        // Puts 99 in front of the index in A2, which sends it far past the end of the shared
        // strings.
        xlsxfixture::rewritePart(badString, sheet, "<c r=\"A2\" t=\"s\"><v>", "<c r=\"A2\" t=\"s\"><v>99");
        QTest::newRow("bad string index") << badString << QStringLiteral("bad shared string index");

        const QString badNumber = copy(QStringLiteral("number.xlsx"));
        xlsxfixture::rewritePart(badNumber, sheet, "<v>1234.5</v>", "<v>12x</v>");
        QTest::newRow("bad number") << badNumber << QStringLiteral("bad number");

        const QString noSheet = copy(QStringLiteral("nosheet.xlsx"));
        auto parts = xlsxfixture::readPackage(noSheet);
        // Drops the sheet from the package, while the workbook part still refers to it.
        parts.removeIf([&](const auto &p) { return p.first == sheet; });
        xlsxfixture::writePackage(noSheet, parts);
        QTest::newRow("sheet part missing") << noSheet << QStringLiteral("xl/worksheets/sheet2.xml is missing");
    }

    void damagedFilesAreRefusedAndTheModelKeepsItsWorkbook()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        // The file's bytes before the model touches it. They stay empty for the missing file and
        // the folder, which cannot be opened, and the comparison at the end is then left out.
        QByteArray before;
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            before = f.readAll();
        f.close();

        XlTableModel fresh(1, true);
        QVERIFY(!fresh.openFile(file));
        QVERIFY2(fresh.errorMessage().contains(message), qPrintable(fresh.errorMessage()));
        // A model that never had a workbook stays empty after the failure.
        QCOMPARE(fresh.rowCount(), 0);
        QCOMPARE(fresh.cellText(0, 0), QString());

        // A model already open keeps its file and its cells.
        XlTableModel open(1, true);
        QVERIFY(open.openFile(workbook));
        // The new file has to be read completely before the old content is given up, since some of
        // the damage shows only inside the sheet.
        QVERIFY(!open.openFile(file));
        QCOMPARE(open.fileName(), workbook);
        QCOMPARE(open.rowCount(), 4);
        QCOMPARE(open.data(open.index(0, 0)).toString(), QStringLiteral("Apple"));
        QCOMPARE(open.columnNames().first(), QStringLiteral("Name"));

        // Reading never writes.
        if (!before.isEmpty()) {
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
        }
    }

    void binaryWorkbooks()
    {
        const QString path = xlsfixture::writeSample(dir + QStringLiteral("/sample.xls"));
        XlTableModel model(1, false);
        QVERIFY2(model.openFile(path), qPrintable(model.errorMessage()));
        QCOMPARE(model.columnNames(), QStringList({"Name", "Label", "C", "D", "E", "F"}));
        // The date 46368 (2026-12-12) uses format 14, the system's short date. The environment is
        // not fixed in this program, so the expected text is computed instead of written out.
        const QStringList expected[] = {
            {"2.2", "1234.56", "-7", formatCell(46368, 14, QString(), false), "", ""},
            {"True", "#N/A", "12.5", "calc", "True", "#DIV/0!"},
            {"ABCDEFGH", "Rich", QString::fromUtf8("€uro"), QString::fromUtf8("Größe"), "", ""},
        };
        QCOMPARE(model.rowCount(), 3);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 6; ++c)
                QCOMPARE(model.data(model.index(r, c)).toString(), expected[r][c]);
        QCOMPARE(model.data(model.index(0, 0), Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignHCenter | Qt::AlignTop));
        QCOMPARE(model.data(model.index(0, 1), Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignBottom));

        // Each model reads its own kind only.
        XlTableModel xlsx(1, true);
        // The file kind is told from the content and named in the message, so the user learns why
        // a sound workbook was refused.
        QVERIFY(!xlsx.openFile(path));
        QCOMPARE(xlsx.errorMessage(), QStringLiteral("the file is an Excel 97-2003 workbook (.xls), not an .xlsx workbook"));
        QVERIFY(!model.openFile(workbook));
        QCOMPARE(model.errorMessage(), QStringLiteral("the file is an Excel 2007 or later workbook (.xlsx), not an .xls workbook"));
        // The refused .xlsx leaves the .xls workbook and its cells in place.
        QCOMPARE(model.fileName(), path);
        QCOMPARE(model.data(model.index(1, 3)).toString(), QStringLiteral("calc"));
    }

    void nothingBeforeTheFirstOpen()
    {
        XlTableModel model(1, true);
        QCOMPARE(model.errorMessage(), QString());
        QCOMPARE(model.sourceRowCount(), 0);
        QCOMPARE(model.sourceColumnCount(), 0);
        QCOMPARE(model.cellText(0, 0), QString());
        // Left and vertically centred, the value for a position without a cell.
        QCOMPARE(model.cellAlignment(0, 0), 0x81);
    }
};

// The model needs no window, so this main creates only a QCoreApplication and runs without a
// display.
QTEST_GUILESS_MAIN(TestXlTableModel)
#include "tst_xltablemodel.moc"
