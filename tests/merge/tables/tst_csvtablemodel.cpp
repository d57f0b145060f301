/*
 * Tests reading CSV files at three levels: splitting one record into fields, storing the position
 * at which each record starts, and the table model that serves cells, names and numbers. The model
 * tests write a file, open it and compare what comes back, and where message boxes matter a
 * recorder catches them. A model is built with 0 or 1 header rows; sourceRowCount() and cellText()
 * count the header as a row, while rowCount(), text() and the readers of numbers start after it.
 * The last test runs the same model over the tables in data/shell and checks them against one
 * another.
 */
#include "csvscanner.h"
#include "csvtablemodel.h"
#include "recordoffsets.h"
#include "testsupport.h"

#include <QColor>
#include <QDir>
#include <QSet>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <sys/stat.h>

using kelvane::test::MessageRecorder;

namespace {

QString writeFile(const QString &name, const QByteArray &bytes)
{
    return kelvane::test::writeFile(QDir::homePath() + QStringLiteral("/") + name, bytes);
}

// Every record of the model, each as its list of fields up to the column count.
QList<QStringList> records(const CsvTableModel &model)
{
    QList<QStringList> out;
    for (int r = 0; r < model.sourceRowCount(); ++r) {
        QStringList row;
        // The width is asked for again at each row, since the model can widen as records are read;
        // rows already taken keep their shorter length.
        const int n = model.sourceColumnCount();
        for (int c = 0; c < n; ++c)
            row << model.cellText(r, c);
        out << row;
    }
    return out;
}

} // namespace

class TestCsvTableModel : public QObject
{
    Q_OBJECT

private slots:
    void splitsRecords_data();
    void splitsRecords();
    void indexesRecords_data();
    void indexesRecords();
    void indexSurvivesBlockBoundaries();
    void indexCostOfEmptyLines();
    void indexWidensWithinAChunk();
    void namesColumns();
    void headersAndRoles();
    void columnCountGrows();
    void missingFileKeepsModel();
    void unopenableFileWarnsAndEmpties();
    void filesPastABoundAreRefused_data();
    void filesPastABoundAreRefused();
    void quietOpenLeavesItsBoxesToTheCaller();
    void shortReadWarnsAndKeepsRecord();
    void byteOrderMarkAndEncodings();
    void cellsAsNumbers();
    void shippedTablesAreConsistent();
};

// The count ends at the last field that is not empty, while the list keeps them all: "a,b,," gives
// four fields and a count of 2, ",,c" gives three fields and a count of 3.
void TestCsvTableModel::splitsRecords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("counted");

    QTest::newRow("plain") << QByteArray("a,b\n") << QStringList{"a", "b"} << 2;
    QTest::newRow("quoted separator") << QByteArray("a,\"b,c\",d\n") << QStringList{"a", "b,c", "d"} << 3;
    QTest::newRow("quoted line feed and return")
        << QByteArray("\"x\ny\r\",z\n") << QStringList{"x\ny\r", "z"} << 2;
    QTest::newRow("doubled quote") << QByteArray("\"x\"\"y\"") << QStringList{"x\"y"} << 1;
    QTest::newRow("two quotes only") << QByteArray("\"\",a") << QStringList{"", "a"} << 2;
    // Outside quotes as well as inside, a backslash makes the next byte plain text and is itself
    // dropped, so this comma separates nothing and one field comes back.
    QTest::newRow("backslash outside quotes") << QByteArray("a\\,b\n") << QStringList{"a,b"} << 1;
    QTest::newRow("backslash inside quotes") << QByteArray("\"a\\\"b\"") << QStringList{"a\"b"} << 1;
    QTest::newRow("bytes after closing quote dropped")
        << QByteArray("\"ab\"cd,e") << QStringList{"ab", "e"} << 2;
    QTest::newRow("quote inside unquoted field stays")
        << QByteArray("ab\"c\"") << QStringList{"ab\"c\""} << 1;
    // The blank before the opening quote does not turn the field into an unquoted one.
    QTest::newRow("white space trimmed outside quotes only")
        << QByteArray(" \"  x  \" ,y") << QStringList{"  x  ", "y"} << 2;
    // The return ends b as a comma would, and the line feed then ends an empty third field.
    // Leaving that field out of the count keeps a table with CRLF lines at two columns.
    QTest::newRow("CRLF adds an uncounted empty field")
        << QByteArray("a,b\r\n") << QStringList{"a", "b", ""} << 2;
    QTest::newRow("trailing empty fields") << QByteArray("a,b,,\n") << QStringList{"a", "b", "", ""} << 2;
    QTest::newRow("empty fields inside") << QByteArray(",,c\n") << QStringList{"", "", "c"} << 3;
    // A line feed ends one empty field, whereas no bytes at all hold no field; the count is 0 for
    // both.
    QTest::newRow("blank line") << QByteArray("\n") << QStringList{""} << 0;
    QTest::newRow("nothing") << QByteArray() << QStringList{} << 0;
    // With no closing quote the opening one comes back as text, yet the comma after it still
    // separates nothing.
    QTest::newRow("unterminated quote keeps the rest")
        << QByteArray("\"a,b\n") << QStringList{"\"a,b"} << 1;
    QTest::newRow("trailing backslash") << QByteArray("a\\") << QStringList{"a"} << 1;
    // C++ takes every hex digit that follows into a hex escape, so the letter after one must not
    // be a to f; the r here is none.
    QTest::newRow("utf-8 field") << QByteArray("Z\xC3\xBCrich,x") << QStringList{"Z\u00fcrich", "x"} << 2;
    QTest::newRow("latin-1 field") << QByteArray("Z\xFCrich") << QStringList{"Z\u00fcrich"} << 1;
    // 0xC3 opens a two-byte UTF-8 character, whose second byte must lie in 0x80 to 0xBF. The
    // bracket, 0x28, does not, so the field is read byte for byte as Latin-1.
    QTest::newRow("broken utf-8 reads as latin-1")
        << QByteArray("\xC3(") << QStringList{QString::fromLatin1("\xC3(")} << 1;
    // 0xA0 cannot start a UTF-8 character, so the field falls to Latin-1, where that byte is the
    // no-break space.
    QTest::newRow("no-break space trimmed in latin-1")
        << QByteArray("\xA0x\xA0") << QStringList{"x"} << 1;
}

