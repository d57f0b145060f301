#include "accesstablemodel.h"
#include "mdbtable.h"
#include "sourcebounds.h"

#include "childstopper.h"
#include "testsupport.h"

#include <QBuffer>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <optional>

using kelvane::test::readFile;
using kelvane::test::writeFile;

namespace {

QString fixture(const char *name)
{
    return kelvane::test::fixture(QStringLiteral("access/") + QLatin1String(name));
}

} // namespace

class TestAccessTableModel : public QObject
{
    Q_OBJECT

    // A table opened once, which every failed open below must leave as it was (each open
    // runs a reader, which costs most of this test's time).
    AccessTableModel kept;

    void verifyKept()
    {
        QCOMPARE(kept.rowCount(), 6);
        QCOMPARE(kept.fileName(), fixture("DateTestDatabase.mdb"));
        QCOMPARE(kept.data(kept.index(5, 5)), QVariant(QStringLiteral("No new line")));
    }

private slots:
    void initTestCase() { QVERIFY(kept.open(fixture("DateTestDatabase.mdb"))); }

    // A Jet 4 file: whole numbers, dates as dates (before 1900, and years 632 and 9999
    // too), text and memos with their line breaks.
    void jet4Database()
    {
        AccessTableModel model;
        QVERIFY2(model.open(fixture("DateTestDatabase.mdb")), qPrintable(model.errorMessage()));
        QCOMPARE(model.tableName(), QStringLiteral("DateTest"));
        QCOMPARE(model.selectStatement(), QStringLiteral("SELECT * FROM \"DateTest\""));
        QCOMPARE(model.rowCount(), 6);
        QCOMPARE(model.columnCount(), 6);
        QStringList names;
        for (int c = 0; c < model.columnCount(); ++c)
            names << model.headerData(c, Qt::Horizontal).toString();
        QCOMPARE(names, QStringList({"IDCol", "DateTimeCol", "DateCol", "TimeCol", "LongTextCol", "ShortTextCol"}));
        QCOMPARE(model.headerData(0, Qt::Vertical).toInt(), 1);

        const auto cell = [&](int r, int c) { return model.data(model.index(r, c)); };
        QCOMPARE(cell(0, 0), QVariant(1));
        QCOMPARE(cell(0, 1), QVariant(QDate(2021, 12, 2)));
        QCOMPARE(cell(1, 2), QVariant(QDate(9999, 1, 1)));
        QCOMPARE(cell(2, 1), QVariant(QDate(1898, 1, 1)));
        QCOMPARE(cell(3, 3), QVariant(QDate(634, 1, 1)));
        QCOMPARE(cell(5, 4), QVariant(QStringLiteral("New line\r\nin field")));
        QCOMPARE(cell(5, 5), QVariant(QStringLiteral("No new line")));
        QCOMPARE(model.data(model.index(0, 0), Qt::TextAlignmentRole), QVariant());
        QCOMPARE(cell(6, 0), QVariant());
    }

    // An Access 2007 file: text, money as a number, dates, whole numbers, empty memos.
    void aceDatabase()
    {
        AccessTableModel model;
        QVERIFY2(model.open(fixture("ASampleDatabase.accdb")), qPrintable(model.errorMessage()));
        QCOMPARE(model.tableName(), QStringLiteral("Asset Items"));
        QCOMPARE(model.rowCount(), 65);
        QCOMPARE(model.columnCount(), 13);
        QCOMPARE(model.headerData(8, Qt::Horizontal).toString(), QStringLiteral("Cost"));
        const auto cell = [&](int r, int c) { return model.data(model.index(r, c)); };
        QCOMPARE(cell(0, 0), QVariant(QStringLiteral("30050")));
        QCOMPARE(cell(0, 7), QVariant(QDate(1997, 9, 2)));
        QCOMPARE(cell(0, 8), QVariant(1995.5));
        QCOMPARE(cell(0, 9), QVariant(12));
        QCOMPARE(cell(0, 12), QVariant());
        QCOMPARE(cell(64, 8), QVariant(3425.5));
    }