void TestCsvTableModel::splitsRecords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, fields);
    QFETCH(int, counted);
    QStringList got;
    QCOMPARE(csv::splitRecord(bytes.constData(), bytes.size(), got), counted);
    QCOMPARE(got, fields);
}

void TestCsvTableModel::indexesRecords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QStringList>>("expected");

    using R = QList<QStringList>;
    QTest::newRow("final line feed") << QByteArray("a,b\nc,d\n") << R{{"a", "b"}, {"c", "d"}};
    QTest::newRow("no final line feed") << QByteArray("a,b\nc,d") << R{{"a", "b"}, {"c", "d"}};
    QTest::newRow("empty file") << QByteArray() << R{};
    // There is one record, but with no counted field the model has no columns, so its row is an
    // empty list.
    QTest::newRow("one line feed") << QByteArray("\n") << R{{}};
    QTest::newRow("blank line is a record") << QByteArray("a\n\nb\n") << R{{"a"}, {""}, {"b"}};
    // The first record sets the width to 2, and the second, which has one field, reads as empty in
    // the column it lacks.
    QTest::newRow("line feed in quotes") << QByteArray("\"a\nb\",c\nd\n") << R{{"a\nb", "c"}, {"d", ""}};
    QTest::newRow("escaped line feed") << QByteArray("a\\\nb\nc\n") << R{{"a\nb"}, {"c"}};
    // Taken for an opening quote, the escaped one would carry the record past the line feed after
    // b and join both lines.
    QTest::newRow("escaped quote does not open quotes")
        << QByteArray("a\\\"b\nc\n") << R{{"a\"b"}, {"c"}};
    QTest::newRow("CRLF lines") << QByteArray("a,b\r\nc,d\r\n") << R{{"a", "b"}, {"c", "d"}};
    // The open quote joins the lines behind it into one record, which keeps its inner line feed
    // but not the last one.
    QTest::newRow("unterminated quote runs to the end")
        << QByteArray("a\n\"b\nc\n") << R{{"a"}, {"\"b\nc"}};
}

void TestCsvTableModel::indexesRecords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QStringList>, expected);
    MessageRecorder messages;
    CsvTableModel model(0);
    QVERIFY(model.openFile(writeFile("index.csv", bytes)));
    QCOMPARE(records(model), expected);
    // With no header row, the rows shown and the records in the file have to be equal in number.
    QCOMPARE(model.rowCount(), int(expected.size()));
    QCOMPARE(messages.count(), 0);
}

void TestCsvTableModel::indexSurvivesBlockBoundaries()
{
    // Several MiB of records with quoted separators, line feeds, doubled quotes and
    // escapes, so that quotes and escapes straddle the index pass's block edges.
    QRandomGenerator rng(12345);
    // sizeof counts the closing zero byte, which the draw below leaves out with its - 1. The
    // generator's seed is fixed, so each run writes the same file and a failure can be repeated.
    const char alphabet[] = "ab ,\n\"\\x";
    QList<QStringList> expected;
    QByteArray bytes;
    while (bytes.size() < (3 << 20) + 777) {
        QStringList row;
        const int n = 1 + rng.bounded(4);
        for (int c = 0; c < n; ++c) {
            QByteArray raw;
            // bounded() excludes its upper limit: a cell draws 1 to 12 bytes or, about one time in
            // eight, 1 to 2000.
            const int len = 1 + rng.bounded(rng.bounded(8) == 0 ? 2000 : 12);
            for (int i = 0; i < len; ++i)
                raw.append(alphabet[rng.bounded(int(sizeof alphabet) - 1)]);
            raw = "v" + raw + "v"; // no white space at the ends
            QByteArray quoted = raw;
            // A backslash becomes two and a quote becomes two, so the reader gets back the raw
            // text. Neither replacement adds the other's character, so their order does not
            // matter.
            quoted.replace('\\', "\\\\").replace('"', "\"\"");
            bytes += (c ? "," : "") + ('"' + quoted + '"');
            row << QString::fromLatin1(raw);
        }
        // Line ends are mixed at random. The extra empty field of a CRLF line does not disturb the
        // comparison below, which covers only the fields written.
        bytes += rng.bounded(2) ? "\r\n" : "\n";
        expected << row;
    }
    MessageRecorder messages;
    CsvTableModel model(0);
    QVERIFY(model.openFile(writeFile("big.csv", bytes)));
    // A quote or escape misread at a block edge would join or split records, which shows in this
    // count before any cell is compared.
    QCOMPARE(model.rowCount(), int(expected.size()));
    // Going backwards in steps of 7 makes each new row a jump to an earlier place, so the stored
    // positions are tested and not a run through the file.
    for (int r = int(expected.size()) - 1; r >= 0; r -= 7) {
        const QStringList &row = expected.at(r);
        for (int c = 0; c < row.size(); ++c)
            QCOMPARE(model.cellText(r, c), row.at(c));
    }
    QCOMPARE(messages.count(), 0);
}

void TestCsvTableModel::indexCostOfEmptyLines()
{
    // A file of line feeds alone: one record per byte, where a whole 8-byte position per
    // record would cost eight times the file.
    constexpr int Lines = 1 << 20;
    QByteArray bytes(Lines, '\n');
    // Three line feeds give way to three other bytes, so Lines - 3 records are left. Before this
    // point each byte is a record, so the record that starts at byte Lines / 2 also has the number
    // Lines / 2.
    bytes.replace(Lines / 2, 3, "a,b");
    CsvTableModel model(0);
    QVERIFY(model.openFile(writeFile("empty-lines.csv", bytes)));
    QCOMPARE(model.rowCount(), Lines - 3);
    // The limit of 2.01 bytes a line leaves room for a two-byte entry per record and little else.
    QVERIFY2(model.indexMemoryBytes() <= qint64(Lines) * 201 / 100,
             qPrintable(QString::number(double(model.indexMemoryBytes()) / Lines)));
    QCOMPARE(model.cellText(Lines / 2, 1), QStringLiteral("b"));
    QCOMPARE(model.cellText(Lines / 2 + 1, 0), QString());
}

// The memory limit at the end allows 8 bytes an entry in the two chunks with far jumps and 2 in
// the other two, 164864 bytes with the spare 1024. Four chunks at 8 bytes would take 262144 and
// fail.
void TestCsvTableModel::indexWidensWithinAChunk()
{
    // Short records, then in the same chunk records that lie beyond 64 KiB and beyond
    // 4 GiB of the chunk's first one: each position reads back as stored.
    RecordOffsets offsets;
    QList<qint64> stored;
    qint64 p = 0;
    // This fills three chunks of 8192 and puts five records in a fourth. The jump at 100 passes
    // what 16 bits hold, 65535, and the one at 200 what 32 bits hold, both in the first chunk; the
    // one at 9000 falls in the second.
    for (int i = 0; i < 3 * 8192 + 5; ++i) {
        if (i == 100)
            p += 70000;
        if (i == 200 || i == 9000)
            p += qint64(5) << 30;
        stored << p;
        offsets.append(p);
        // Steps of 1, 2 and 3 keep the positions rising, as those of records do, and a chunk
        // without a jump spans about 16 KiB, well within 16 bits.
        p += 1 + (i % 3);
    }
    QCOMPARE(offsets.size(), qint64(stored.size()));
    // Reading starts only after the last append, so entries stored before their chunk widened are
    // checked in their widened form.
    for (int i = 0; i < stored.size(); ++i)
        QCOMPARE(offsets.at(i), stored.at(i));
    QCOMPARE(offsets.last(), stored.last());
    // The chunks beyond the wide ones stay narrow.
    QVERIFY(offsets.memoryBytes() < 8192 * (8 + 8 + 2 + 2) + 1024);
}