    // Values of a date/time column as Access shows them without a format.
    void dateTimeSerials_data()
    {
        QTest::addColumn<double>("serial");
        QTest::addColumn<QDateTime>("when");
        QTest::newRow("day 0") << 0.0 << QDateTime(QDate(1899, 12, 30), QTime(0, 0));
        QTest::newRow("noon") << 44532.5 << QDateTime(QDate(2021, 12, 2), QTime(12, 0));
        QTest::newRow("before day 0 the time keeps no sign") << -1.25 << QDateTime(QDate(1899, 12, 29), QTime(6, 0));
        QTest::newRow("rounding carries") << 1.99999999999 << QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        QTest::newRow("last day") << 2958465.0 << QDateTime(QDate(9999, 12, 31), QTime(0, 0));
        QTest::newRow("after the last day") << 2958466.0 << QDateTime();
        QTest::newRow("before year 100") << -657435.0 << QDateTime();
        QTest::newRow("not a number") << std::nan("") << QDateTime();
    }

    void dateTimeSerials()
    {
        QFETCH(double, serial);
        QFETCH(QDateTime, when);
        QCOMPARE(mdb::MdbFile::dateTimeFromSerial(serial), when);
    }

    // Damaged and foreign files are refused with a reason; nothing half-read stays.
    void badFilesAreRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("failure");
        const QString dir = kelvane::test::freshDir(QStringLiteral("access"));
        const QByteArray good = readFile(fixture("DateTestDatabase.mdb"));
        const auto db = int(AccessTableModel::Failure::Database);
        QTest::newRow("missing") << dir + QStringLiteral("/none.mdb") << db;
        QTest::newRow("folder") << dir << db;
        QTest::newRow("empty") << writeFile(dir + QStringLiteral("/empty.mdb"), QByteArray()) << db;
        QTest::newRow("text") << writeFile(dir + QStringLiteral("/text.mdb"), "Name,Amount\nApple,1\n") << db;
        QTest::newRow("first page only") << writeFile(dir + QStringLiteral("/cut.mdb"), good.left(4096)) << db;
    }

    void badFilesAreRefused()
    {
        QFETCH(QString, file);
        QFETCH(int, failure);
        QVERIFY(!kept.open(file));
        QCOMPARE(int(kept.failure()), failure);
        QVERIFY(!kept.errorMessage().isEmpty());
        verifyKept();
    }

    // A cut file whose catalogue reads but whose rows do not is refused, not half-read.
    void truncatedTablesAreNotHalfRead()
    {
        const QString dir = kelvane::test::freshDir(QStringLiteral("cut"));
        const QByteArray good = readFile(fixture("ASampleDatabase.accdb"));
        for (qsizetype size = 4096 * 2; size < good.size(); size += 4096 * 8) {
            AccessTableModel model;
            if (model.open(writeFile(dir + QStringLiteral("/cut.accdb"), good.left(size)))) {
                QCOMPARE(model.rowCount(), 65);
            } else {
                QCOMPARE(model.rowCount(), 0);
                QVERIFY(!model.errorMessage().isEmpty());
            }
        }
    }

    void cancelStopsTheRead()
    {
        const std::atomic_bool cancel(true);
        QVERIFY(!kept.open(fixture("ASampleDatabase.accdb"), &cancel));
        QCOMPARE(int(kept.failure()), int(AccessTableModel::Failure::Select));
        QCOMPARE(kept.errorMessage(), QStringLiteral("cancelled"));
        verifyKept();
    }

    // A file on which libmdb reads out of bounds (found by the fuzz target) fails its
    // open; the reader process takes the fall.
    void fileThatTripsTheLibraryFailsItsOpen()
    {
        QFile packed(QFINDTESTDATA("damaged-catalog.mdb.qz"));
        QVERIFY(packed.open(QIODevice::ReadOnly));
        const QString dir = kelvane::test::freshDir(QStringLiteral("trips"));
        const QString file = writeFile(dir + QStringLiteral("/damaged.mdb"), qUncompress(packed.readAll()));
        AccessTableModel model;
        QVERIFY(!model.open(file));
        QCOMPARE(int(model.failure()), int(AccessTableModel::Failure::Database));
        QCOMPARE(model.rowCount(), 0);
    }

    // A file on which libmdb builds its catalogue without end (found by the fuzz target):
    // the reader is stopped at its bound on memory, and a reader that hangs (stopped as
    // it starts, so that it takes neither memory nor processor time, on every build and
    // however busy the machine) at its bound on time; the table open before stays. The
    // bounds are the reader's own but for the one set low to keep the test short (the
    // memory bound well above what the reader takes for a good file, under the
    // sanitizers 80 MB, and reached in a small part of the reader's bound on work).
    void readerIsStoppedAtItsBounds_data()
    {
        QTest::addColumn<qint64>("memory");
        QTest::addColumn<int>("milliseconds");
        QTest::addColumn<bool>("hangs");
        QTest::addColumn<int>("failure");
        const mdb::ReaderBounds own;
        QTest::newRow("memory") << (qint64(128) << 20) << own.milliseconds << false
                                << int(AccessTableModel::Failure::Memory);
        QTest::newRow("time") << own.memoryBytes << 1500 << true << int(AccessTableModel::Failure::Time);
    }

    void readerIsStoppedAtItsBounds()
    {
        QFETCH(qint64, memory);
        QFETCH(int, milliseconds);
        QFETCH(bool, hangs);
        QFETCH(int, failure);
        const QString file = writeFile(kelvane::test::freshDir(QStringLiteral("grows")) + QStringLiteral("/grows.mdb"),
                                       qUncompress(readFile(fixture("damaged-catalogue-grows.mdb.qz"))));
        std::optional<kelvane::test::ChildStopper> hang;
        if (hangs)
            hang.emplace(mdb::readerProgram());
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!kept.open(file, nullptr, mdb::ReaderBounds{memory, milliseconds}));
        if (hang)
            QCOMPARE(hang->stopped(), 1);
        QCOMPARE(int(kept.failure()), failure);
        QVERIFY2(kept.errorMessage().startsWith(QStringLiteral("the reader took ")), qPrintable(kept.errorMessage()));
        if (failure == int(AccessTableModel::Failure::Time)) {
            QCOMPARE(kept.errorMessage(), QStringLiteral("the reader took longer than %1 ms").arg(milliseconds));
            QVERIFY(clock.elapsed() >= milliseconds);
        }
        verifyKept();
    }

    // A file on which libmdb goes round a loop writing a warning each time (found by the
    // fuzz target): the reader is stopped at its bound on work, which a file of this size
    // sets near its least, and only the first KB of what it wrote are heard and reach the
    // program's standard error.
    // (The work bound is lowered here to keep the test short; a file's own is checked.)
    void floodingReaderIsStoppedAndHeardOnlyInPart()
    {
        const QString file = writeFile(kelvane::test::freshDir(QStringLiteral("flood")) + QStringLiteral("/flood.accdb"),
                                       qUncompress(readFile(fixture("damaged-properties-flood.accdb.qz"))));
        const mdb::ReaderBounds own;
        const mdb::ReaderBounds sized = own.forFile(QFileInfo(file).size());
        QVERIFY(sized.workMilliseconds <= 12000);
        QVERIFY(sized.memoryBytes <= (qint64(300) << 20));

        static QString heard;
        heard.clear();
        const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
            heard += text;
        });
        const mdb::FirstTable read = mdb::readFirstTable(file, nullptr, {own.memoryBytes, own.milliseconds, 3000});
        qInstallMessageHandler(before);
        QCOMPARE(int(read.failure), int(mdb::FirstTableFailure::Time));
        QCOMPARE(read.error, QStringLiteral("the reader took more than 3000 ms of processor time"));
        QCOMPARE(read.limit, 3000);
        QCOMPARE(read.table.rows, 0);
        QCOMPARE(read.readerOutput.size(), mdb::KeptReaderOutput);
        QVERIFY(read.readerOutput.startsWith("Warning: mdb_col_to_string called on unsupported data type 0.\n"));
        QVERIFY(read.readerOutputCut);
        QVERIFY2(heard.size() < mdb::KeptReaderOutput + 100, qPrintable(QString::number(heard.size())));
        QVERIFY(heard.startsWith(QStringLiteral("kelvane-mdbread: Warning: mdb_col_to_string")));

        // Through the table model, the table open before stays.
        QVERIFY(!kept.open(file, nullptr, {own.memoryBytes, own.milliseconds, 3000}));
        QCOMPARE(int(kept.failure()), int(mdb::FirstTableFailure::Time));
        QCOMPARE(kept.failureLimit(), 3000);
        verifyKept();
    }

    // A table past a source bound is refused with the bound it passed, whether the
    // reader finds it or the answer does (the reader's own bounds were set higher); what
    // the reader hands over stays within the bounds.
    void tablesPastASourceBound_data()
    {
        QTest::addColumn<kelvane::SourceBounds>("bounds");
        QTest::addColumn<kelvane::Bound>("passed");
        QTest::addColumn<QString>("why");
        kelvane::SourceBounds rows;
        rows.rows = 5;
        QTest::newRow("rows") << rows << kelvane::Bound::Rows << "it has more than 5 rows";
        kelvane::SourceBounds columns;
        columns.columns = 5;
        QTest::newRow("columns") << columns << kelvane::Bound::Columns << "it has more than 5 columns";
        kelvane::SourceBounds cell;
        cell.cellBytes = 16 << 10;
        QTest::newRow("a memo") << cell << kelvane::Bound::None << QString();
        cell.cellBytes = 10;
        QTest::newRow("a short text") << cell << kelvane::Bound::Cell << "a cell of it holds more than 10 bytes";
        kelvane::SourceBounds memory;
        memory.tableBytes = 400;
        QTest::newRow("memory") << memory << kelvane::Bound::Memory << "it would take more than 400 bytes of memory";
        memory.tableBytes = 2 << 10;
        QTest::newRow("what fits") << memory << kelvane::Bound::None << QString();
    }

    void tablesPastASourceBound()
    {
        QFETCH(kelvane::SourceBounds, bounds);
        QFETCH(kelvane::Bound, passed);
        QFETCH(QString, why);
        for (const kelvane::SourceBounds &reading : {bounds, kelvane::SourceBounds()}) {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            mdb::writeFirstTable(fixture("DateTestDatabase.mdb"), &buffer, reading);
            const mdb::FirstTable read = mdb::parseFirstTable(buffer.data(), bounds);
            QCOMPARE(read.bound, passed);
            if (passed == kelvane::Bound::None) {
                QCOMPARE(int(read.failure), int(mdb::FirstTableFailure::None));
                QCOMPARE(read.table.rows, 6);
                QVERIFY(read.table.memoryBytes() <= bounds.tableBytes);
                QCOMPARE(read.table.cell(5, 4), QVariant(QStringLiteral("New line\r\nin field")));
                continue;
            }
            QCOMPARE(int(read.failure), int(mdb::FirstTableFailure::Bound));
            QCOMPARE(read.error, why);
            QCOMPARE(read.table.rows, 0);
            QCOMPARE(read.tableName, QStringLiteral("DateTest"));
            if (passed == kelvane::Bound::Cell)
                break; // an answer holds no sizes of cells to refuse
        }
    }

    // The reader's answer is taken whole or not at all: every cut, and lengths beyond
    // the answer, make a damaged file.
    void readerAnswerIsTakenWholeOrNotAtAll()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        mdb::writeFirstTable(fixture("DateTestDatabase.mdb"), &buffer);
        const QByteArray answer = buffer.data();
        const mdb::FirstTable whole = mdb::parseFirstTable(answer);
        QCOMPARE(int(whole.failure), int(mdb::FirstTableFailure::None));
        QCOMPARE(whole.table.rows, 6);
        QCOMPARE(whole.table.cell(3, 1), QVariant(QDate(632, 1, 1)));
        for (qsizetype size = 0; size < answer.size(); size += 7) {
            const mdb::FirstTable cut = mdb::parseFirstTable(answer.left(size));
            QCOMPARE(int(cut.failure), int(mdb::FirstTableFailure::Database));
            QCOMPARE(cut.table.rows, 0);
        }
        QByteArray huge = answer;
        huge.replace(8, 4, QByteArray("\x7f\xff\xff\xff", 4)); // the error text's length
        QCOMPARE(int(mdb::parseFirstTable(huge).failure), int(mdb::FirstTableFailure::Database));
    }
};

QTEST_GUILESS_MAIN(TestAccessTableModel)
#include "tst_accesstablemodel.moc"