void TestCsvTableModel::namesColumns()
{
    QCOMPARE(TableModel::columnLetters(0), QString("A"));
    QCOMPARE(TableModel::columnLetters(25), QString("Z"));
    // The letters have no zero: after A to Z for 0 to 25 come 26 times 26 pairs, from AA at 26 to
    // ZZ at 701, and three letters start at 702.
    QCOMPARE(TableModel::columnLetters(26), QString("AA"));
    QCOMPARE(TableModel::columnLetters(27), QString("AB"));
    QCOMPARE(TableModel::columnLetters(51), QString("AZ"));
    QCOMPARE(TableModel::columnLetters(52), QString("BA"));
    QCOMPARE(TableModel::columnLetters(701), QString("ZZ"));
    QCOMPARE(TableModel::columnLetters(702), QString("AAA"));

    CsvTableModel model(1);
    // Names are compared without regard to case, so name becomes name1 and the later Name, finding
    // 1 used, becomes Name2. An empty header cell takes its column's letter: C for the third, F
    // for the sixth.
    QVERIFY(model.openFile(writeFile("names.csv", "Name,name,,Name,B,\"\",x\n1\n")));
    QCOMPARE(model.columnNames(), QStringList({"Name", "name1", "C", "Name2", "B", "F", "x"}));
    CsvTableModel letters(1);
    // The empty second cell would be called B, which the first column already holds, so the letter
    // gets a suffix too.
    QVERIFY(letters.openFile(writeFile("letters.csv", "B,,x\n")));
    QCOMPARE(letters.columnNames(), QStringList({"B", "B1", "x"}));

    // A header of as many equal names (any case) as a table may have columns is named in
    // one pass, each suffix once.
    QByteArray header = "v1,V";
    // Two names are there already, so columns - 2 more reach the limit exactly. The third column
    // cannot be V1, since v1 is taken, and becomes V2; from there on suffix and column index
    // agree, up to v16383 in the last of 16384.
    for (int k = 0; k < kelvane::SourceBounds().columns - 2; ++k)
        header += k % 2 ? ",v" : ",V";
    CsvTableModel many(1);
    QVERIFY(many.openFile(writeFile("many.csv", header + "\n")));
    const QStringList names = many.columnNames();
    QCOMPARE(names.size(), 16384);
    QCOMPARE(names.mid(0, 4), QStringList({"v1", "V", "V2", "v3"}));
    QCOMPARE(names.last(), QString("v16383"));
}

void TestCsvTableModel::headersAndRoles()
{
    const QString path = writeFile("roles.csv", "Code,Name\n1,one\n2,two\n");
    CsvTableModel withHeader(1);
    QVERIFY(withHeader.openFile(path));
    QCOMPARE(withHeader.fileName(), path);
    QCOMPARE(withHeader.rowCount(), 2);
    QCOMPARE(withHeader.columnCount(), 2);
    QCOMPARE(withHeader.data(withHeader.index(0, 1)).toString(), QString("one"));
    QCOMPARE(withHeader.data(withHeader.index(1, 0)).toString(), QString("2"));
    // 0x81 is Qt::AlignLeft together with Qt::AlignVCenter.
    QCOMPARE(withHeader.data(withHeader.index(0, 0), Qt::TextAlignmentRole).toInt(), 0x81);
    QVERIFY(!withHeader.data(withHeader.index(0, 0), Qt::EditRole).isValid());
    QVERIFY(!withHeader.data(QModelIndex()).isValid());
    QCOMPARE(withHeader.headerData(1, Qt::Horizontal).toString(), QString("Name"));
    QVERIFY(!withHeader.headerData(2, Qt::Horizontal).isValid()); // no letters past the names
    QCOMPARE(withHeader.headerData(0, Qt::Vertical).toString(), QString("1"));
    QCOMPARE(withHeader.headerData(0, Qt::Vertical, Qt::TextAlignmentRole).toInt(), 0x81);
    QCOMPARE(withHeader.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), 0x81);
    const QModelIndex cell = withHeader.index(0, 0);
    // A cell has no children; other counts under a valid index would make a view take the table
    // for a tree.
    QCOMPARE(withHeader.rowCount(cell), 0);
    QCOMPARE(withHeader.columnCount(cell), 0);

    // Without a header row the first line is data like the rest, so there is one row more, no
    // names, and letters as headings.
    CsvTableModel plain(0);
    QVERIFY(plain.openFile(path));
    QCOMPARE(plain.rowCount(), 3);
    QCOMPARE(plain.data(plain.index(0, 0)).toString(), QString("Code"));
    QCOMPARE(plain.headerData(1, Qt::Horizontal).toString(), QString("B"));
    QCOMPARE(plain.headerData(2, Qt::Vertical).toString(), QString("3"));
    QVERIFY(plain.columnNames().isEmpty());
}

void TestCsvTableModel::columnCountGrows()
{
    CsvTableModel model(1);
    QVERIFY(model.openFile(writeFile("grow.csv", "h1,h2\na,b\nc,d,e,f\n")));
    // The open leaves the width at 2; reading the line with four fields widens it to 4. That line
    // is row 2 for cellText(), which counts the header.
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.cellText(2, 3), QString("f"));
    QCOMPARE(model.columnCount(), 4);
    // The header names two columns, so one found later has no heading.
    QVERIFY(!model.headerData(3, Qt::Horizontal).isValid());
}

// A missing file is told by the return value alone: no box is shown and the model keeps what it
// had. A path that exists but cannot be opened is handled the other way, as the next test shows.
void TestCsvTableModel::missingFileKeepsModel()
{
    MessageRecorder messages;
    CsvTableModel fresh(1);
    QVERIFY(!fresh.openFile(QDir::homePath() + "/no-such.csv"));
    QCOMPARE(fresh.rowCount(), 0); // not -1
    QCOMPARE(fresh.columnCount(), 0);
    QCOMPARE(fresh.data(fresh.index(0, 0)).toString(), QString());

    const QString path = writeFile("kept.csv", "A,B\n1,2\n");
    QVERIFY(fresh.openFile(path));
    QVERIFY(!fresh.openFile(QDir::homePath() + "/no-such.csv"));
    QCOMPARE(fresh.fileName(), path);
    QCOMPARE(fresh.rowCount(), 1);
    QCOMPARE(fresh.text(0, 1), QString("2"));
    QCOMPARE(fresh.columnNames(), QStringList({"A", "B"}));
    QCOMPARE(messages.count(), 0);

    // An empty file does open, and the header row it lacks must not bring the count below 0.
    CsvTableModel empty(1);
    QVERIFY(empty.openFile(writeFile("empty.csv", "")));
    QCOMPARE(empty.rowCount(), 0);
}

void TestCsvTableModel::unopenableFileWarnsAndEmpties()
{
    const QString folder = kelvane::test::freshDir("csvfolder");
    const QString fifo = QDir::homePath() + "/pipe.csv";
    // mkfifo() fails if the name exists, so a pipe left by an earlier run goes first.
    QFile::remove(fifo);
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    for (const QString &path : {folder, fifo}) {
        MessageRecorder messages;
        CsvTableModel model(1);
        // A good file is opened first, so that the zeros and empty texts below show that the
        // failed open cleared the model.
        QVERIFY(model.openFile(writeFile("ok.csv", "A,B\n1,2\n")));
        QVERIFY(!model.openFile(path)); // a pipe must not block
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.titles().at(0), QString("CSV File Open"));
        QCOMPARE(messages.texts().at(0), QString("Could not open file \"%1\" (5).").arg(path));
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 0);
        QVERIFY(model.columnNames().isEmpty());
        QCOMPARE(model.text(0, 0), QString());
    }
}

// Bounds held low: 3 records, 4 fields on a line, 16 bytes a line. A file past one is
// refused whole, without a box; one just within them opens.
void TestCsvTableModel::filesPastABoundAreRefused_data()
{
    using kelvane::Bound;
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Bound>("passed");
    QTest::newRow("three records") << QByteArray("a\nb\nc\n") << Bound::None;
    QTest::newRow("four records") << QByteArray("a\nb\nc\nd\n") << Bound::Rows;
    // The end of the file ends a record too, so the fourth is counted without its line feed.
    QTest::newRow("four, the last without a line feed") << QByteArray("a\nb\nc\nd") << Bound::Rows;
    QTest::newRow("four fields") << QByteArray("a,b,c,d\n") << Bound::None;
    QTest::newRow("five fields in the header") << QByteArray("a,b,c,d,e\n1\n") << Bound::Columns;
    // Four commas make five fields. The bound counts them although they are empty, unlike
    // splitRecord(), whose count for this line would be 0.
    QTest::newRow("five empty fields later") << QByteArray("a\n,,,,\n") << Bound::Columns;
    // The fields are a, b, c, the empty one between the returns and the empty one before the line
    // feed. With a single return there would be four, which the bound allows.
    QTest::newRow("carriage returns end fields") << QByteArray("a,b,c\r\r\n") << Bound::Columns;
    // The line has two fields and 15 bytes, so it stays within the line bound as well.
    QTest::newRow("quoted and escaped commas separate nothing")
        << QByteArray("\"a,b,c,d\",e\\,f\n") << Bound::None;
    // The line feed counts towards the length: 15 characters and the line feed make exactly 16.
    QTest::newRow("sixteen bytes") << QByteArray("0123456789abcde\n") << Bound::None;
    QTest::newRow("seventeen bytes") << QByteArray("a\n0123456789abcdef\n") << Bound::Line;
    QTest::newRow("a long last line") << QByteArray("a\n0123456789abcdefg") << Bound::Line;
}

void TestCsvTableModel::filesPastABoundAreRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(kelvane::Bound, passed);
    kelvane::SourceBounds bounds;
    bounds.rows = 3;
    bounds.columns = 4;
    bounds.cellBytes = 16;
    MessageRecorder messages;
    CsvTableModel model(1);
    model.setBounds(bounds);
    // This file lies within the bounds and fills the model, so the zeros after a refusal show that
    // the refusal emptied it.
    QVERIFY(model.openFile(writeFile("fits.csv", "A,B\n1,2\n")));
    QCOMPARE(model.openFile(writeFile("bounded.csv", bytes)), passed == kelvane::Bound::None);
    QCOMPARE(model.boundPassed(), passed);
    QCOMPARE(messages.count(), 0);
    if (passed != kelvane::Bound::None) {
        QCOMPARE(model.sourceRowCount(), 0);
        QCOMPARE(model.columnCount(), 0);
        QVERIFY(model.columnNames().isEmpty());
    }
}

// Opened away from the window's thread, the model shows nothing: what it would have
// shown waits for the caller, and a raised cancel flag stops the open.
void TestCsvTableModel::quietOpenLeavesItsBoxesToTheCaller()
{
    MessageRecorder messages;
    const QString folder = kelvane::test::freshDir("quietfolder");
    CsvTableModel model(1);
    QVERIFY(!model.openFileQuietly(folder, nullptr));
    QCOMPARE(messages.count(), 0);
    QCOMPARE(model.warnings().size(), 1);
    QCOMPARE(model.warnings().at(0).title, QString("CSV File Open"));
    QCOMPARE(model.warnings().at(0).text, QString("Could not open file \"%1\" (5).").arg(folder));

    const QString path = writeFile("quiet.csv", "A,B\n1,2\n");
    const std::atomic_bool cancel(true);
    QVERIFY(!model.openFileQuietly(path, &cancel));
    // A cancelled open adds no warning of its own, and the one about the folder is gone, so the
    // list speaks for the latest open alone.
    QVERIFY(model.warnings().isEmpty());
    QCOMPARE(model.rowCount(), 0);
    // A null flag means nothing can cancel the open, and the cancelled attempt before does not
    // hinder it.
    QVERIFY(model.openFileQuietly(path, nullptr));
    QCOMPARE(model.columnNames(), QStringList({"A", "B"}));
    QCOMPARE(messages.count(), 0);

    // Afterwards the boxes show as before.
    QVERIFY(!model.openFile(folder));
    QCOMPARE(messages.titles(), QStringList{"CSV File Open"});
}

void TestCsvTableModel::shortReadWarnsAndKeepsRecord()
{
    const QString path = writeFile("shrinks.csv", "h\nfirst\nsecond,x\n");
    CsvTableModel model(1);
    QVERIFY(model.openFile(path));
    // This read makes the model hold the first record, which the last check relies on: after the
    // cut the file has only "fi" left of it.
    QCOMPARE(model.text(0, 0), QString("first"));
    QVERIFY(QFile::resize(path, 4)); // the file shrinks behind the model's back

    MessageRecorder messages;
    // The record starts at byte 8, after two bytes of header line and six of the first record, so
    // it lies wholly past the four bytes that remain.
    QCOMPARE(model.text(1, 0), QString());
    QCOMPARE(messages.titles(), QStringList{"CSV File Parse"});
    QVERIFY(messages.texts().at(0).startsWith(QString("Could not read file \"%1\" (").arg(path)));
    QCOMPARE(model.text(0, 0), QString("first")); // the record held before still answers
}

void TestCsvTableModel::byteOrderMarkAndEncodings()
{
    CsvTableModel model(1);
    // The encoding is settled field by field, not for the whole file: one city is written in UTF-8
    // and the other in Latin-1, and both read correctly although the mark announces UTF-8.
    QVERIFY(model.openFile(writeFile("bom.csv", "\xEF\xBB\xBFName,Stadt\nx,Z\xC3\xBCrich\ny,M\xFCnchen\n")));
    QCOMPARE(model.columnNames(), QStringList({"Name", "Stadt"}));
    QCOMPARE(model.text(0, 1), QString("Z\u00fcrich"));
    QCOMPARE(model.text(1, 1), QString("M\u00fcnchen"));

    CsvTableModel noHeader(0); // the mark is dropped from the first cell, header or not
    // Were the mark kept, the field would not begin with a quote, and its quotes would come back
    // as text.
    QVERIFY(noHeader.openFile(writeFile("bom0.csv", "\xEF\xBB\xBF\"a\",b\n")));
    QCOMPARE(noHeader.text(0, 0), QString("a"));

    // A file that starts with a UTF-16 mark, in either byte order, reads as UTF-16:
    // quotes, line feeds and CRLF as in any file. A character of two units stands
    // across the 1 MiB blocks in which the file is converted.
    const QString head = QString::fromUtf8("Name,Ort\r\n\"Zoë, \"\"Al\"\"\",\"Łódź\nNord\"\r\ny,");
    // 1 MiB holds 524288 units of two bytes. Head and filler take 524287, so the first half of the
    // pair is the last unit of the text's first MiB and the second half opens the next.
    const QString filler(QStringLiteral("x").repeated((1 << 19) - 1 - head.size()));
    const QString text = head + filler + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("\r\n");
    for (const QSysInfo::Endian order : {QSysInfo::LittleEndian, QSysInfo::BigEndian}) {
        const bool little = order == QSysInfo::LittleEndian;
        QByteArray bytes = little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        for (const QChar c : text) {
            // Splitting each unit by value, not by copying memory, gives the same bytes whatever
            // the byte order of the machine.
            const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
            bytes += little ? lo : hi;
            bytes += little ? hi : lo;
        }
        CsvTableModel utf16(1);
        MessageRecorder messages;
        const QString file = writeFile(little ? "utf16le.csv" : "utf16be.csv", bytes);
        QVERIFY(utf16.openFile(file));
        QCOMPARE(messages.count(), 0);
        QCOMPARE(utf16.columnNames(), QStringList({"Name", "Ort"}));
        QCOMPARE(utf16.rowCount(), 2);
        QCOMPARE(utf16.text(0, 0), QString::fromUtf8("Zoë, \"Al\""));
        QCOMPARE(utf16.text(0, 1), QString::fromUtf8("Łódź\nNord"));
        const QString last = utf16.text(1, 1);
        // size() counts UTF-16 units, so the single character after the filler adds 2.
        QCOMPARE(last.size(), filler.size() + 2);
        QCOMPARE(last.right(3), QString::fromUtf8("x\xF0\x9F\x98\x80"));
        QCOMPARE(utf16.columnCount(), 2);
    }
}

void TestCsvTableModel::cellsAsNumbers()
{
    CsvTableModel model(1);
    QVERIFY(model.openFile(writeFile("numbers.csv", "a,b,c,d,e\n 12 ,,abc,1F,2.5\n")));
    bool ok = false;
    QCOMPARE(model.cellInt(0, 0, &ok), 12);
    QVERIFY(ok);
    // These are an empty cell, letters, a hex number read as decimal and a column past the last.
    // Each gives 0, so the flag alone tells them from a real 0.
    for (int column : {1, 2, 3, 9}) {
        // The flag starts as true, so the check fails if cellInt() leaves it alone.
        ok = true;
        QCOMPARE(model.cellInt(0, column, &ok), 0);
        QVERIFY2(!ok, qPrintable(QString::number(column)));
    }
    QCOMPARE(model.cellUInt(0, 3, &ok, 16), 0x1Fu);
    QVERIFY(ok);
    QCOMPARE(model.cellDouble(0, 4, &ok), 2.5);
    QVERIFY(ok);
    model.cellDouble(0, 1, &ok);
    QVERIFY(!ok);
    model.cellInt(-1, 0, &ok);
    QVERIFY(!ok);
}

void TestCsvTableModel::shippedTablesAreConsistent()
{
    // The tables a fresh install starts with: every code a label type names exists in
    // its colour table, every colour is one QColor reads, every number parses.
    MessageRecorder messages;
    const QString shell = kelvane::test::sourceDir() + "/data/shell";
    CsvTableModel labels(1), ribbons(1), colors(1), stripes(1);
    QVERIFY(labels.openFile(shell + "/LabelType.csv"));
    QVERIFY(ribbons.openFile(shell + "/RibbonType.csv"));
    QVERIFY(colors.openFile(shell + "/color1.csv"));
    QVERIFY(stripes.openFile(shell + "/color2.csv"));
    QCOMPARE(messages.count(), 0);

    // Gathers the codes of a colour table. A row whose code is no number, or whose colour QColor
    // cannot read, puts in -1, so one look for -1 covers the whole table.
    auto codes = [](const CsvTableModel &table) {
        QSet<int> out;
        for (int r = 0; r < table.rowCount(); ++r) {
            bool ok = false;
            const int code = table.cellInt(r, 0, &ok);
            if (ok && QColor::isValidColorName(table.text(r, 1)))
                out.insert(code);
            else
                out.insert(-1); // marks a bad row
        }
        return out;
    };
    const QSet<int> labelColors = codes(colors);
    const QSet<int> stripeColors = codes(stripes);
    QVERIFY(!labelColors.contains(-1) && !stripeColors.contains(-1));
    QVERIFY(labelColors.contains(1) && stripeColors.contains(3)); // the default stock's

    // The checks below read columns by number, up to 12, so a column added or moved in the table
    // has to be followed here.
    QCOMPARE(labels.columnCount(), 13);
    QVERIFY(labels.rowCount() > 50);

    // Row 0 is the size the user types: no SKU (the tree lists no line for it), no
    // printers (no stock picks it), no width or length of its own, continuous.
    QCOMPARE(labels.text(0, 1), QString("Custom"));
    for (int column : {0, 2})
        QVERIFY(labels.text(0, column).isEmpty());
    QCOMPARE(labels.cellDouble(0, 7), 0.0);
    QCOMPARE(labels.cellDouble(0, 8), 0.0);
    QCOMPARE(labels.cellInt(0, 5), 0);

    // Sets drop repeats, so in the end their sizes match the number of rows only if each SKU and
    // each name is used once.
    QSet<QString> skus, names;
    // Row 0 is left out, since it lacks the SKU and the printers that the other rows must have.
    for (int r = 1; r < labels.rowCount(); ++r) {
        const QString where = QString("LabelType row %1").arg(r);
        QVERIFY2(!labels.text(r, 0).isEmpty(), qPrintable(where));
        skus.insert(labels.text(r, 0));
        names.insert(labels.text(r, 1));
        bool ok = false;
        // The mask is read as hex and must have at least one of its lowest seven bits set and none
        // above them.
        const uint mask = labels.cellUInt(r, 2, &ok, 16);
        QVERIFY2(ok && mask != 0 && mask <= 0x7F, qPrintable(where));
        // The cell is read before && looks at ok, so ok belongs to this cell. The other way round
        // it would tell of the cell read before.
        QVERIFY2(labelColors.contains(labels.cellInt(r, 3, &ok)) && ok, qPrintable(where));
        const int format = labels.cellInt(r, 5, &ok);
        QVERIFY2(ok && (format <= 4 || format == 40), qPrintable(where));
        QVERIFY2(labels.cellDouble(r, 7, &ok) > 0 && ok, qPrintable(where));
        // Formats 3, 4 and 40 come in here and need a length above 0; for the lower ones column 8
        // is not checked.
        if (format >= 3)
            QVERIFY2(labels.cellDouble(r, 8, &ok) > 0 && ok, qPrintable(where));
        if (format == 40) {
            // Sleeves are told apart by the sixteenths of their length alone: under an
            // inch, and not 11 to 13 sixteenths (those read as 10).
            const int sixteenths = qRound(labels.cellDouble(r, 8) * 16);
            // A length of 0.625 gives 10 and passes, 0.75 gives 12 and fails, 0.875 gives 14 and
            // passes, and a full inch gives 16 and fails.
            QVERIFY2(sixteenths > 0 && sixteenths < 16 && (sixteenths <= 10 || sixteenths >= 14),
                     qPrintable(where));
        }
        // The code in column 9 is looked up in the second colour table, not in the one that serves
        // column 3.
        if (format == 2) {
            QVERIFY2(stripeColors.contains(labels.cellInt(r, 9, &ok)) && ok, qPrintable(where));
            QVERIFY2(labels.cellDouble(r, 10, &ok) > 0 && ok, qPrintable(where));
        }
        // This is read without a flag: a cell that is no number gives 0 and so asks nothing of
        // column 12.
        if (labels.cellInt(r, 11) == 5)
            QVERIFY2(labels.cellDouble(r, 12, &ok) > 0 && ok, qPrintable(where));
    }
    QCOMPARE(skus.size(), labels.rowCount() - 1);
    QCOMPARE(names.size(), labels.rowCount() - 1);
    // The sets hold no entry for row 0, so its name is compared with the others here.
    QVERIFY(!names.contains(labels.text(0, 1)));

    QVERIFY(ribbons.rowCount() > 0);
    for (int r = 0; r < ribbons.rowCount(); ++r) {
        QVERIFY(!ribbons.text(r, 0).isEmpty() && !ribbons.text(r, 1).isEmpty());
        // A ribbon holds its colour directly, not as a code to look up in a colour table.
        QVERIFY2(QColor::isValidColorName(ribbons.text(r, 3)), qPrintable(ribbons.text(r, 0)));
    }
}

QTEST_MAIN(TestCsvTableModel)
#include "tst_csvtablemodel.moc"
